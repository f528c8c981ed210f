/*
 * Changes the shared game state as a turn unfolds: whose turn it is, misses in a row, scores, the
 * bank and the answer bonus. None of these functions draw, so the turn calls them and then draws
 * the state they leave.
 */
#include "turn/scoring.h"

#include "core/gameState.h"

#include <climits>

// Wraps round the table: with three players, player 2 passes to player 0.
void passTurn() { game.currentPlayer = (game.currentPlayer + 1) % game.playerCount; }

void missTurn() {
    ++game.missCount;
    passTurn();
}

void closeRoundForEmptyBoard() { game.missCount = missesClosingRound; }

void wordTaken() { game.missCount = 0; }

int takeMarkedTile() {
    for (int i = 0; i < boardCells; ++i) {
        // Codes from firstEmptyCode up are empty cells, so a marked cell already emptied is
        // skipped; the lowest marked cell goes first.
        if (game.tileState[i] == 1 && game.boardLetters[i] < firstEmptyCode) {
            game.tileState[i] = 0;
            game.boardLetters[i] = emptyCell;
            ++game.players[game.currentPlayer].score;
            return i;
        }
    }
    return -1;
}

void offerAnswerBonus(int roundSeconds) {
    if (game.gamePhase == phaseFinal) return;
    game.answerBonus = bonusForSeconds(roundSeconds);
}

void winRound() { game.roundStatus[game.roundNumber] = markAnswered; }

void payBonusPoint(int step) {
    // A step past the last cell still pays its point; only the emptying stops.
    if (step >= 0 && step < boardCells && game.boardLetters[step] < firstEmptyCode)
        game.boardLetters[step] = emptyCell;
    ++game.players[game.currentPlayer].score;
}

void bonusPaid() { game.answerBonus = 0; }

void closeRoundStep(int& cellIndex, float& rest, int& roundActive) {
    game.pictureFields[2] = game.pictureFields[3];
    game.roundStatus[game.roundNumber] = markUnanswered;
    // An out-of-range index restarts the closing at cell 0.
    if (cellIndex < 0 || cellIndex >= boardCells) cellIndex = 0;
    game.boardLetters[cellIndex] = emptyCell;
    ++cellIndex;
    rest = 0.05f;
    if (cellIndex > boardCells - 1) {
        cellIndex = 0;
        rest = 0.0f;
        roundActive = 0;
    }
}

bool scoreFinalCell(int cell, int& gained) {
    const int value = game.finalValues[cell];
    if (value > 0) {
        gained += value;
        game.players[game.currentPlayer].score += value;
    }
    // Only a value of 0 is the loss cell; a negative value scores nothing and takes nothing.
    return value == 0;
}

bool takeOnePointToBank() {
    const int p = game.currentPlayer;
    if (p < 0 || p >= game.playerCount) return false;
    return moveOnePoint(game.players[p].score, game.bankAmount);
}

bool moveOnePoint(int& from, int& to) {
    // Both limits are checked before either side changes, so a refused move leaves both sums as
    // they were.
    if (from == INT_MIN || to == INT_MAX) return false;
    --from;
    ++to;
    return true;
}
