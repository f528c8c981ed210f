// The final's loss cell on screen: "Zabieramy Ci te:" with the amount, and
// the two figures that change while the points go to the bank.
#pragma once

#include "core/names.h"

// Renders the screen the count starts from into media.screenCopy: the
// board as it stands and the caption with `amount`. The target is the
// screen again afterwards.
void drawTakenCaption(int amount, TurnMode turnMode, int turnTicks);

// One step of the count over the screen copy: the bank showing `bank` and
// player `player`'s panel showing `score`.
void drawTakenStep(int player, int score, int bank);

// Where the caption "Zabieramy Ci te:" ends (its right edge) for an amount:
// it depends on the amount's number of digits.
int takenCaptionRight(int amount);
