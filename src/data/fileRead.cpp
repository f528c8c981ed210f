/*
 * Reads and writes the game's files at the level of the operating system. readRegularFile looks at
 * what stands at a path before opening it and reads at most one byte past the bound, which tells a
 * cut file; regularFileProblem and fileReadProblem turn its status into a message. Writing goes
 * through a temporary file renamed over the target, so a failure leaves the old file;
 * replaceRegularFile first follows a chain of links so that a link stays a link. On Windows the
 * same calls use the C library and streams, without the second look after opening or the link
 * following.
 */
#include "data/fileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>
#else
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32

// ENOTDIR counts as missing too: a path whose folder part is a file names nothing.
bool missingError(int error) { return error == ENOENT || error == ENOTDIR; }

#endif

}  // namespace

FileRead readRegularFile(const std::string& path, std::size_t maxBytes, bool firstLineOnly) {
    FileRead read;
#ifdef _WIN32
    struct _stat64 st;
    if (_stat64(path.c_str(), &st) != 0) {
        // Only ENOENT counts as missing here; every other failure of the look is unreadable, with
        // the C library's text for errno.
        read.status = errno == ENOENT ? FileReadStatus::missing : FileReadStatus::unreadable;
        read.detail = std::strerror(errno);
        return read;
    }
    if ((st.st_mode & _S_IFMT) != _S_IFREG) {
        read.status = FileReadStatus::notRegular;
        read.detail = (st.st_mode & _S_IFMT) == _S_IFDIR ? "a folder" : "something else";
        return read;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        read.status = FileReadStatus::unreadable;
        read.detail = "cannot be opened";
        return read;
    }
    char buffer[65536];
    // The loop stops once more than maxBytes are held or the stream ends; what lies past the bound
    // is cut at the end, which sets cut.
    while (read.content.size() <= maxBytes && in) {
        in.read(buffer, sizeof buffer);
        read.content.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (firstLineOnly && read.content.find('\n') != std::string::npos) break;
    }
    // bad() marks a failed read, not the end of the file; a failed read keeps no partial content.
    if (in.bad()) {
        read.status = FileReadStatus::unreadable;
        read.detail = "read error";
        read.content.clear();
        return read;
    }
#else
    // A look before opening: opening a named pipe for reading would wait
    // for a writer, and opening a device may do something of its own.
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        read.status = missingError(errno) ? FileReadStatus::missing : FileReadStatus::unreadable;
        read.detail = std::strerror(errno);
        return read;
    }
    if (!S_ISREG(st.st_mode)) {
        read.status = FileReadStatus::notRegular;
        read.detail = fileKindOf(st.st_mode);
        return read;
    }
    // The path may have been swapped since: the open never waits, and what
    // was opened is looked at again.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A path removed between the look and the open is reported as missing here.
    if (fd < 0) {
        read.status = missingError(errno) ? FileReadStatus::missing : FileReadStatus::unreadable;
        read.detail = std::strerror(errno);
        return read;
    }
    // fstat looks at the opened file itself, so a path swapped for a pipe or a folder after stat
    // is caught before any read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        read.status = FileReadStatus::notRegular;
        read.detail = fileKindOf(st.st_mode);
        return read;
    }
    char buffer[65536];
    // One byte past the bound tells a file of exactly maxBytes from a
    // longer one.
    while (read.content.size() <= maxBytes) {
        // want never exceeds the bytes left up to maxBytes + 1: with maxBytes 10 and 8 held, it
        // asks for 3, so at most one byte past the bound is read.
        const std::size_t want = std::min(sizeof buffer, maxBytes + 1 - read.content.size());
        const ssize_t got = ::read(fd, buffer, want);
        // A read broken by a signal is retried; any other error drops what was read and closes the
        // file.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            read.status = FileReadStatus::unreadable;
            read.detail = std::strerror(errno);
            read.content.clear();
            close(fd);
            return read;
        }
        if (got == 0) break;
        const std::size_t before = read.content.size();
        read.content.append(buffer, static_cast<std::size_t>(got));
        // Only the newly read bytes are searched for the feed, so a long first line is not scanned
        // again on each pass.
        if (firstLineOnly && read.content.find('\n', before) != std::string::npos) break;
    }
    close(fd);
#endif
    read.status = FileReadStatus::ok;
    if (firstLineOnly) {
        const std::size_t feed = read.content.find('\n');
        // A first line that fits is kept without its feed: with maxBytes 5, "abcde\n" gives
        // "abcde", not cut. A feed past the bound leaves the content to be cut below.
        if (feed != std::string::npos && feed <= maxBytes) read.content.resize(feed);
    }
    // What lies over the bound is dropped, and cut tells the caller the file went on.
    if (read.content.size() > maxBytes) {
        read.content.resize(maxBytes);
        read.cut = true;
    }
    return read;
}

std::string regularFileProblem(const std::string& path, const std::string& what) {
    // Nothing is read: a bound of 0 only opens the file, without waiting,
    // and looks at what was opened.
    FileRead read = readRegularFile(path, 0);
    return fileReadProblem(path, read, what);
}

std::string fileReadProblem(const std::string& path, const FileRead& read, const std::string& what) {
    switch (read.status) {
    case FileReadStatus::ok:
        return std::string();
    case FileReadStatus::missing:
        return path + ": the " + what + " is missing";
    case FileReadStatus::notRegular:
        return path + ": the " + what + " is " + read.detail + ", not a regular file";
    case FileReadStatus::unreadable:
        // unreadable goes on to the message after the switch, which gives the reason from
        // read.detail.
        break;
    }
    return path + ": the " + what + " cannot be read (" + read.detail + ")";
}

#ifndef _WIN32

std::string fileKindOf(unsigned mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

bool makeFolders(const std::string& folder) {
    struct stat st;
    // An existing path ends the climb, true only for a folder, so a file in the way fails.
    // Otherwise the parent is made first: for "a/b/c" with none there, "a", then "a/b", then
    // "a/b/c"; slash > 0 stops at a leading "/".
    if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash))) return false;
    return mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

#endif

std::string byteSize(std::size_t bytes) {
    // Takes the largest unit that divides the count exactly: 1048576 gives "1 MiB", 655360 gives
    // "640 KiB", 1500 gives "1500 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

#ifndef _WIN32

namespace {

// write may take fewer bytes than asked; the loop goes on from where it stopped, retries after a
// signal, and gives up on an error or a write of nothing.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

bool replaceFile(const std::string& path, const std::string& bytes) {
    // mkstemp makes a file that did not exist before, never opening
    // through a link.
    std::string temp = path + ".XXXXXX";
    // mkstemp puts its unique suffix in place of the six X in temp itself, so the rename and
    // unlink below use the name it chose.
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    // mkstemp keeps the file to its owner; a replaced file is as readable
    // as one written the plain way.
    const mode_t mask = umask(0);
    umask(mask);
    bool written = fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, bytes);
    // A failed close also counts as a failed write, as close can report an error of the writing.
    if (close(fd) != 0) written = false;
    // On failure the temporary file is removed, and errno is kept from the failing step, so the
    // caller's message names that cause and not the unlink's.
    if (!written || rename(temp.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        unlink(temp.c_str());
        errno = saved;
        return false;
    }
    return true;
}

void removeFile(const std::string& path) { unlink(path.c_str()); }

// "/x" gives "/"; "a/b/c" gives "a/b".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool followLinks(const std::string& path, std::string* target) {
    std::string current = path;
    // At most 40 links are followed; a longer chain counts as a loop and fails with ELOOP.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        // A path that cannot be looked at, a missing one included, ends the chain as it stands, so
        // a link to a file not yet made yields that file's path.
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *target = current;
            return true;
        }
        char buffer[4096];
        // One byte of the buffer is kept back; readlink ends its text with no zero, so the length
        // n builds the string.
        const ssize_t n = readlink(current.c_str(), buffer, sizeof buffer - 1);
        if (n < 0) return false;
        const std::string link(buffer, static_cast<size_t>(n));
        // A relative link is taken from the link's own folder: "data/b" pointing at "c" leads to
        // "data/c".
        current = link[0] == '/' ? link : folderOf(current) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

bool replaceRegularFile(const std::string& path, const std::string& bytes, std::string* error) {
    std::string target;
    if (!followLinks(path, &target)) {
        *error = path + ": cannot follow the link (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat st;
    // The target may not exist yet; only something standing there that is not a regular file is
    // refused.
    if (lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        *error = target + ": " + fileKindOf(st.st_mode) + ", not a regular file; left as it is";
        return false;
    }
    if (!replaceFile(target, bytes)) {
        *error = target + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

#else

bool replaceFile(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".new";
    std::remove(temp.c_str());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    // MOVEFILE_REPLACE_EXISTING lets the new file take the place of an existing one; on failure
    // the temporary file goes and the target stays.
    if (!MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

void removeFile(const std::string& path) { std::remove(path.c_str()); }

bool replaceRegularFile(const std::string& path, const std::string& bytes, std::string* error) {
    if (replaceFile(path, bytes)) return true;
    *error = path + ": cannot be written";
    return false;
}

#endif
