// Helpers for tests that play the game on the scripted platform.
#pragma once

#include "core/geometry.h"
#include "core/loopState.h"

#include <allegro5/allegro.h>

#include <functional>
#include <string>
#include <vector>

// Fresh game state, empty media record and a fresh script (clock at 0),
// with a safety limit on virtual time.
void freshGame(double timeLimit = 600.0);

// Starts the media in a window without the title or the loop, as after
// start-up: the data loaded and the board laid out.
void startMediaForTest();

// The colour of one screen pixel, as 0..255 components.
struct Rgb {
    int r, g, b;
};
Rgb pixel(ALLEGRO_BITMAP* bitmap, int x, int y);
Rgb screenPixel(int x, int y);
bool closeTo(const Rgb& c, const int expected[3], int tolerance = 12);
bool closeTo(const Rgb& c, const Rgb& expected, int tolerance = 12);
std::string describe(const Rgb& c);

// Deals `letters` (small letters, Polish ones included) onto the board cell
// by cell, unmarked; cells past the letters stay empty.
void dealBoard(const std::string& letters);

// The pointer on the middle of side button k's hit area at `at`, with
// `buttons` held (0 for none, 1 for the left button).
void pointerOnButton(SideButton k, int buttons, double at);

// The players' scores in their order, and setting them all from such a
// list (game.playerCount values).
std::vector<int> playerScores();
void setPlayerScores(const std::vector<int>& scores);

// TileCodes of a word of small letters, Polish ones included ("żuk" gives
// 34, 20, 10).
std::vector<int> tileCodes(const std::string& utf8);

// The main loop on the scripted platform, one pass at a time, for tests
// that act on what the game does (a turn begins, a turn returns, the start
// prompt waits) rather than on remembered times. The media must be up
// (startMediaForTest); the title is not shown.
class LoopDriver {
public:
    // The loop's values at their start, the data loaded.
    LoopDriver();
    ~LoopDriver();
    LoopDriver(const LoopDriver&) = delete;
    LoopDriver& operator=(const LoopDriver&) = delete;

    // The loop's own values, as the last pass left them.
    LoopState loop;
    // The loop has ended (Escape, quit, the exit button).
    bool ended = false;

    // One pass and the rest after it. False once the loop has ended.
    bool pass();
    // Passes until `done` holds after one of them. False when the loop ended
    // or `seconds` of virtual time went by first.
    bool runUntil(const std::function<bool()>& done, double seconds = 120);
    // Presses Space and runs until the turn it starts has returned (with
    // the rest of that pass: the verdict is drawn and flipped). `script` is
    // called when the turn begins, with the clock then, to schedule the
    // turn's keys. A Space at the start prompt deals a round first. False
    // when no turn began and returned within `seconds`.
    bool playTurn(const std::function<void(double start)>& script, double seconds = 120);
    // Runs until the start prompt waits for Space (no round in play).
    bool untilStartPrompt(double seconds = 120);
};
