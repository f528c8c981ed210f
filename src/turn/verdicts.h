// What the main loop shows after a turn, in every pass until the next one:
// the submitted word with its missing letter marked and the message that
// says why the turn ended; and the closing of a round after the fourth miss.
#pragma once

#include "core/loopState.h"

#include <string>

// Which verdicts a pass shows, chosen from the outcome values the last turn
// left in the loop, and from the misses and the round's answer.
struct Verdicts {
    bool typedWord = false;      // the submitted word's letters
    bool wordNotFound = false;   // "Nie znam tego słowa"
    bool missingLetter = false;  // "brakuje litery" and the letter
    bool timeUp = false;         // "Koniec czasu"
    bool closeRound = false;     // "Runda bez odpowiedzi": one more cell emptied
    bool answerVerdict = false;  // "Złe hasło" or "Nie podano hasła"
};
Verdicts chooseVerdicts(const LoopState& loop);

// Draws the chosen verdicts in their order; the round's closing empties one
// cell a pass, and after its first pass the word is no longer shown.
void showVerdicts(LoopState& loop);
// The same verdicts drawn again as they stand, without a step of the
// round's closing (the frame under the pause).
void drawVerdicts(const LoopState& loop);

// The verdicts one by one. Each draws into the current target, no flip.
// `count` letters of the typed word, with a mark behind letter `markPos`
// (noPosition: none).
void drawTypedWord(int count, int markPos);
void drawWordNotFound();
// `missing` is 1 + the letter's TileCode.
void drawMissingLetter(int missing);
void drawTimeUp();
// "Runda bez odpowiedzi" while the round closes (closeRoundStep empties
// its cells).
void drawRoundClosing();
void drawAnswerVerdict(std::string answer);
