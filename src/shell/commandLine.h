// What the program's arguments ask for: the game (with the data folder it
// may name), a short usage or the version, or nothing at all for an option
// it does not know.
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
    // --media DIR (or --media=DIR): the data folder; empty when not named.
    std::string mediaFolder;
    // --pictures SET (or --pictures=SET): a picture set's name or path;
    // empty when not named.
    std::string pictureSet;
};

// --help (-h) prints the usage and --version the version, both with status
// 0; --media DIR names the data folder, --pictures SET the picture set; anything else is refused with
// status 2.
CommandLine readCommandLine(int argc, const char* const* argv);

// The usage: how to start the game, where it looks for its data, the keys,
// the environment variables, where the bank and the log of new words live
// (as the environment now makes them).
std::string usageText(const std::string& bankFile);
