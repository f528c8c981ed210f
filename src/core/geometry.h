// Where things lie on the 1024 x 768 game screen, and the board's shape.
#pragma once

#include <vector>

constexpr int boardColumns = 7;
constexpr int boardRows = 5;
constexpr int boardCells = boardColumns * boardRows;
constexpr int cellSize = 80;  // pixels, square

// The board's top-left corner; the round's picture lies exactly under the
// grid, 560 x 400.
constexpr int boardLeft = 260;
constexpr int boardTop = 70;
constexpr int pictureWidth = boardColumns * cellSize;
constexpr int pictureHeight = boardRows * cellSize;

// Twelve rounds and the final each show another picture.
constexpr int normalRounds = 12;
constexpr int finalRound = normalRounds + 1;
constexpr int minPictures = finalRound;

// The three side buttons on the right: 1 "INFO", 2 "OPIS GRY", 3 "WYJSCIE".
// Each is drawn 140 x 40; its hit area leaves out the drawn button's first
// column and first row.
constexpr int sideButtonCount = 3;
struct ScreenRect {
    int x, y, w, h;
    constexpr bool contains(int px, int py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};
// The parts of `area` that none of `holes` covers, as rectangles that do not
// overlap: so that a veil over the area, except where it is lifted again,
// touches each pixel once.
std::vector<ScreenRect> rectsAround(const ScreenRect& area, const std::vector<ScreenRect>& holes);

constexpr const char* sideButtonCaptions[sideButtonCount] = {"INFO", "OPIS GRY", "WYJSCIE"};
constexpr const char* sideButtonCaption(int k) { return sideButtonCaptions[k - 1]; }

constexpr ScreenRect sideButtonDrawn(int k) { return {860, 395 + 50 * (k - 1), 140, 40}; }
constexpr ScreenRect sideButtonHit(int k) { return {861, 396 + 50 * (k - 1), 139, 39}; }

// The widest texts from the catalogue that fit, in pixels of the bold
// 28-pixel font: the caption in the left panel (centred at x 122) and the
// clue or answer in the strip above the board (centred at x 530).
constexpr int captionMaxWidth = 206;
constexpr int clueMaxWidth = 528;

// The typing strip under the board. Typed letters stand as small glyphs
// (lettersSheet row y 80, 52 pixels per TileCode), 42 pixels apart; the
// answer box covers the strip while the picture is named; the turn's
// messages stand on one line above it.
constexpr int smallGlyphWidth = 52;
constexpr int smallGlyphSheetY = 80;
constexpr int typedLetterX(int i) { return boardLeft + 42 * i; }
constexpr int typedLetterY = 545;
constexpr ScreenRect answerBox = {250, 551, 582, 50};
constexpr int answerTextX = boardLeft;
constexpr int answerTextY = 550;
constexpr int messageY = 484;
// The answer bonus on offer, right-aligned under the bank.
constexpr int bonusFigureX = 215;
constexpr int bonusFigureY = 245;
