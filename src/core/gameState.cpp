#include "core/gameState.h"

#include <new>

GameState game;

void resetGameState() {
    game.~GameState();
    new (&game) GameState();
}

void layoutBoard() {
    for (int c = 0; c < boardColumns; ++c) {
        for (int r = 0; r < boardRows; ++r) {
            game.tileX[c * boardRows + r] = game.boardOriginX + cellSize * c;
            game.tileY[c * boardRows + r] = game.boardOriginY + cellSize * r;
        }
    }
}
