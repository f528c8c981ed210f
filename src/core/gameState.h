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

// How many players may sit at the keyboard, and how many do unless the
// command line says otherwise. Every rule that goes round the table counts
// to game.playerCount.
constexpr int fewestPlayers = 2;
constexpr int mostPlayers = 4;
constexpr int defaultPlayers = 3;

// The turn clock's tick in a normal round, seconds: turnTimeLimit of them
// make the turn (about 19.5 s). A longer turn (--turn-time) lengthens the
// tick, so the bar under "Czas na słowo" fills at the matching pace.
constexpr double defaultTurnTick = 0.16;
constexpr double longestTurnSeconds = 60.0;

// One player: the name on the panel and the points (= zł) won so far.
struct Player {
    std::string name;
    // Turns, the final and its result change it; a new game sets it to 0.
    int score = 0;
};

// The most letters a typed word keeps (the byte limit lets fewer through).
constexpr int maxTypedLetters = 24;

// A round closes unanswered at this many turns in a row without a correct
// word; the panel shows the misses before that.
constexpr int missesClosingRound = 4;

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
    // tiles it marks (99 = marked), so that a letter typed twice marks two
    // tiles. Written by setupRound and the turn.
    TileCode unmarkedLetters[boardCells] = {};
    // The final: the points hidden under each cell, 0 for the loss cell.
    // Dealt by setupRound for the final.
    int finalValues[boardCells] = {};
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

    // Whose turn it is, 0 .. playerCount - 1. A turn that passes play on
    // moves it round the table (passTurn); startRound sets the finalist.
    int currentPlayer = 0;
    // The players in play (fewestPlayers .. mostPlayers), set at start-up
    // from the command line; the entries after them are unused.
    int playerCount = defaultPlayers;
    Player players[mostPlayers] = {{"gr.A"}, {"gr.B"}, {"gr.C"}, {"gr.D"}};
    // The answer bonus now on offer (150, 100, 50 or 0), set from the
    // round's seconds by offerAnswerBonus; paid out and zeroed by a right
    // answer.
    int answerBonus = 0;
    // The round in play: 1..12 normal, 13 the final, 0 before the first.
    // Raised by startRound, zeroed by a new game.
    int roundNumber = 0;
    // The mark of each round by round number (index 0 unused, 13 the final).
    RoundMark roundStatus[finalRound + 1] = {};
    // Turns in a row without a correct word in a normal round (the round
    // closes at missesClosingRound). Zeroed by startRound and a new game.
    int missCount = 0;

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
    TileCode typedLetters[maxTypedLetters] = {};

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
    // Seconds a tick of a normal round's turn clock lasts (set at start-up).
    double turnTick = defaultTurnTick;

    // The pointer as last polled (pollMouse): screen pixels, the button
    // bits (any value above 0 counts as pressed), and the side button under
    // it (0 none, 1..3).
    int mouseX = 0;
    int mouseY = 0;
    int mouseButtons = 0;
    int hoveredButton = 0;
};

extern GameState game;

// The answer bonus on offer after `seconds` of a round: 150 in the first
// minute, 100 in the second, 50 in the third, then none.
int bonusForSeconds(int seconds);

// The name a player has unless the command line names the players: "gr.A",
// "gr.B", ... by place at the table.
std::string defaultPlayerName(int player);

// Brings every field back to its value at program start (tests play many
// games in one process).
void resetGameState();

// Takes every tile off the board: the board of the title and of a new game.
void emptyBoard();

// Fills tileX and tileY from the board origin: cell c * 5 + r lies at
// (originX + cellSize c, originY + cellSize r).
void layoutBoard();

