#include "data/bank.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

std::string bankPath() {
#ifdef _WIN32
    return "C:Users/Public/bank.txt";
#else
    if (const char* path = std::getenv("ODSLONA_BANK"); path && *path) return path;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/odslona/bank.txt";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/odslona/bank.txt";
#endif
}

int parseBank(const std::string& content) {
    std::istringstream in(content);
    std::string word;
    long long amount = 0;
    if (!(in >> word >> amount)) return 0;
    if (amount > 2147483647LL || amount < -2147483647LL - 1) return 0;
    return static_cast<int>(amount);
}

std::string formatBank(int amount) { return "123 " + std::to_string(amount); }

int readBank(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseBank(content);
}

#ifdef _WIN32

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

#else

namespace {

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool makeFolders(const std::string& folder) {
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    std::string parent = folderOf(folder);
    if (parent != folder && !makeFolders(parent)) return false;
    return mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

}  // namespace

bool writeBank(const std::string& path, int amount, std::string* error) {
    const std::string folder = folderOf(path);
    if (!makeFolders(folder)) return fail(error, folder + ": cannot create the bank's folder");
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

#endif
