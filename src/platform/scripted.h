// Control of the scripted platform that the tests link instead of the real
// machine: a virtual clock that rests advance at once, key presses, typed
// characters and mouse moves at given virtual times, a 1024 x 768 memory
// bitmap as the screen, and a record of every sound played. Every flip
// fills the screen with magenta afterwards, as a display that does not keep
// its back buffer would, so that a frame not drawn whole shows in a test.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include <functional>
#include <string>
#include <vector>

namespace scripted {

struct PlayedSound {
    int index;
    float gain;
    float pan;
    float speed;
    ALLEGRO_PLAYMODE mode;
    double at;
    // Played while the sound was off (platform::muteSound).
    bool muted;
};

// Forgets every script, sound and frame and starts the clock again at 0.
void reset();

// The virtual clock, in seconds.
double clock();
// Number of flips so far.
long frameCount();

// A key held down over [at, at + duration). Its key-down and key-up events
// reach an open key queue; `unichar` (if not 0) arrives as a character event
// at the moment of the press.
void pressKey(int keycode, double at, double duration = 0.05, int unichar = 0);
// A typed character: a press of a spare key that delivers `unichar`.
void typeChar(int unichar, double at, double duration = 0.05);
// Types a UTF-8 text, one character every `gap` seconds from `at` on.
// Returns the time after the last character.
double typeText(const std::string& utf8, double at, double gap = 0.3);

// The pointer at (x, y) with `buttons` held, from `at` on (until the next
// mouse step).
void mouseAt(int x, int y, int buttons, double at);

// The display's close button, pressed at `at`.
void requestClose(double at);

// Until the clock reaches `at`, drawing goes to a 1 x 1 stand-in for the
// screen, so that a test fast-forwards through what it does not look at.
// Flips of blind frames leave the screen as it was, and while the stretch
// lasts the display says it still shows the last frame flipped
// (platform::screenShowsLastFrame), so a loop that skips unchanged frames
// skips them here too. The first frame after the stretch is drawn in full.
void drawBlindUntil(double at);

// The virtual time every flip takes (0.0001 s unless set): a slow display,
// such as a very large one drawn in software.
void flipCost(double seconds);

// How many times the game opened and closed its key queue: a turn opens it
// when it begins and closes it when it returns.
int keyQueuesOpened();
int keyQueuesClosed();
// Called when the game opens its key queue (a turn begins), with the clock
// at that moment, so that a test can script the turn's keys from then on.
// Keys scripted in the hook for later moments reach the queue.
void onKeyQueueOpen(std::function<void(double at)> hook);

// Called at every rest the game takes, before the clock moves on, with the
// clock then. Every frame of every screen ends in a rest, so a test can
// follow the game frame by frame and script what comes next.
void onRest(std::function<void(double at)> hook);

// Called after every flip, with the screen bitmap; a test may look at it.
void onFlip(std::function<void(ALLEGRO_BITMAP* screen, long frame, double at)> hook);

// A safety net: when the clock passes `seconds`, Escape is held down from
// then on, so that a game that waits for ever still comes to an end.
// timedOut() tells whether that happened.
void limitTime(double seconds);
bool timedOut();

// Whether loadSample really decodes the file (needs an audio install
// attempt); by default no sample is loaded and the game is silent.
void decodeSamples(bool on);

// Whether the scripted display says it still shows the last frame flipped
// (platform::screenShowsLastFrame). Off by default: the game then draws and
// flips every frame that is looked at, as on a display that cannot tell.
void showLastFrame(bool on);

// Display mode of the last openDisplay, and how many displays were opened.
int displayMode();
int displaysOpened();
ALLEGRO_BITMAP* screen();
// The pointer position last set by the game (setMousePosition).
int warpedMouseX();
int warpedMouseY();

// The seed every start of the media gives the random generator (1 unless
// set), so that a whole game deals the same rounds each time.
void seedRandom(unsigned seed);
// Makes every request for a full-screen display fail, as on a desktop that
// has none to give.
void refuseFullScreen(bool on);
// Whether every display after the first is refused, full screen and window
// alike (the switch to full screen then finds no display at all).
void refuseDisplaysAfterTheFirst(bool on);

const std::vector<PlayedSound>& sounds();
int stopCount();
// Fatal messages reported (instead of a dialog).
const std::vector<std::string>& fatalMessages();

}  // namespace scripted
