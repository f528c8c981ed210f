// What the program's arguments ask for: the game (with the data folder it
// may name), a short usage or the version, or nothing at all for an option
// it does not know.
#pragma once

#include "core/gameState.h"

#include <string>
#include <vector>

constexpr const char* gameVersion = "1.1";

// The turn the game gives without --turn-time: turnTimeLimit ticks of
// defaultTurnTick, and the shortest --turn-time takes (it rounds the
// default's 19.52 s down, as the help says it).
constexpr double defaultTurnSeconds = 122 * defaultTurnTick;
constexpr double shortestTurnSeconds = 19.5;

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
    // The players (--players N, or as many as --names names): their count
    // and their names; no names keeps "gr.A", "gr.B", ...
    int players = defaultPlayers;
    std::vector<std::string> names;
    // --turn-time SECONDS: the normal round's turn, from the default to
    // longestTurnSeconds.
    double turnSeconds = defaultTurnSeconds;
    // --mute: no sound from the start (F3 brings it back).
    bool muted = false;
};

// The longest name --names takes, in characters: it must fit the
// finalist's announcement and the result's line whole (a panel shortens a
// name that does not fit beside the score with an ellipsis).
constexpr int longestName = 16;

// --help (-h) prints the usage and --version the version, both with status
// 0; --media DIR names the data folder, --pictures SET the picture set; --names, --players, --turn-time and
// --mute set up the game; anything else, a bad value or an option given
// twice is refused with a message naming it and status 2.
CommandLine readCommandLine(int argc, const char* const* argv);

// The usage: how to start the game, where it looks for its data, the keys,
// the environment variables, where the bank and the log of new words live
// (as the environment now makes them).
std::string usageText(const std::string& bankFile);

// Puts the command line's players, names and turn clock into the game
// record and the sound's state into the platform (before the title's
// fanfare).
void applyCommandLine(const CommandLine& line);
