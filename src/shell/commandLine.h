// What the program's arguments ask for: the game (no arguments), a short
// usage or the version, or nothing at all for an option it does not know.
#pragma once

#include <string>

constexpr const char* gameVersion = "1.1";

struct CommandLine {
    // Whether to start the game; when false, print `out` on standard output
    // and `error` on standard error and end with `status`, before any
    // window is opened.
    bool play = true;
    std::string out;
    std::string error;
    int status = 0;
};

// --help (-h) prints the usage and --version the version, both with status
// 0; anything else is refused with status 2.
CommandLine readCommandLine(int argc, const char* const* argv);

// The usage: how to start the game, the keys, the environment variables and
// where the bank lives (bankFile, as the environment now makes it).
std::string usageText(const std::string& bankFile);
