#include "data/bank.h"

#include "core/gameState.h"
#include "data/dataPlaces.h"
#include "data/fileRead.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

std::string bankPath() {
#ifdef _WIN32
    return "C:Users/Public/bank.txt";
#else
    if (const char* path = std::getenv("ODSLONA_BANK"); path && *path) return path;
    return userDataFolder() + "/bank.txt";
#endif
}

BankValue parseBankValue(const std::string& content, int* amount) {
    *amount = 0;
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t i = 0;
    const size_t n = content.size();
    while (i < n && space(content[i])) ++i;
    while (i < n && !space(content[i])) ++i;  // the first word, whatever it is
    while (i < n && space(content[i])) ++i;
    bool negative = false;
    if (i < n && (content[i] == '-' || content[i] == '+')) negative = content[i++] == '-';
    if (i >= n || content[i] < '0' || content[i] > '9') return BankValue::noNumber;
    long long value = 0;
    for (; i < n && content[i] >= '0' && content[i] <= '9'; ++i) {
        value = value * 10 + (content[i] - '0');
        // Stop counting long before the number could overflow.
        if (value > bankLimit) return BankValue::outOfRange;
    }
    *amount = static_cast<int>(negative ? -value : value);
    return BankValue::amount;
}

std::string formatBank(int amount) { return "123 " + std::to_string(amount); }

namespace {

const char* const keptNote = "; the game starts with an empty bank and leaves the file as it is";

BankFile unusable(const std::string& problem) {
    BankFile bank;
    bank.writable = false;
    bank.problem = problem + keptNote;
    return bank;
}

// The content of a regular file of at most bankFileMaxBytes, or the problem.
BankFile fromContent(const std::string& path, const std::string& content) {
    BankFile bank;
    if (parseBankValue(content, &bank.amount) == BankValue::outOfRange) {
        return unusable(path + ": the amount is beyond " + std::to_string(bankLimit) +
                        " either way, so the bank file is corrupt");
    }
    return bank;
}

}  // namespace

#ifdef _WIN32

BankFile readBankFile(const std::string& path) {
    struct _stat64 st;
    if (_stat64(path.c_str(), &st) != 0) return BankFile();
    if ((st.st_mode & _S_IFMT) != _S_IFREG) return unusable(path + ": not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > bankFileMaxBytes)
        return unusable(path + ": " + std::to_string(st.st_size) + " bytes, too large for a bank");
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return unusable(path + ": cannot read the bank");
    char buffer[bankFileMaxBytes + 1];
    const size_t got = std::fread(buffer, 1, sizeof buffer, in);
    const bool failed = std::ferror(in);
    std::fclose(in);
    if (failed) return unusable(path + ": cannot read the bank");
    if (got > bankFileMaxBytes) return unusable(path + ": too large for a bank");
    return fromContent(path, std::string(buffer, got));
}

bool writeBank(const std::string& path, int amount, std::string* error) {
    const std::string temp = path + ".tmp";
    const std::string content = formatBank(amount);
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    bool written = out && std::fwrite(content.data(), 1, content.size(), out) == content.size() &&
                   std::fflush(out) == 0 && _commit(_fileno(out)) == 0;
    if (out && std::fclose(out) != 0) written = false;
    // One step replaces the old bank with the new, so that a crash leaves
    // either of them, never neither.
    if (!written ||
        !MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        if (error) *error = path + ": cannot write the bank";
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool lockBank(const std::string&, std::string*) { return true; }

#else

namespace {

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

}  // namespace

BankFile readBankFile(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        // Missing (or a link to nothing): a first run, an empty bank.
        if (errno == ENOENT || errno == ENOTDIR) return BankFile();
        return unusable(path + ": cannot read the bank (" + std::strerror(errno) + ")");
    }
    if (!S_ISREG(st.st_mode)) return unusable(path + ": not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > bankFileMaxBytes)
        return unusable(path + ": " + std::to_string(st.st_size) + " bytes, too large for a bank");
    // Non-blocking, and checked again once open: the file may have been
    // swapped for a pipe since the look above.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return unusable(path + ": cannot read the bank (" + std::strerror(errno) + ")");
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return unusable(path + ": not a regular file");
    }
    char buffer[bankFileMaxBytes + 1];
    size_t got = 0;
    while (got < sizeof buffer) {
        const ssize_t n = read(fd, buffer + got, sizeof buffer - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string why = std::strerror(errno);
            close(fd);
            return unusable(path + ": cannot read the bank (" + why + ")");
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    if (got > bankFileMaxBytes) return unusable(path + ": grew too large for a bank while read");
    return fromContent(path, std::string(buffer, got));
}

bool writeBank(const std::string& bankFile, int amount, std::string* error) {
    if (amount > bankLimit || amount < -bankLimit) {
        // The reader would call such a file corrupt and start empty.
        if (error) *error = bankFile + ": " + std::to_string(amount) + " is beyond the bank's limit, not written";
        return false;
    }
    std::string path;
    if (!followLinks(bankFile, &path)) return fail(error, bankFile + ": cannot follow the link");
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error) *error = path + ": not a regular file, left as it is";
        return false;
    }
    const std::string folder = folderOf(path);
    if (!makeFolders(folder)) return fail(error, folder + ": cannot create the bank's folder");
    // mkstemp creates the file afresh (O_EXCL): never through a link that
    // someone laid in its place.
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return fail(error, path + ": cannot write the bank");
    const std::string content = formatBank(amount);
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            close(fd);
            unlink(temp.c_str());
            errno = saved;
            return fail(error, path + ": cannot write the bank");
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    fchmod(fd, 0644);
    if (fsync(fd) != 0 || close(fd) != 0) {
        int saved = errno;
        unlink(temp.c_str());
        errno = saved;
        return fail(error, path + ": cannot write the bank");
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        unlink(temp.c_str());
        errno = saved;
        return fail(error, path + ": cannot write the bank");
    }
    // The rename itself lasts only once the folder is synced.
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

bool lockBank(const std::string& bankFile, std::string* problem) {
    std::string path;
    if (!followLinks(bankFile, &path)) return true;  // said when it is written
    const std::string folder = folderOf(path);
    struct stat st;
    // No folder yet: a first run, which no other copy can share.
    if (stat(folder.c_str(), &st) != 0) return true;
    const std::string lock = path + ".lock";
    // One run's lock, kept to the end; a later game of the same process
    // (the tests play many) keeps it or moves it.
    static std::string heldLock;
    static int heldFd = -1;
    if (lock == heldLock) return true;
    if (heldFd >= 0) close(heldFd);
    heldFd = -1;
    heldLock.clear();
    // Never through a link or onto a pipe: a lock file is the game's own.
    const int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // A folder the game cannot write: nothing can be saved there either.
    if (fd < 0) return true;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        *problem = path + ": another copy of the game holds the bank (" + lock +
                   "); this one plays without it";
        return false;
    }
    heldFd = fd;
    heldLock = lock;
    return true;
}

#endif

void saveGameBank(int amount) {
    if (!game.bankFileWritable) {
        // Said at start-up already; only money that would be lost is worth
        // saying again.
        if (amount != 0)
            std::fprintf(stderr, "odslona: the bank of %d zł was not saved: %s is kept as it was\n", amount,
                         bankPath().c_str());
        return;
    }
    std::string error;
    if (!writeBank(bankPath(), amount, &error))
        std::fprintf(stderr, "odslona: the bank of %d zł was not saved: %s\n", amount, error.c_str());
}
