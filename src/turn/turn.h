// One player's turn: its own frame loop from the Space that starts it until
// the turn has a result. In a normal round the player types a word, Enter
// judges it, an accepted word's tiles are marked and taken for points, and
// the player may then name the picture for the answer bonus.
#pragma once

#include "core/names.h"

#include <string>

// Plays one turn. The eight values belong to the main loop: the turn sets
// them at its start and leaves its outcome in them. `roundSeconds` goes on
// counting during the turn. Returns when the turn has a result; the last
// frame is not flipped.
void playTurn(int& typedCount, int& submittedLength, TurnMode& turnMode, int& missingLetter,
              int& turnTicks, int& missingPos, int& roundSeconds, std::string& typedText);

// A frame of a turn as the player types, drawn into the current target
// without a flip: the game screen, "wpisz słowo" or the answer box, the
// greyed side buttons and the first `typedCount` typed letters. The clock
// shows `roundSeconds` and sets the answer bonus from it.
void drawTurnScreen(TurnMode turnMode, int turnTicks, int& roundSeconds, int typedCount);
// The blinking cursor after the typed word, or after the answer's text.
void drawTypingCursor(TurnMode turnMode, int typedCount, const std::string& typedText, bool dark);
// The box the answer is typed in.
void drawAnswerBox();
