// The keys that work in every phase and never type a letter: F2 and Pause
// pause the game, F3 switches the sound off and on.
#pragma once

#include <functional>

// Reads the keyboard snapshot just taken: F3 pressed since the last look
// switches the sound; F2 or Pause pressed since the last look asks for a
// pause, which the frame takes before its flip (holdPauseBeforeFlip). A key
// held down counts once.
void readControlKeys();
// Only the sound key, for screens that have no clock to stop.
void readSoundKey();
// A pause was asked and not yet taken: the frame is to be drawn whole.
bool pauseAsked();

// When a pause was asked: the game's clock stands still and "PAUZA" shows
// over the frame `drawStill` draws (the frame about to be flipped), until
// F2 or Pause is pressed again, or Escape (which the caller then sees in
// the keyboard snapshot). F3 works meanwhile. Keys typed in the pause are
// dropped from the turn's queue. On return the back buffer holds the frame
// again, for the caller's flip, and the clock goes on where it stood.
// Returns whether the game paused.
bool holdPauseBeforeFlip(const std::function<void()>& drawStill);

// Forgets keys seen before (a new run of the loop).
void forgetControlKeys();

// The small mark that shows the sound is off, drawn by the game screen.
void drawMuteMark();
