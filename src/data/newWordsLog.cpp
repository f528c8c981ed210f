#include "data/newWordsLog.h"

#include "data/fileRead.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct LogState {
    std::string path;
    int fd = -1;
    bool readable = false;  // opened for reading too: its last byte can be looked at
    std::vector<std::string> kept;
    std::set<std::string> warned;
};
LogState state;

// Each problem once a run, not at every turn.
void warn(const std::string& message) {
    if (!state.warned.insert(message).second) return;
    std::fprintf(stderr, "odslona: %s\n", message.c_str());
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// Whether the log's last line lacks its line feed.
bool lastLineOpen(int fd, off_t size) {
    char last = '\n';
    return size > 0 && pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

void writeKept() {
    if (state.fd < 0 || state.kept.empty()) return;
    struct stat st;
    if (fstat(state.fd, &st) != 0) return;
    std::string text = state.readable && lastLineOpen(state.fd, st.st_size) ? "\n" : "";
    for (const std::string& word : state.kept) text += word + "\n";
    // A write cut short by a full disk would leave half a word, which the
    // next write would glue to the next one.
    const int writeError = writeAll(state.fd, text) ? 0 : errno;
    if (writeError == 0) {
        state.kept.clear();
        return;
    }
    if (ftruncate(state.fd, st.st_size) != 0) {
        // What is there cannot be taken back: the next line starts afresh.
    }
    const size_t n = state.kept.size();
    warn(state.path + ": cannot write (" + std::strerror(writeError) + "); " +
         (n == 1 ? std::string("the word is") : std::to_string(n) + " words are") +
         " kept and written when the log can take it");
}

}  // namespace

void openNewWordsLog(const std::string& path) {
    closeNewWordsLog();
    state.path = path;
    const std::string folder = folderOf(path);
    if (!makeFolders(folder)) {
        warn(folder + ": cannot create the folder of the log of new words (" + std::strerror(errno) + ")");
        return;
    }
    // A look before opening: a named pipe would block a plain open, and
    // whatever else is not a regular file is no place for the log.
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        warn(path + ": the log of new words is " + fileKindOf(st.st_mode) +
             ", not a regular file; the words the base did not know are not logged");
        return;
    }
    const int flags = O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = open(path.c_str(), O_RDWR | flags, 0666);
    state.readable = fd >= 0;
    if (fd < 0 && errno == EACCES) fd = open(path.c_str(), O_WRONLY | flags, 0666);
    if (fd < 0) {
        warn(path + ": cannot open the log of new words for appending (" + std::strerror(errno) +
             "); the words the base did not know are not logged");
        return;
    }
    // The path may have been swapped between the look and the open.
    if (fstat(fd, &st) != 0) st.st_mode = 0;
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        warn(path + ": the log of new words is " + fileKindOf(st.st_mode) +
             ", not a regular file; the words the base did not know are not logged");
        return;
    }
    state.fd = fd;
    writeKept();
}

void logNewWord(const std::string& word) {
    state.kept.push_back(word);
    writeKept();
}

void closeNewWordsLog() {
    if (state.fd >= 0) close(state.fd);
    state.fd = -1;
}

const std::vector<std::string>& unloggedWords() { return state.kept; }

void reportUnloggedWords() {
    closeNewWordsLog();
    if (state.kept.empty()) return;
    std::string words;
    for (const std::string& word : state.kept) words += " " + word;
    std::fprintf(stderr, "odslona: %s: these words the base did not know could not be logged:%s\n",
                 state.path.c_str(), words.c_str());
    state.kept.clear();
}

void resetNewWordsLog() {
    closeNewWordsLog();
    state = LogState();
}
