/*
 * Gives tests a private folder tree and environment. makeTemporaryFolder makes a unique folder
 * with mkdtemp, and removeTree deletes a tree depth-first without following links. PrivateHome
 * saves the variables it touches, points them into its folder and unsets ODSLONA_BANK; its
 * destructor restores them and then removes the folder. PrivatePlayFolder builds its home first,
 * then a "play" folder of symlinks to the shipped media, and enters it. enterPlayFolder turns a
 * failure into a message and a null pointer.
 */
#include "support/isolation.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

// The destructor restores exactly these variables, in the state it found them.
const char* const redirected[] = {"HOME",   "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                  "XDG_RUNTIME_DIR", "TMPDIR", "ODSLONA_BANK"};

void makeFolder(const std::string& path, mode_t mode = 0755) {
    // An existing folder is accepted as it is; any other mkdir error throws.
    if (mkdir(path.c_str(), mode) != 0 && errno != EEXIST)
        throw std::runtime_error(path + ": cannot create the folder: " + std::strerror(errno));
}

int removeEntry(const char* path, const struct stat*, int kind, struct FTW*) {
    // With FTW_DEPTH a folder is reported as FTW_DP after its contents, so rmdir finds it empty.
    // Everything else, symlinks included under FTW_PHYS, is unlinked.
    const int result = kind == FTW_DP ? rmdir(path) : unlink(path);
    if (result != 0) std::fprintf(stderr, "cannot remove %s: %s\n", path, std::strerror(errno));
    // Go on with the rest: as much as can go, goes.
    return 0;
}

}  // namespace

std::string makeTemporaryFolder(const std::string& prefix) {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp replaces the XXXXXX in place, so pattern becomes
    // the folder's path.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error(pattern + ": cannot create a temporary folder: " + std::strerror(errno));
    return pattern;
}

bool removeTree(const std::string& path) {
    struct stat st;
    // A path that is already gone counts as removed.
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    // Success is judged by whether the root is still there afterwards, not by nftw's result. 16
    // caps the descriptors nftw keeps open.
    nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    return lstat(path.c_str(), &st) != 0;
}

PrivateHome::PrivateHome() {
    root_ = makeTemporaryFolder("odslona-private");
    for (const char* sub : {"/home", "/data", "/config", "/cache", "/tmp"}) makeFolder(root_ + sub);
    // The sound server's client keeps its runtime files here; without one
    // it would leave a folder in /tmp at every run.
    makeFolder(root_ + "/runtime", 0700);
    // Values are saved before any setenv, so the originals are the ones restored. An unset
    // variable is saved as nullopt and is unset again.
    for (const char* name : redirected) {
        const char* value = std::getenv(name);
        saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    setenv("HOME", (root_ + "/home").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root_ + "/cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root_ + "/runtime").c_str(), 1);
    setenv("TMPDIR", (root_ + "/tmp").c_str(), 1);
    unsetenv("ODSLONA_BANK");
}

PrivateHome::~PrivateHome() {
    for (const auto& [name, value] : saved_) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    // A failed removal is only reported, so the destructor never throws.
    if (!removeTree(root_)) std::fprintf(stderr, "%s: could not be removed\n", root_.c_str());
}

void linkShippedMedia(const std::string& sourceDir, const std::string& dir) {
    const std::string from = sourceDir + "/media";
    const std::string to = dir + "/media";
    makeFolder(to);
    DIR* folder = opendir(from.c_str());
    if (!folder) throw std::runtime_error(from + ": cannot read the folder: " + std::strerror(errno));
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // The errno text is taken before closedir, which could change errno, and the folder is
        // closed before throwing.
        if (symlink((from + "/" + name).c_str(), (to + "/" + name).c_str()) != 0) {
            const std::string why = std::strerror(errno);
            closedir(folder);
            throw std::runtime_error(to + "/" + name + ": cannot link: " + why);
        }
    }
    closedir(folder);
}

// home_ is declared before path_, so it is constructed first and root() is ready here. If the body
// throws, home_ is destroyed, restoring the environment and removing the tree.
PrivatePlayFolder::PrivatePlayFolder(const std::string& sourceDir) : path_(home_.root() + "/play") {
    char cwd[4096];
    back_ = getcwd(cwd, sizeof cwd) ? cwd : "/";
    // There is no EEXIST tolerance here: "play" must be new.
    if (mkdir(path_.c_str(), 0755) != 0) throw std::runtime_error(path_ + ": cannot make: " + std::strerror(errno));
    // A relative sourceDir is resolved against the starting folder before the chdir, so the links
    // hold absolute targets that work from inside play.
    linkShippedMedia(!sourceDir.empty() && sourceDir[0] == '/' ? sourceDir : back_ + "/" + sourceDir, path_);
    if (chdir(path_.c_str()) != 0) throw std::runtime_error(path_ + ": cannot enter: " + std::strerror(errno));
}

PrivatePlayFolder::~PrivatePlayFolder() {
    // Members are destroyed after this body, home_ last, so the process leaves the folder before
    // it is removed.
    if (chdir(back_.c_str()) != 0) std::perror(back_.c_str());
}

std::unique_ptr<PrivatePlayFolder> enterPlayFolder(const std::string& sourceDir) {
    try {
        return std::make_unique<PrivatePlayFolder>(sourceDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return nullptr;
    }
}
