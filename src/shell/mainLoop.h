#pragma once

#include "core/loopState.h"
#include "render/screenPrint.h"

// The whole program: start-up checks, media, title, data, then one pass of
// the frame loop per frame until the player leaves. Returns the exit status.
int runGame();

// The run's own start, before any media: a new random sequence and a board
// without tiles under the title.
void startRun();
// Every end of a display, the display switch's and the run's: the bank
// saved, the last screen kept for the fade-out, the media destroyed.
void endDisplay(LoopState& loop);

// Sets the loop's values to their start and loads the data files.
void startLoop(LoopState& loop);
// What a pass shows between turns: the game screen and the start prompt.
void drawLoopScreen(LoopState& loop);
// The print of that screen: a pass whose print the display already shows
// draws nothing.
ScreenPrint loopScreenPrint(const LoopState& loop);
// Draws that screen into screenCopy, where the fade-out of endDisplay
// starts from: a flip need not keep the back buffer.
void keepScreenForFade(LoopState& loop);

// The loop's part of a new game chosen on the result screen: the round
// count, the current player and the turn's values back to their start.
void startNewGame(LoopState& loop);

// One pass of the frame loop, up to and including the flip (the rest after
// it is the caller's). Returns false when the game is to end.
bool loopPass(LoopState& loop);
