// One player's turn: its own frame loop from the Space that starts it until
// the turn has a result. In a normal round the player types a word, Enter
// judges it, an accepted word's tiles are marked and taken for points, and
// the player may then name the picture for the answer bonus.
#pragma once

#include "core/loopState.h"
#include "core/names.h"

#include <string>

// Plays one turn. The turn's values of the main loop's record (the typed
// word, the mode, the clocks, the missing letter) are set at its start and
// hold its outcome afterwards; the round's seconds go on counting during
// the turn. Returns when the turn has a result; the last frame is not
// flipped.
void playTurn(LoopState& loop);

// A frame of a turn as the player types, drawn into the current target
// without a flip: the game screen, "wpisz słowo" (or the `notice` in its
// place: why Enter took no word) or the answer box, the greyed side buttons
// and the first `typedCount` typed letters. The clock shows `roundSeconds`.
void drawTurnScreen(TurnMode turnMode, int turnTicks, int roundSeconds, int typedCount,
                    const char* notice = nullptr);
// The blinking cursor after the typed word, or after the answer's text.
void drawTypingCursor(TurnMode turnMode, int typedCount, const std::string& typedText, bool dark);
// The box the answer is typed in.
void drawAnswerBox();
