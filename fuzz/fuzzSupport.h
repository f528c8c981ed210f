// What the fuzz targets share: a folder of their own for the files the
// readers read, and a check that stops the run with a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

// Stops the run (libFuzzer keeps the input) when a property fails.
#define FUZZ_REQUIRE(condition)                                                                      \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "fuzz: %s:%d: %s does not hold\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                           \
        }                                                                                           \
    } while (0)

// A folder made at the first call under $TMPDIR (or /tmp) and removed with
// its files when the run ends. Paths are absolute: libFuzzer writes the
// corpus by relative paths, so the working folder must not change.
inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/odslona-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("fuzz: scratch folder");
            std::abort();
        }
        static std::string removeCommand = "rm -rf '" + pattern + "'";
        std::atexit([] {
            if (std::system(removeCommand.c_str()) != 0) std::perror("fuzz: removing the scratch folder");
        });
        return pattern;
    }();
    return folder;
}

// Writes the bytes to a file of that name in the scratch folder; its path.
inline std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchFolder() + "/" + name;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    FUZZ_REQUIRE(out != nullptr);
    FUZZ_REQUIRE(size == 0 || std::fwrite(data, 1, size, out) == size);
    FUZZ_REQUIRE(std::fclose(out) == 0);
    return path;
}

inline bool fileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
