// The final's loss cell: the points the finalist has won in the final so
// far go back into the bank, one at a time, under "Zabieramy Ci te:".
#pragma once

#include "core/names.h"

// Moves `amount` points from the current player's score to the bank, one
// per step with a click, redrawing only the bank and the score. A step that
// would carry either sum past the range of an int is not made: the points
// left stay with the finalist. Returns the points moved.
int showTakenPoints(int amount, TurnMode turnMode, int turnTicks);

// The rest after a step with `pointsToGo` points still to go, this step's
// included: quick through the bulk, slow for the last nine.
double takenStepRest(int pointsToGo);
