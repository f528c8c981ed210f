// The one record of game-wide values. There is exactly one, `game`, alive
// for the whole run and reached directly by every part of the game, on the
// program's one thread.
#pragma once

#include "core/geometry.h"
#include "core/letters.h"
#include "core/names.h"

#include <string>
#include <vector>

// The word table: slot 0 stays empty, the words stand from slot 1 on, and
// the slot after the last word takes the final empty read.
constexpr int wordSlots = 9000;

struct GameState {
    // The board's top-left corner in screen pixels (constant).
    int boardOriginX = boardLeft;
    int boardOriginY = boardTop;
    // Top-left corner of each cell on screen; cell = column * 5 + row.
    // Filled once by layoutBoard.
    int tileX[boardCells] = {};
    int tileY[boardCells] = {};
    // The TileCode on each cell, 90 or more when the cell is empty. Dealt by
    // setupRound; a turn empties the cells of taken tiles; a round closed
    // without an answer and a new game empty them all.
    TileCode boardLetters[boardCells] = {};
    // Normal rounds: a copy of the dealt board from which a turn strikes the
    // tiles it marks (99 = marked). Final: the points hidden under each cell,
    // 0 for the loss cell. Written by setupRound and the turn.
    int cellValues[boardCells] = {};
    // The face each tile shows: 0 plain, 1 marked (a tile of the accepted
    // word, or a turned letter of the final). Written by the turn and by a
    // new game.
    int tileState[boardCells] = {};

    // The word base, UTF-8 as stored, from slot 1 on (loadData).
    std::string wordBase[wordSlots];
    // The last slot read: the number of words plus one (loadData). The
    // slots in use, looked up and drawn, are 0 .. wordCount - 1.
    int wordCount = 0;
    // The number of words in the base: the slots in use that hold a word.
    // The figure "Słów w bazie" shows (loadData).
    int baseWords = 0;
    // Number of records in the picture catalogue (loadData).
    int pictureCount = 0;
    // The round's picture record: 0 unused, 1 caption, 2 clue, 3 answer as
    // shown, 4 and 5 the accepted typed forms. Read by setupRound; a round
    // closed without an answer copies 3 into 2; a new game empties 1..4.
    std::string pictureFields[6];
    // Further answers the round's record accepts, each as written and
    // without its Polish letters (the catalogue's "hasla.txt"). Read by
    // setupRound with the record; a new game empties them.
    std::vector<std::string> extraAnswers;
    // The record number chosen for each set-up of a game, by round number
    // before the deal (0..11 the normal rounds, 12 the final). setupRound.
    int usedPictures[finalRound] = {};

    // Whose turn it is: 0 "gr.A", 1 "gr.B", 2 "gr.C". A turn that passes
    // play on adds 1 and the main loop wraps 3 to 0; startRound sets the
    // finalist.
    int currentPlayer = 0;
    // Points (= zł) of each player. Turns, the final and its result change
    // them; a new game sets them to 0.
    int scores[3] = {};
    // The answer bonus now on offer (150, 100, 50 or 0), set by drawClock
    // from the round's seconds; paid out and zeroed by a right answer.
    int answerBonus = 0;
    // The round in play: 1..12 normal, 13 the final, 0 before the first.
    // Raised by startRound, zeroed by a new game.
    int roundNumber = 0;
    // The mark of each round by round number (index 0 unused, 13 the final).
    RoundMark roundStatus[finalRound + 1] = {};
    // Normal rounds: turns in a row without a correct word (the round closes
    // when it passes 3). Final: the points the loss cell is taking, on their
    // way to the bank. Zeroed by startRound and a new game.
    int missCount = 0;
    // The players' names (0..2) and the side buttons' captions (3..5).
    std::string labels[6] = {"gr.A", "gr.B", "gr.C", "INFO", "OPIS GRY", "WYJSCIE"};

    // The seven five-letter words of the board, UTF-8 as in the base; the
    // final plays those of round twelve (chooseFinalWords).
    std::string finalWords[boardColumns];
    // Their 35 letters in one-byte form, word after word (chooseFinalWords).
    std::string finalLetters;
    // The word the finalist found for each column, and 1 once found (the
    // final's turn; emptied by a new game).
    std::string foundFinalWords[boardColumns];
    int columnFound[boardColumns] = {};
    // TileCodes of the letters typed in the current word, from entry 0.
    TileCode typedLetters[24] = {};

    // Money in the bank, zł; read at start-up, moved by the final and its
    // result, written at every teardown and after a final.
    int bankAmount = 0;
    // False when the bank file exists but could not be read, or is corrupt:
    // the file is then kept as it is and the bank is not saved in this run.
    // Set by loadData, read at every teardown.
    bool bankFileWritable = true;
    // Where the game stands: the normal rounds, the final, its end, or the
    // result's choice. startRound sets the final, the final's turn its end,
    // the result screen the choice, and the main loop's new game brings it
    // back to the normal rounds.
    GamePhase gamePhase = phaseNormal;
    // turnTicks at which a turn is over (constant).
    int turnTimeLimit = 122;

    // The pointer as last polled (pollMouse): screen pixels, the button
    // bits (any value above 0 counts as pressed), and the side button under
    // it (0 none, 1..3).
    int mouseX = 0;
    int mouseY = 0;
    int mouseButtons = 0;
    int hoveredButton = 0;
};

extern GameState game;

// Brings every field back to its value at program start (tests play many
// games in one process).
void resetGameState();

// Fills tileX and tileY from the board origin: cell c * 5 + r lies at
// (originX + cellSize c, originY + cellSize r).
void layoutBoard();

