#include "rounds/rounds.h"

#include "core/gameState.h"
#include "core/media.h"
#include "core/promise.h"
#include "data/catalogue.h"
#include "data/extraAnswers.h"
#include "data/pictureFile.h"
#include "render/render.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const int bonusTable[15] = {5, 5, 5, 10, 10, 20, 20, 30, 30, 40, 40, 50, 75, 100, 200};

void dealInOrder() {
    // A final dealt without the words of a normal round has no letters to
    // deal; the board then stays as it is.
    const int letters = std::min<int>(boardCells, static_cast<int>(game.finalLetters.size()));
    for (int i = 0; i < letters; ++i) {
        const int code = tileCodeOfOneByte(game.finalLetters[i]);
        if (code >= 0) game.boardLetters[i] = code;
    }
}

void swapCells(int a, int b) {
    const int keep = game.boardLetters[a];
    game.boardLetters[a] = game.boardLetters[b];
    game.boardLetters[b] = keep;
}

void loadRoundPicture(int n) {
    std::string problem;
    ALLEGRO_BITMAP* picture = loadPicture(picturePath(n), &problem);
    if (!picture) {
        std::fprintf(stderr, "odslona: %s; showing a placeholder\n", problem.c_str());
        picture = makePlaceholderPicture();
    }
    if (!picture) return;  // keep the old picture rather than none
    if (media.pictureBitmap) al_destroy_bitmap(media.pictureBitmap);
    media.pictureBitmap = picture;
    ++media.pictureVersion;
}

}  // namespace

int tileCodeOfOneByte(char byte) {
    const int v = static_cast<signed char>(byte);
    if (v > 96) return v - 97;
    if (v == 96) return -1;
    return v - 39;
}

void setupRound() {
    // Every set-up of a game takes a picture not shown before in it.
    if (!promiseKept(game.roundNumber >= 0 && game.roundNumber < finalRound &&
                         game.pictureCount > game.roundNumber,
                     "setupRound", "a picture not yet shown in this game is left to deal"))
        return;
    int n = 0;
    for (;;) {
        n = std::rand() % game.pictureCount;
        game.usedPictures[game.roundNumber] = n;
        int repeats = 0;
        for (int r = 0; r < game.roundNumber; ++r) repeats += game.usedPictures[r] == n;
        if (repeats == 0) break;
    }
    loadRoundPicture(n);
    const std::string catalogue = cataloguePath();
    readCatalogueRecord(catalogue, n, game.pictureFields);
    game.extraAnswers = extraAnswersOf(extraAnswersPath(catalogue), n);
    if (game.gamePhase == phaseNormal) chooseFinalWords();

    dealInOrder();
    for (int swaps = 0; swaps < 51;) {
        const int a = std::rand() % 34;
        const int b = std::rand() % 34;
        if (a != b) {
            swapCells(a, b);
            ++swaps;
        }
    }
    std::copy(game.boardLetters, game.boardLetters + boardCells, game.unmarkedLetters);

    if (game.gamePhase == phaseFinal) {
        for (int& value : game.finalValues) value = bonusTable[std::rand() % 15];
        game.finalValues[std::rand() % 30] = 0;
        dealInOrder();
        for (int c = 0; c < boardCells; c += 5) {
            for (int swaps = 0; swaps < 34;) {
                const int a = c + std::rand() % 5;
                const int b = c + std::rand() % 5;
                if (a != b) {
                    swapCells(a, b);
                    ++swaps;
                }
            }
        }
    }
}
