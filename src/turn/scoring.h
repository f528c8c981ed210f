// How turns change the game: the scores, the bank, the answer bonus, whose
// turn it is and the round's outcome. No screen is needed; the turn's
// screens call these and then draw what they left.
#pragma once

// The next player round the table has the turn.
void passTurn();
// A turn without a correct word (not in the base, a letter missing, time
// up): one more miss in a row, and the next player's turn.
void missTurn();
// A turn that began with three letters or fewer on the board: no word can be
// made, and the round closes as after the last miss.
void closeRoundForEmptyBoard();
// An accepted word's tiles are all taken: the misses in a row start again.
void wordTaken();

// One marked tile of the accepted word goes: its cell empties and the
// current player scores a point. The cell, or -1 when no marked tile is
// left.
int takeMarkedTile();

// The bonus on offer after `roundSeconds` of a normal round (the final
// offers none and leaves it alone).
void offerAnswerBonus(int roundSeconds);
// The right answer wins the round.
void winRound();
// Step `step` of the bonus's count: a point for the current player, and the
// cell of that number empties while there are cells.
void payBonusPoint(int step);
// The bonus is counted out: none is on offer any more.
void bonusPaid();

// The unanswered round closes one cell per step: the answer takes the
// clue's place, the round's mark says it went unanswered, and cell
// `cellIndex` empties. The index moves on and `rest` is 0.05 s; after the
// last cell the index is back at 0, the rest 0 and the round is over
// (`roundActive` 0).
void closeRoundStep(int& cellIndex, float& rest, int& roundActive);

// The final's cell `cell` is scored: its points go to the current player
// and to `gained`, what the final has won since it began or since the loss
// cell. True for the loss cell, whose points are yet to be taken.
bool scoreFinalCell(int cell, int& gained);
// One point of the current player's score goes to the bank: false (and
// nothing moved) when the bank holds bankLimit already, when the score
// would leave the range of an int, or when there is no current player.
bool takeOnePointToBank();

// Moves one point from `from` to `to` when neither leaves the range of an
// int; false (and nothing moved) otherwise.
bool moveOnePoint(int& from, int& to);
