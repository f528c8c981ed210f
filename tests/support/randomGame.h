// Whole random games played through runGame on the scripted platform.
//
// A run starts the program as a player would and plays it from a seed: at
// each turn's start it chooses what the player types (a word of the base
// that the board allows, one it does not allow, one the base does not know,
// a word too short or too long, a corrected typo, or nothing), after an
// accepted word the answer (either accepted form, a wrong or an empty one,
// or none), between turns sometimes a help screen held with the mouse or
// F11; the final with words that fit columns and words that do not; the
// result screen, then T for another game or N.
//
// While it plays, every change of a score and of the bank is checked, frame
// by frame, against the changes the rules give, and every turn's outcome
// against what the rules say of the keys typed. Whatever breaks a rule is a
// fault of the run, reported with the virtual time and the seed.
#pragma once

#include "core/gameState.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct RandomRunOptions {
    // Seeds the player's choices and the game's own random generator.
    unsigned seed = 1;
    // The most games in one run: at a result screen T starts another game
    // while fewer have been played (at random), N ends the run.
    int maxGames = 2;
    // Seconds of frames drawn in full from the deal of one random round of
    // each game; 0 keeps every frame blind.
    double lookSeconds = 0;
    // Virtual seconds after which the run counts as hung (the game is then
    // made to end with Escape).
    double timeLimit = 6 * 3600;
    // Prints each turn's plan and outcome on standard error.
    bool verbose = false;
    // Ends the run (with Escape) at the first fault.
    bool stopAtFault = false;
    // Called at every rest of the game before the run looks at it; a test
    // of the checks themselves meddles with the game here.
    std::function<void(double at)> meddle;
};

enum class FinalEnd { notReached, won, timeUp, exitButton, cutShort };

struct GameFigures {
    int rounds = 0;          // rounds dealt, the final not counted
    int turns = 0;           // turns of the normal rounds
    int wordsAccepted = 0;
    int answersRight = 0;
    int roundsUnanswered = 0;
    int helpScreens = 0;
    int finalist = -1;
    int columnsFound = 0;
    FinalEnd finalEnd = FinalEnd::notReached;
    int scores[mostPlayers] = {};  // as the game ended (after any payout)
    int bankAtStart = 0;
    int bankAtEnd = 0;
    double virtualSeconds = 0;
    bool newGameChosen = false;  // T at the result screen
};

struct RandomRunReport {
    unsigned seed = 0;
    int exitStatus = -1;
    std::vector<GameFigures> games;
    // Each broken rule: "t=<virtual s> game <g> round <r>: <what>".
    std::vector<std::string> faults;
    double virtualSeconds = 0;
    long frames = 0;
    int bankAtStart = 0;
    int bankAtEnd = 0;
    bool timedOut = false;
    // How often each situation came up: turn outcomes, bonuses, loss
    // cells, payouts cut short, debts cleared, frames looked at, ...
    std::map<std::string, int> seen;
    bool ok() const { return faults.empty(); }
    // One line per game: its rounds, turns, final and money.
    std::string describe() const;
};

// Plays one run from the working folder, which must hold the game's
// "media"; the bank is the game's own (bankPath(), so ODSLONA_BANK should
// point somewhere private). The bank file as it stands is the run's
// starting bank; "nowe_slowa.txt" is started afresh. Game state, media and
// script are reset first.
RandomRunReport playRandomRun(const RandomRunOptions& options);

// The text of a bank file holding `amount`.
std::string bankFileText(int amount);
// The amount a bank file's text holds, as the game reads it.
int bankInFile(const std::string& content);
