/*
 * Changes a picture set safely and turns photos into the set's pictures. convertPicture uses
 * libvips (so vips must be started) to turn a photo upright, crop it around its subject and save
 * it as a JPEG of pictureWidth by pictureHeight. readPictureList turns a CSV or TSV table into
 * NewPicture entries. addPictures and removePicture give changeSet a build step: it copies the old
 * set, and the new pictures and records, into a hidden folder beside the set. That folder is
 * written with fsync, checked with the SetChecker and only then swapped in with one rename, so a
 * failure leaves the set as it was. listPictures only reads the set.
 */
#include "cli/setEditing.h"

#include "core/geometry.h"
#include "data/catalogue.h"
#include "data/pictureSet.h"

#include <vips/vips.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A picture enlarged by more than this looks blurred.
constexpr double sharpEnlargement = 1.25;

// Takes the libvips error buffer and clears it, so that the next failure does not repeat old text.
// Trailing newlines and spaces are trimmed, only the first line is kept, and an empty buffer gives
// "unknown reason".
std::string vipsProblem() {
    std::string text = vips_error_buffer();
    vips_error_clear();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    const size_t line = text.find('\n');
    if (line != std::string::npos) text = text.substr(0, line);
    return text.empty() ? "unknown reason" : text;
}

// Unreferences the image when it goes.
struct Image {
    VipsImage* image = nullptr;
    ~Image() {
        if (image) g_object_unref(image);
    }
};

}  // namespace

// Returns an empty string on success, or otherwise a message naming the file. *warning is set only
// for a photo too small to stay sharp.
std::string convertPicture(const std::string& path, const std::string& jpeg, std::string* warning) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return path + ": no such file";
    Image header;
    // Used only for the image's size. VIPS_FAIL_ON_TRUNCATED makes a file that was cut short an
    // error instead of a partly grey picture.
    header.image = vips_image_new_from_file(path.c_str(), "fail_on", VIPS_FAIL_ON_TRUNCATED, nullptr);
    if (!header.image) return path + ": cannot be read as an image (" + vipsProblem() + ")";
    int width = vips_image_get_width(header.image);
    int height = vips_image_get_height(header.image);
    // When the orientation tag turns the image by a quarter turn, the upright picture has its
    // width and height exchanged.
    if (vips_image_get_orientation_swap(header.image)) std::swap(width, height);
    // The part of it a 7:5 crop keeps.
    const double keptWidth = std::min<double>(width, height * 7.0 / 5.0);
    if (keptWidth * sharpEnlargement < pictureWidth) {
        *warning = path + ": only " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels; enlarged to " + std::to_string(pictureWidth) + " x " +
                   std::to_string(pictureHeight) + " it looks blurred (a photo of at least " +
                   std::to_string(pictureWidth) + " x " + std::to_string(pictureHeight) + " stays sharp)";
    }
    // Shrunk while decoding where the format allows (a phone's JPEG), turned
    // by its orientation tag, filled to the box and cropped around what
    // draws the eye (skin, saturated colour, edges) rather than the centre.
    Image thumb;
    if (vips_thumbnail(path.c_str(), &thumb.image, pictureWidth, "height", pictureHeight, "crop",
                       VIPS_INTERESTING_ATTENTION, "fail_on", VIPS_FAIL_ON_TRUNCATED, nullptr) != 0)
        return path + ": cannot be read as an image (" + vipsProblem() + ")";
    Image colour;
    // Colours are brought to sRGB, so greyscale or CMYK sources come out as the three bands the
    // game's JPEG pictures use.
    if (vips_colourspace(thumb.image, &colour.image, VIPS_INTERPRETATION_sRGB, nullptr) != 0)
        return path + ": cannot convert its colours (" + vipsProblem() + ")";
    VipsImage* current = colour.image;
    Image flat;
    if (vips_image_hasalpha(current)) {
        // Transparent parts show white, as on a page.
        VipsArrayDouble* white = vips_array_double_newv(3, 255.0, 255.0, 255.0);
        const int status = vips_flatten(current, &flat.image, "background", white, nullptr);
        vips_area_unref(VIPS_AREA(white));
        if (status != 0) return path + ": cannot flatten its transparency (" + vipsProblem() + ")";
        current = flat.image;
    }
    // The values are cast to 8 bits a band, as JPEG saving needs.
    Image bytes;
    if (vips_cast_uchar(current, &bytes.image, nullptr) != 0)
        return path + ": cannot convert it (" + vipsProblem() + ")";
    // The size is checked again, because everything loaded by the game expects exactly
    // pictureWidth by pictureHeight.
    if (vips_image_get_width(bytes.image) != pictureWidth || vips_image_get_height(bytes.image) != pictureHeight)
        return path + ": came out " + std::to_string(vips_image_get_width(bytes.image)) + " x " +
               std::to_string(vips_image_get_height(bytes.image)) + " pixels";
    // strip drops the metadata, including the orientation tag. The pixels are already upright, and
    // a kept tag would make viewers turn them a second time.
    if (vips_jpegsave(bytes.image, jpeg.c_str(), "Q", 90, "strip", TRUE, nullptr) != 0)
        return jpeg + ": cannot be written (" + vipsProblem() + ")";
    return std::string();
}

// ---------------------------------------------------------------- lists

namespace {

// Lowers ASCII letters only; the bytes of UTF-8 letters pass through unchanged.
std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A row counts as a header when its first cell, lowered, is one of these column names.
// readPictureList tests only the first row.
bool isHeader(const std::vector<std::string>& row) {
    if (row.empty()) return false;
    static const char* const names[] = {"image", "obrazek", "plik", "file", "zdjęcie", "zdjecie", "photo"};
    const std::string first = lowered(row[0]);
    for (const char* name : names)
        if (first == name) return true;
    return false;
}

}  // namespace

// Reads the whole table, drops a UTF-8 byte order mark and requires UTF-8. Rows are split with the
// separator chosen from the first line, with quoted fields handled as in CSV. The result is
// appended to *pictures. Each row keeps the line it starts on, so messages point at the line a
// spreadsheet shows.
bool readPictureList(const std::string& path, std::vector<NewPicture>* pictures, std::string* problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *problem = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    if (badTextByte(text) != std::string::npos) {
        *problem = path + ": not UTF-8 text (save it from the spreadsheet as \"CSV UTF-8\")";
        return false;
    }
    // The separator of the first line: a tab, else a semicolon (what a
    // spreadsheet in Polish writes as CSV), else a comma.
    const std::string firstLine = text.substr(0, text.find('\n'));
    const char separator = firstLine.find('\t') != std::string::npos  ? '\t'
                           : firstLine.find(';') != std::string::npos ? ';'
                                                                      : ',';
    std::vector<std::pair<int, std::vector<std::string>>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, fieldStarted = false;
    // line counts every line feed, including feeds inside quotes. rowLine is the line where the
    // current row began.
    int line = 1, rowLine = 1;
    auto endField = [&] {
        row.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    // A row whose cells are all empty or only spaces and tabs is dropped, so blank lines in a
    // table are skipped.
    auto endRow = [&] {
        endField();
        bool blank = true;
        for (const std::string& f : row)
            if (f.find_first_not_of(" \t") != std::string::npos) blank = false;
        if (!blank) rows.push_back({rowLine, row});
        row.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one quote character, and a single quote
            // closes the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // A line feed inside quotes stays in the field but still advances line, so the
                // next row's number stays right.
                if (c == '\n') ++line;
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (c == separator) {
            endField();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // dropped: the line feed ends the row
        } else if (c == '\n') {
            endRow();
            rowLine = ++line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // The error names the line where the row holding the open quote began.
    if (quoted) {
        *problem = path + ":" + std::to_string(rowLine) + ": a quoted field is not closed";
        return false;
    }
    // Ends a last row that has no final line feed. After a final feed, both field and row are
    // empty and nothing is added.
    if (!field.empty() || !row.empty()) endRow();
    // A relative image path is taken from the list's own folder, so a list and its photos can move
    // together. A list given by bare name has no folder, and its paths stay relative to the
    // working folder.
    const fs::path folder = fs::path(path).parent_path();
    for (size_t r = 0; r < rows.size(); ++r) {
        auto& [number, cells] = rows[r];
        if (r == 0 && isHeader(cells)) continue;
        const std::string where = path + ":" + std::to_string(number);
        for (std::string& cell : cells) {
            const size_t start = cell.find_first_not_of(" \t");
            cell = start == std::string::npos ? std::string() : cell.substr(start, cell.find_last_not_of(" \t") - start + 1);
        }
        while (cells.size() > 2 && cells.back().empty()) cells.pop_back();
        if (cells.size() < 2 || cells[0].empty() || cells[1].empty()) {
            *problem = where + ": a row needs an image and an answer (image, answer, caption, clue)";
            return false;
        }
        if (cells.size() > 4) {
            *problem = where + ": " + std::to_string(cells.size()) +
                       " columns; a row has at most four (image, answer, caption, clue)";
            return false;
        }
        NewPicture picture;
        const fs::path image(cells[0]);
        picture.image = image.is_absolute() || folder.empty() ? cells[0] : (folder / image).string();
        picture.answer = cells[1];
        picture.caption = cells.size() > 2 && !cells[2].empty() ? cells[2] : defaultCaption;
        picture.clue = cells.size() > 3 && !cells[3].empty() ? cells[3] : defaultClue;
        // origin is "list:line", which addPictures puts in front of its messages.
        picture.origin = where;
        pictures->push_back(picture);
    }
    // A list with only a header or with blank rows is refused.
    if (pictures->empty()) {
        *problem = path + ": no pictures listed";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- changes

namespace {

// folder is the set's resolved folder, and exists says whether anything is at that path. lines
// holds the records as read. A non-empty problem means the set must not be changed or listed.
struct SetState {
    std::string folder;
    bool exists = false;
    std::vector<std::string> lines;
    std::string problem;
};

// A path with nothing at it gives an empty, non-existing state, from which a new set is made. An
// empty folder gives an existing set with no records, and anything else without data.txt is
// refused.
SetState readSet(const std::string& set) {
    SetState state;
    state.folder = pictureSetFolder(set);
    std::error_code error;
    if (!fs::exists(state.folder, error)) return state;
    state.exists = true;
    if (!fs::is_directory(state.folder, error)) {
        state.problem = state.folder + ": not a folder";
        return state;
    }
    const std::string data = state.folder + "/data.txt";
    if (!fs::exists(data, error)) {
        if (!fs::is_empty(state.folder, error))
            state.problem = state.folder + ": not a picture set (no data.txt), left alone";
        return state;
    }
    const CatalogueText text = readCatalogueText(data);
    if (text.file.status != FileReadStatus::ok) {
        state.problem = fileReadProblem(data, text.file, "picture set");
        return state;
    }
    // A file whose reading was cut or dropped lines is refused, because rewriting it from lines
    // would lose what was left out. Only the first note is given.
    if (!text.notes.empty()) {
        state.problem = data + ":" + std::to_string(text.notes.front().line) + ": " + text.notes.front().message;
        return state;
    }
    state.lines = text.lines;
    return state;
}

// Creates or empties the file with mode 0644, less the umask. The loop carries on after partial
// writes, and a write returning 0 counts as a failure so the loop cannot spin. fsync comes before
// close, so the data is on disk before the folder is swapped in.
bool writeSynced(const std::string& path, const std::string& content, std::string* problem) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (size_t done = 0; ok && done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (!ok) *problem = path + ": cannot be written (" + std::strerror(errno) + ")";
    return ok;
}

// An fsync on a folder makes its entries durable, including new files and renames. Returns false
// when the folder cannot be opened or synced.
bool syncFolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A picture file of the set carried into the new one: linked where the file
// system allows (nothing is copied and the old file is never written),
// copied otherwise.
bool carryFile(const fs::path& from, const fs::path& to, std::string* problem) {
    std::error_code error;
    fs::create_hard_link(from, to, error);
    if (!error) return true;
    error.clear();
    // Any error from linking, such as the two paths lying on different file systems, falls back to
    // copying.
    fs::copy_file(from, to, error);
    if (error) *problem = to.string() + ": cannot be written (" + error.message() + ")";
    return !error;
}

// The set's next state, made in a folder beside it: `build` fills it (the
// pictures in obrazki/ and the records in lines), then it is checked and,
// when all is well, swapped in whole.
int changeSet(const std::string& set,
              const std::function<bool(const SetState&, const std::string&, std::vector<std::string>*,
                                       std::vector<std::string>*, std::string*)>& build,
              const SetChecker& check) {
    const SetState state = readSet(set);
    if (!state.problem.empty()) {
        std::cerr << state.problem << "\n";
        return 1;
    }
    // A trailing slash leaves an empty filename: "sets/a/" normalises to "sets/a/", and its parent
    // path "sets/a" is the set's real name.
    fs::path folder = fs::path(state.folder).lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();
    // The work folder goes in the same parent, so the final rename stays within one file system. A
    // bare name has the working folder as its parent.
    const fs::path parent = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) {
        std::cerr << parent.string() << ": cannot be made (" << error.message() << ")\n";
        return 1;
    }
    // The name is hidden and unique, like ".a.new-XXXXXX", and mkdtemp writes the random
    // characters into pattern in place.
    std::string pattern = (parent / ("." + folder.filename().string() + ".new-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        std::cerr << parent.string() << ": cannot make a folder there (" << std::strerror(errno) << ")\n";
        return 1;
    }
    const std::string work = pattern;
    // A folder as any other the user makes, not the private one mkdtemp makes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(work.c_str(), 0777 & ~mask);
    auto fail = [&work](const std::string& message) {
        std::error_code ignored;
        fs::remove_all(work, ignored);
        std::cerr << message << "\n";
        return 1;
    };
    if (!fs::create_directory(work + "/obrazki", error))
        return fail(work + "/obrazki: cannot be made (" + error.message() + ")");
    // origins runs in step with lines and names where each record came from. A checker problem on
    // line N is then reported against origins[N-1].
    std::vector<std::string> lines = state.lines;
    std::vector<std::string> origins;
    for (size_t i = 0; i < lines.size(); ++i)
        origins.push_back(state.folder + "/data.txt:" + std::to_string(i + 1));
    std::string problem;
    if (!build(state, work, &lines, &origins, &problem)) return fail(problem);
    // Every record, the last one included, ends with a line feed.
    std::string content;
    for (const std::string& line : lines) content += line + "\n";
    if (!writeSynced(work + "/data.txt", content, &problem)) return fail(problem);
    std::vector<CatalogueProblem> problems = check(work, lines);
    problems.erase(std::remove_if(problems.begin(), problems.end(),
                                  [](const CatalogueProblem& p) { return p.line == 0; }),
                   problems.end());
    if (!problems.empty()) {
        std::string message;
        for (const CatalogueProblem& p : problems) {
            // A line outside origins falls back to the set's folder. A message already given is
            // skipped.
            const size_t at = static_cast<size_t>(p.line - 1);
            const std::string said = (at < origins.size() ? origins[at] : state.folder) + ": " + p.message;
            // Both typed forms repeating another record's say the same.
            if (message.find(said) != std::string::npos) continue;
            if (!message.empty()) message += "\n";
            message += said;
        }
        return fail(message + "\n" + state.folder + ": left as it was");
    }
    // The pictures and the folder itself are synced before the swap, so the new state is complete
    // on disk before it takes the set's name.
    if (!syncFolder(work + "/obrazki") || !syncFolder(work))
        return fail(work + ": cannot be written (" + std::strerror(errno) + ")");
    // RENAME_EXCHANGE swaps the two names in one step. Afterwards work names the old set, so
    // removing it deletes the old state.
    if (state.exists) {
        // Both names stay valid throughout: the old set is there until the
        // new one takes its name in one step.
        if (::renameat2(AT_FDCWD, work.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) != 0)
            return fail(state.folder + ": cannot be replaced (" + std::strerror(errno) + ")");
        fs::remove_all(work, error);
    } else if (::rename(work.c_str(), folder.c_str()) != 0) {
        return fail(state.folder + ": cannot be made (" + std::strerror(errno) + ")");
    }
    // The parent is synced so the rename lasts. Its result is ignored, because the change has
    // already been made.
    syncFolder(parent.string());
    const int count = static_cast<int>(lines.size());
    std::cout << state.folder << ": " << count << (count == 1 ? " picture" : " pictures");
    // Fewer than minPictures is only a note; the change still succeeds.
    if (count < minPictures) std::cout << "; a game needs at least " << minPictures;
    std::cout << "\n";
    return 0;
}

// A record's first field: a short name of one's own, from the image's name.
std::string shortName(const std::string& image) {
    // The stem of the image path: "/photos/Kot 1.jpg" gives "Kot 1". '/' and control bytes become
    // '_', because a record is one line of '/'-separated fields.
    std::string name = fs::path(image).stem().string();
    for (char& c : name)
        if (c == '/' || static_cast<unsigned char>(c) < ' ') c = '_';
    return name.empty() ? "obrazek" : name;
}

// Picture files are named after their record's index from 0. The file at index skipped is left
// out, and later files move down: with count 4 and skipped 1, 0 goes to 0, 2 to 1 and 3 to 2.
// skipped -1 carries every file. A missing file stops the whole change.
bool carryPictures(const SetState& state, const std::string& work, int count, int skipped, std::string* problem) {
    for (int n = 0, to = 0; n < count; ++n) {
        if (n == skipped) continue;
        const fs::path from = state.folder + "/obrazki/" + std::to_string(n) + ".jpg";
        std::error_code error;
        if (!fs::exists(from, error)) {
            *problem = from.string() + ": missing; the set cannot be changed until it is there";
            return false;
        }
        if (!carryFile(from, work + "/obrazki/" + std::to_string(to) + ".jpg", problem)) return false;
        ++to;
    }
    return true;
}

// Further answers beside the records: carried, renumbered when a record
// goes.
bool carryExtraAnswers(const SetState& state, const std::string& work, int removed, std::string* problem) {
    const std::string path = state.folder + "/hasla.txt";
    std::error_code error;
    if (!fs::exists(path, error)) return true;
    if (removed < 0) return carryFile(path, work + "/hasla.txt", problem);
    std::ifstream in(path, std::ios::binary);
    std::string line, out;
    while (std::getline(in, line)) {
        const size_t slash = line.find('/');
        const std::string head = line.substr(0, slash);
        if (slash != std::string::npos && !head.empty() &&
            head.find_first_not_of("0123456789") == std::string::npos && head.size() < 9) {
            // The limit of eight digits keeps stoi within int.
            const int n = std::stoi(head);
            if (n == removed) continue;
            if (n > removed) line = std::to_string(n - 1) + line.substr(slash);
        }
        out += line + "\n";
    }
    return writeSynced(work + "/hasla.txt", out, problem);
}

}  // namespace

// Appends each picture as a new record after the existing ones, converting its photo and writing
// the record with its typed forms. Nothing is changed unless every picture converts and the new
// state passes the checker.
int addPictures(const std::string& set, const std::vector<NewPicture>& pictures, const SetChecker& check) {
    // Answers first: a typing mistake is named before any photo is worked on.
    for (const NewPicture& picture : pictures) {
        const TypedForms forms = typedFormsOf(picture.answer);
        if (!forms.problem.empty()) {
            std::cerr << picture.origin << ": \"" << picture.answer << "\": " << forms.problem << "\n"
                      << pictureSetFolder(set) << ": left as it was\n";
            return 1;
        }
        for (const std::string* text : {&picture.answer, &picture.caption, &picture.clue}) {
            // '/' and line breaks are refused because they would split or end a record.
            if (text->find('/') != std::string::npos || text->find('\n') != std::string::npos) {
                std::cerr << picture.origin << ": \"" << *text << "\" holds a \"/\" or a line break, "
                          << "which a record cannot hold\n" << pictureSetFolder(set) << ": left as it was\n";
                return 1;
            }
        }
    }
    std::vector<std::string> warnings;
    const int status = changeSet(
        set,
        [&](const SetState& state, const std::string& work, std::vector<std::string>* lines,
            std::vector<std::string>* origins, std::string* problem) {
            const int count = static_cast<int>(state.lines.size());
            if (!carryPictures(state, work, count, -1, problem)) return false;
            if (!carryExtraAnswers(state, work, -1, problem)) return false;
            for (const NewPicture& picture : pictures) {
                // The file is named after lines->size() at that moment, so a new picture's number
                // equals its record's 0-based index.
                const std::string jpeg = work + "/obrazki/" + std::to_string(lines->size()) + ".jpg";
                std::string warning;
                const std::string made = convertPicture(picture.image, jpeg, &warning);
                if (!made.empty()) {
                    *problem = (picture.origin == picture.image ? made : picture.origin + ": " + made) + "\n" +
                               state.folder + ": left as it was";
                    return false;
                }
                if (!warning.empty()) warnings.push_back(warning);
                const TypedForms forms = typedFormsOf(picture.answer);
                // Shown as written, with the spaces tidied as in the typed forms.
                std::string answer;
                std::istringstream words(picture.answer);
                // Runs of whitespace become single spaces, and leading and trailing whitespace
                // goes: "  czerwony   kot " becomes "czerwony kot".
                for (std::string word; words >> word;) answer += (answer.empty() ? "" : " ") + word;
                // The record is short name, caption, clue, answer, the form with letters and the
                // form without them, each followed by '/'.
                lines->push_back(shortName(picture.image) + "/" + picture.caption + "/" + picture.clue + "/" +
                                 answer + "/" + forms.withLetters + "/" + forms.withoutLetters + "/");
                origins->push_back(picture.origin);
            }
            return true;
        },
        check);
    // Warnings are printed only when the change went through, so a failed run shows only its
    // error.
    if (status == 0)
        for (const std::string& warning : warnings) std::cerr << "warning: " << warning << "\n";
    return status;
}

// Removes one record and its picture, moving the later records and the further answers down by
// one. Nothing changes unless the remaining set passes the checker.
int removePicture(const std::string& set, const std::string& number, const SetChecker& check) {
    const SetState state = readSet(set);
    if (!state.problem.empty() || !state.exists) {
        std::cerr << (state.problem.empty() ? state.folder + ": no such picture set" : state.problem) << "\n";
        return 1;
    }
    const int count = static_cast<int>(state.lines.size());
    // number must be digits only, at most nine of them so stoi fits an int, and below the record
    // count. With 5 records, 0 to 4 are accepted.
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(number) >= count) {
        std::cerr << state.folder << ": no picture \"" << number << "\"; its pictures are 0 to " << count - 1
                  << " (see odslona-catalogue list)\n";
        return 1;
    }
    const int removed = std::stoi(number);
    return changeSet(
        set,
        [&](const SetState& current, const std::string& work, std::vector<std::string>* lines,
            std::vector<std::string>* origins, std::string* problem) {
            if (!carryPictures(current, work, count, removed, problem)) return false;
            if (!carryExtraAnswers(current, work, removed, problem)) return false;
            // lines and origins are erased at the same index, so they stay in step for the
            // checker's messages.
            lines->erase(lines->begin() + removed);
            origins->erase(origins->begin() + removed);
            return true;
        },
        check);
}

// Read only, and it needs no libvips. Each row is the 0-based number, which remove takes and the
// picture files use, then answer, caption and clue, separated by tabs.
int listPictures(const std::string& set) {
    const SetState state = readSet(set);
    if (!state.problem.empty() || !state.exists) {
        std::cerr << (state.problem.empty() ? state.folder + ": no such picture set" : state.problem) << "\n";
        return 1;
    }
    for (size_t i = 0; i < state.lines.size(); ++i) {
        const CatalogueRecord record = parseRecordLine(state.lines[i]);
        std::cout << i << "\t" << record.fields[3] << "\t" << record.fields[1] << "\t" << record.fields[2] << "\n";
    }
    std::cout << state.folder << ": " << state.lines.size() << " pictures\n";
    return 0;
}
