/*
 * Finds the folder holding the game's data and keeps it in the global dataPlaces, onto which
 * mediaFile and catalogueFile join names. findDataPlaces tries a folder named by --media or
 * ODSLONA_MEDIA, else "media" in the working folder, else the installed folders in turn, with a
 * verdict for each place tried. takeMediaOption takes the option from the arguments, and
 * useDataPlaces stores the lookup only when a place was found, so the two file functions see the
 * folder only after it succeeds. The new-words log lies in the working folder in that case and
 * under userDataFolder otherwise.
 */
#include "data/dataPlaces.h"

#include "core/media.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#ifndef ODSLONA_INSTALLED_DATA
// Can be set at build time; always the first installed folder tried.
#define ODSLONA_INSTALLED_DATA "/usr/local/share/games/odslona"
#endif
#ifndef ODSLONA_DATA_FROM_PROGRAM
// Taken relative to the running program's folder.
#define ODSLONA_DATA_FROM_PROGRAM "../share/games/odslona"
#endif

DataPlaces dataPlaces;

namespace {

std::string joined(const std::string& folder, const std::string& name) {
    // With an empty folder the name comes back bare, relative to the working folder.
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool isFolder(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string programFolder() {
    char buffer[4096];
    // One byte is left spare; readlink writes no terminator, so the length n builds the string. An
    // unreadable link gives an empty folder.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::string();
    const std::string path(buffer, static_cast<size_t>(n));
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// "/usr/games/../share/games/odslona" as "/usr/share/games/odslona", so
// that the two installed places compare equal when they are one.
std::string withoutDotDots(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The "<=" handles the part after the last slash. A ".." with nothing before it is dropped,
    // and the result always begins with "/".
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string part = path.substr(start, slash - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    return out.empty() ? "/" : out;
}

bool holdsGameData(const std::string& folder) {
    // Any one marker file is enough.
    for (const std::string& name : dataMarkerFiles())
        if (exists(joined(folder, name))) return true;
    return false;
}

DataPlaces placesIn(const std::string& folder, bool inWorkingFolder) {
    DataPlaces places;
    places.media = folder;
    places.catalogue = folder;
    places.inWorkingFolder = inWorkingFolder;
    // In the working-folder case the log is a bare name in the working folder.
    places.newWordsLog = inWorkingFolder ? "nowe_slowa.txt" : joined(userDataFolder(), "nowe_slowa.txt");
    return places;
}

}  // namespace

std::string mediaFile(const std::string& name) { return joined(dataPlaces.media, name); }
std::string catalogueFile(const std::string& name) { return joined(dataPlaces.catalogue, name); }

std::string userDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/odslona";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/odslona";
}

std::vector<std::string> installedDataFolders() {
    std::vector<std::string> folders{ODSLONA_INSTALLED_DATA};
    const std::string program = programFolder();
    if (!program.empty()) {
        const std::string beside = withoutDotDots(joined(program, ODSLONA_DATA_FROM_PROGRAM));
        // Both sides are normalized so that one folder reached two ways is tried once.
        if (beside != withoutDotDots(folders[0])) folders.push_back(beside);
    }
    return folders;
}

const std::vector<std::string>& dataMarkerFiles() {
    static const std::vector<std::string> names{elementsSheetFile, logoSheetFile, lettersSheetFile, backgroundFile,
                                                boldFontFile,      regularFontFile, "bazaH.txt",   "data.txt"};
    return names;
}

DataLookup findDataPlaces(const std::string& option) {
    DataLookup lookup;
    // The taken place is recorded with an empty verdict; each place that failed gets its reason
    // instead.
    auto take = [&](const std::string& folder, const std::string& how, bool inWorkingFolder) {
        lookup.found = true;
        lookup.places = placesIn(folder, inWorkingFolder);
        lookup.tried.push_back({folder, how, std::string()});
    };
    const char* environment = std::getenv("ODSLONA_MEDIA");
    // A folder the player named is the one meant: another one found by
    // chance would play data the player did not ask for.
    const bool named = !option.empty() || (environment && *environment);
    if (named) {
        // --media wins over ODSLONA_MEDIA when both are given.
        const std::string folder = !option.empty() ? option : environment;
        const std::string how = !option.empty() ? "--media" : "ODSLONA_MEDIA";
        // A named folder need only be a folder; its files are not checked, and when it fails no
        // other place is tried.
        if (isFolder(folder))
            take(folder, how, false);
        else
            lookup.tried.push_back({folder, how, exists(folder) ? "not a folder" : "no such folder"});
    } else {
        if (holdsGameData("media")) {
            take("media", "working folder", true);
        } else {
            lookup.tried.push_back(
                {"media", "working folder", isFolder("media") ? "holds none of the game's files" : "no such folder"});
            for (const std::string& folder : installedDataFolders()) {
                if (holdsGameData(folder)) {
                    take(folder, "installed", false);
                    // The first installed folder holding any marker is taken; later ones are not
                    // recorded.
                    break;
                }
                lookup.tried.push_back(
                    {folder, "installed", isFolder(folder) ? "holds none of the game's files" : "no such folder"});
            }
        }
    }
    if (!lookup.found) {
        std::string message = "the game's data was not found; looked in:";
        for (const DataPlaceTried& place : lookup.tried)
            message += "\n  " + place.folder + " (" + place.how + "): " + place.verdict;
        message += "\nName the data folder with --media DIR or ODSLONA_MEDIA=DIR.";
        lookup.problem = message;
    }
    return lookup;
}

bool useDataPlaces(const std::string& option, std::string* problem) {
    const DataLookup lookup = findDataPlaces(option);
    if (!lookup.found) {
        *problem = lookup.problem;
        return false;
    }
    // The global changes only on success; on failure it keeps what it held.
    dataPlaces = lookup.places;
    return true;
}

bool takeMediaOption(std::vector<std::string>& args, std::string* folder, std::string* problem) {
    folder->clear();
    if (args.empty()) return true;
    const std::string joinedForm = "--media=";
    // Only the first argument is looked at; the option and its folder are removed so later parsing
    // does not see them.
    if (args[0] == "--media") {
        // A missing or empty folder after "--media" fails with args left as they were.
        if (args.size() < 2 || args[1].empty()) {
            *problem = "--media needs a folder";
            return false;
        }
        *folder = args[1];
        args.erase(args.begin(), args.begin() + 2);
    } else if (args[0].compare(0, joinedForm.size(), joinedForm) == 0) {
        *folder = args[0].substr(joinedForm.size());
        args.erase(args.begin());
        // "--media=" with nothing after it is removed first, then fails.
        if (folder->empty()) {
            *problem = "--media needs a folder";
            return false;
        }
    }
    return true;
}
