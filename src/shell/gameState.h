// The one record of game-wide values, and the letter codes of the board.
#pragma once

#include <allegro5/allegro.h>

#include <string>

// A letter code: 0..25 are a..z, 26..34 are ą ć ę ł ń ó ś ź ż. A board cell
// holding 90 or more is empty; the game writes 99 for an empty cell or a
// used tile.
using TileCode = int;

constexpr int boardCells = 35;
constexpr int boardColumns = 7;
constexpr int boardRows = 5;
constexpr int wordSlots = 9000;
constexpr TileCode emptyCell = 99;
constexpr TileCode firstEmptyCode = 90;

struct GameState {
    int boardOriginX = 260;
    int boardOriginY = 70;
    int tileX[boardCells] = {};
    int tileY[boardCells] = {};
    TileCode boardLetters[boardCells] = {};
    int cellValues[boardCells] = {};
    int tileState[boardCells] = {};

    std::string wordBase[wordSlots];
    int wordCount = 0;
    int pictureCount = 0;
    std::string pictureFields[6];
    int usedPictures[13] = {};

    int currentPlayer = 0;
    int scores[3] = {};
    int answerBonus = 0;
    int roundNumber = 0;
    int roundStatus[14] = {};
    int missCount = 0;
    std::string labels[6] = {"gr.A", "gr.B", "gr.C", "INFO", "OPIS GRY", "WYJSCIE"};

    std::string finalWords[7];
    std::string finalLetters;
    std::string foundFinalWords[7];
    int columnFound[7] = {};
    int typedLetters[24] = {};

    int bankAmount = 0;
    int gamePhase = 0;
    int turnTimeLimit = 122;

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
// (originX + 80 c, originY + 80 r).
void layoutBoard();

// The nine Polish letters in TileCode order (26..34), as UTF-8.
extern const char* const polishLetters[9];

// TileCode of a typed character (Allegro's unichar), or -1 when the
// character is not a letter of the game. Capitals count as small letters.
TileCode tileCodeOfChar(int unichar);

// TileCode (26..34) of the small Polish letter whose two UTF-8 bytes begin
// at byte i of text, or -1 when none does.
TileCode polishLetterAt(const std::string& text, size_t i);

// UTF-8 bytes of the small letter with this TileCode.
std::string letterBytes(TileCode code);
