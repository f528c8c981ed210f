// The final, played as one long turn of the finalist: a word of the base
// whose five letters are exactly those of a column is found for it, the
// column's letters turn one by one, and the values under its cells are
// scored; the loss cell sends what the final has won so far to the bank.
#pragma once

#include "core/geometry.h"
#include "core/letters.h"
#include "core/names.h"

#include <functional>
#include <string>

// The column a typed word fits: the first column, from the left, that holds
// exactly the word's five letters in any order. Each letter, in typed
// order, takes the first cell of the column (from the top) that holds it
// and is not taken yet. A word of any other length fits no column, and
// neither does a column already found (its cells are empty).
struct ColumnFit {
    int column = -1;    // -1: no column fits
    int cells[5] = {};  // the cell each typed letter turns, in typed order
};
ColumnFit fitColumn(const TileCode board[boardCells], const TileCode* letters, int count);

// The final's working state, for the length of its turn.
struct FinalTurn {
    int finalColumn = 0;       // the column being turned and scored
    int finalStep = 0;         // the letter turned or the cell scored next, 0..4
    int finalGained = 0;       // won since the final began, or since the loss
    int finalLost = 0;         // what the loss cell took to the bank
    int matchedCells[5] = {};  // the cells of the column, in typed order
    // Why the last Enter took no word ("Za krótkie słowo", "Nie znam tego
    // słowa", "Nie pasuje do żadnej kolumny"), for the turn to show; null
    // when it did or once shown.
    const char* notice = nullptr;
};

// What the final's steps of one frame read and change of the turn around
// them.
struct FinalFrame {
    int c;  // the frame's character
    int& typedCount;
    TurnMode& turnMode;
    int turnTicks;
    std::string& typedText;
    double& turnRest;
    // This frame is drawn and flipped; the turn has drawn its screen.
    bool drawn;
    // Draws the turn's screen anew, as at the start of the frame.
    std::function<void()> redrawScreen;
};

// The final's steps of one frame of the turn: the pointer, Enter with the
// word's lookup and the column it fits, one letter turned or one cell
// scored, and the two running figures. True when the final ends in this
// frame: all seven columns found (phaseFinalWon), or "WYJSCIE" clicked.
bool playFinalFrame(FinalTurn& final, FinalFrame& frame);

// The final's two running figures in the typing strip: what the loss cell
// took, and what the final has won since.
void drawFinalFigures(const FinalTurn& final);

// Whether every column of the final has been found.
bool allColumnsFound();
