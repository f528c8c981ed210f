// The thin seam between the game and the machine.
//
// Everything that depends on real time, real input devices, the real display
// or the sound card goes through these functions. The game links the Allegro
// implementation (platformAllegro.cpp); the tests link a scripted one
// (platformScripted.cpp) with a virtual clock, scripted input, a memory
// bitmap as the screen and a record of the sounds played. Drawing itself is
// done with plain Allegro calls on whatever bitmap is the target.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include <bitset>
#include <string>

namespace platform {

// Library start-up that both implementations need before any bitmap or font
// work (al_init and the image, font and TTF add-ons). Safe to call again.
bool startLibrary();

// Clock and rests. now() is the game's clock: it stands still while it is
// paused (pauseClock(true)) and goes on from there when let go, so every
// clock the game keeps from it stops and resumes at once. rest() takes
// real time, paused or not.
double now();
void rest(double seconds);
void pauseClock(bool paused);
bool clockPaused();

// The seed of the game's random choices: the time of day on the machine,
// a value the test chose on the scripted platform.
unsigned randomSeed();

// Display. mode 0 = window, 1 = full screen (a desktop-sized window that
// shows the 1024 x 768 screen scaled and centred). Returns false when that
// display cannot be had.
bool openDisplay(int mode);
void closeDisplay();
ALLEGRO_DISPLAY* display();
// Whether the open display is the full screen (false for a window, or when
// none is open).
bool fullScreen();
// The bitmap that stands for the 1024 x 768 screen: the display's back
// buffer, or the scripted platform's memory bitmap.
ALLEGRO_BITMAP* backBuffer();
// Makes the screen the drawing target again, with the transform that maps
// the 1024 x 768 game screen onto it.
void targetScreen();
void flip();
// Whether the display still shows the last frame flipped, so that a frame
// that would look the same need not be drawn again. False after the display
// was opened or uncovered, and wherever the machine cannot tell.
bool screenShowsLastFrame();
// Frames flipped since the start of the run.
unsigned long flipsDone();

// Input.
bool startInput();
// Which keys are down. A key counts as down when it is held at the
// snapshot or went down at any moment since the previous snapshot, so that
// a tap shorter than a frame is never lost; a held key stays down.
struct KeyboardSnapshot {
    std::bitset<ALLEGRO_KEY_MAX> down;
    bool keyDown(int keycode) const {
        return keycode > 0 && keycode < ALLEGRO_KEY_MAX && down.test(static_cast<size_t>(keycode));
    }
};
// Takes a new keyboard snapshot, which keyDown then reads until the next.
// A close request of the window reads as Escape held down, so every screen
// that ends on Escape also ends on the close button.
void takeKeyboardSnapshot();
const KeyboardSnapshot& keyboard();
inline bool keyDown(int keycode) { return keyboard().keyDown(keycode); }
// Mouse snapshot in 1024 x 768 screen coordinates.
void mouseSnapshot(ALLEGRO_MOUSE_STATE* state);
void setMousePosition(int x, int y);

// The turn's keyboard event queue: opened at the start of a turn, it sees
// only the key events that come after it was opened.
void openKeyQueue();
bool nextKeyEvent(ALLEGRO_EVENT* event);
void closeKeyQueue();

// Sound. startAudio returns false when there is no sound device; the game
// then runs silently. loadSample returns nullptr when the file is missing or
// undecodable, or when there is no audio at all.
bool startAudio(int reservedSamples);
ALLEGRO_SAMPLE* loadSample(const std::string& path);
void playSample(ALLEGRO_SAMPLE* sample, int index, float gain, float pan, float speed,
                ALLEGRO_PLAYMODE mode);
void stopSamples();
// Sound off or on as a whole, what plays (the looped music too) and what
// comes after; the samples go on playing unheard, so the music is there
// again when the sound comes back. Kept when the audio starts later.
void muteSound(bool muted);
bool soundMuted();
void destroySample(ALLEGRO_SAMPLE* sample);

// A fatal start-up problem: printed to standard error and, unless
// ODSLONA_NO_DIALOG is set, shown in a native message box.
void reportFatal(const std::string& message);

}  // namespace platform
