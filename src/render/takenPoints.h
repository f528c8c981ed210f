// The final's loss cell on screen: the points the finalist has won in the
// final so far go back into the bank, one at a time, under "Zabieramy Ci te:".
#pragma once

#include "core/names.h"

// Moves missCount points from the current player's score to the bank, one
// per step with a click, redrawing only the bank and the score; returns
// with missCount 0. A step that would carry either sum past the range of an
// int is not made: the points left stay with the finalist.
void showTakenPoints(TurnMode turnMode, int turnTicks);

// Where the caption "Zabieramy Ci te:" ends (its right edge) for an amount:
// it depends on the amount's number of digits.
int takenCaptionRight(int amount);

// The rest after a step with `pointsToGo` points still to go, this step's
// included: quick through the bulk, slow for the last nine.
double takenStepRest(int pointsToGo);

// Moves one point from `from` to `to` when neither leaves the range of an
// int; false (and nothing moved) otherwise.
bool moveOnePoint(int& from, int& to);
