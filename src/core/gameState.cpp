/*
 * Defines the single game record and helpers that use it: the answer bonus by elapsed seconds,
 * default player names, a full reset, clearing the board and placing its cells on screen.
 */
#include "core/gameState.h"

#include <new>

GameState game;

int bonusForSeconds(int s) {
    if (s >= 1 && s <= 60) return 150;
    if (s >= 61 && s <= 120) return 100;
    if (s >= 121 && s <= 180) return 50;
    return 0;
}

std::string defaultPlayerName(int player) { return std::string("gr.") + static_cast<char>('A' + player); }

void resetGameState() {
    // Rebuilding in place reruns every default member initializer.
    game.~GameState();
    new (&game) GameState();
}

void emptyBoard() {
    for (TileCode& cell : game.boardLetters) cell = emptyCell;
}

void layoutBoard() {
    for (int c = 0; c < boardColumns; ++c) {
        for (int r = 0; r < boardRows; ++r) {
            game.tileX[c * boardRows + r] = game.boardOriginX + cellSize * c;
            game.tileY[c * boardRows + r] = game.boardOriginY + cellSize * r;
        }
    }
}
