/*
 * Holds the single game record and converts between typed characters, UTF-8 bytes and board letter
 * codes.
 */
#include "shell/gameState.h"

#include <new>

GameState game;

void resetGameState() {
    // Destroying and rebuilding in place keeps game at the same address, so references to it stay
    // valid.
    game.~GameState();
    new (&game) GameState();
}

void layoutBoard() {
    for (int c = 0; c < boardColumns; ++c) {
        for (int r = 0; r < boardRows; ++r) {
            // Cells run down each column: cell 7 is column 1, row 2, at origin + (80, 160).
            game.tileX[c * boardRows + r] = game.boardOriginX + 80 * c;
            game.tileY[c * boardRows + r] = game.boardOriginY + 80 * r;
        }
    }
}

const char* const polishLetters[9] = {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż"};

TileCode tileCodeOfChar(int c) {
    if (c >= 'A' && c <= 'Z') c += 32;
    if (c >= 'a' && c <= 'z') return c - 'a';
    // Capital and small code points of ą ć ę ł ń ó ś ź ż.
    static const int capitals[9] = {260, 262, 280, 321, 323, 211, 346, 377, 379};
    static const int smalls[9] = {261, 263, 281, 322, 324, 243, 347, 378, 380};
    for (int i = 0; i < 9; ++i) {
        if (c == capitals[i] || c == smalls[i]) return 26 + i;
    }
    return -1;
}

TileCode polishLetterAt(const std::string& text, size_t i) {
    if (i + 1 >= text.size()) return -1;
    for (int p = 0; p < 9; ++p) {
        if (text.compare(i, 2, polishLetters[p]) == 0) return 26 + p;
    }
    return -1;
}

std::string letterBytes(TileCode code) {
    if (code >= 0 && code < 26) return std::string(1, static_cast<char>('a' + code));
    if (code >= 26 && code < 35) return polishLetters[code - 26];
    // Codes outside 0..34, including the empty codes 90 and up, give an empty string.
    return std::string();
}
