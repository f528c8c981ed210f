#include "rounds/rounds.h"

#include "platform/platform.h"
#include "render/render.h"
#include "shell/gameState.h"
#include "shell/media.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The screen as the main loop last drew it between turns. The back buffer
// does not keep its content across a flip everywhere, so the animations
// below start from a fresh copy of it.
void redrawGameScreen() {
    int noSeconds = 0;
    drawBoard(0, 0);
    if (game.gamePhase == 0) drawClock(noSeconds);
    drawTiles();
}

void announceFinalist() {
    game.currentPlayer = chooseFinalist();
    const std::string announcement = finalistAnnouncement(game.currentPlayer);
    // Each frame is drawn whole, with every layer laid so far, so the
    // animation does not depend on what a flip leaves in the back buffer.
    for (int f = 0; f < 30; ++f) {
        redrawGameScreen();
        for (int layer = 0; layer <= f; ++layer)
            al_draw_tinted_scaled_bitmap(media.backgroundBitmap,
                                         al_map_rgba(90, 90, 90, 90 + layer), 20, 50, 5, 5, 22,
                                         288, 195, 120, 0);
        al_draw_scaled_bitmap(media.elementsSheet, 60, 80, 5, 5, game.boardOriginX, 280 - f, 560,
                              2 * f, 0);
        if (f == 29)
            al_draw_text(media.fontBold28, al_map_rgb(120, 220, 220), 530, 265,
                         ALLEGRO_ALIGN_CENTRE, announcement.c_str());
        if (f < 29) {
            platform::flip();
            platform::rest(0.02);
        }
    }
    platform::flip();
    platform::rest(2.1);
    // The fade starts from the announced screen with the band over the text.
    ALLEGRO_BITMAP* before = media.screenCopy;
    al_set_target_bitmap(before);
    redrawGameScreen();
    for (int layer = 0; layer < 30; ++layer)
        al_draw_tinted_scaled_bitmap(media.backgroundBitmap, al_map_rgba(90, 90, 90, 90 + layer), 20,
                                     50, 5, 5, 22, 288, 195, 120, 0);
    al_draw_scaled_bitmap(media.elementsSheet, 60, 80, 5, 5, game.boardOriginX, 260, 560, 50, 0);
    platform::targetScreen();
    game.gamePhase = 1;
    for (int f = 0; f < 80; ++f) {
        al_draw_bitmap(before, 0, 0, 0);
        // f + 1 black layers of alpha 10 laid on top of one another.
        const float cover = 1.0f - std::pow(1.0f - 10.0f / 255.0f, static_cast<float>(f + 1));
        al_draw_tinted_scaled_bitmap(media.elementsSheet, al_map_rgba_f(0, 0, 0, cover), 60, 80, 5,
                                     5, 0, 0, 1024, 768, 0);
        platform::flip();
        platform::rest(0.01);
    }
}

}  // namespace

int chooseFinalist() {
    const int top = std::max(game.scores[0], std::max(game.scores[1], game.scores[2]));
    int leaders[3];
    int count = 0;
    for (int p = 0; p < 3; ++p) {
        if (game.scores[p] == top) leaders[count++] = p;
    }
    return count == 1 ? leaders[0] : leaders[std::rand() % count];
}

std::string finalistAnnouncement(int player) {
    return "Do finału przechodzi gracz " + game.labels[player].substr(3);
}

void startRound(int& roundActive) {
    platform::setMousePosition(930, 560);
    playSound(7, 1.0f);
    if (game.roundNumber == 12) announceFinalist();
    setupRound();
    ++game.roundNumber;
    roundActive = 1;
    game.missCount = 0;
    game.roundStatus[game.roundNumber] = 1;
    for (int s = 1; s <= boardCells; ++s) {
        if (game.gamePhase == 1) {
            drawBoard(0, 0);
        } else {
            // Every step is drawn whole. The cells not yet revealed show the
            // background's board, never the new picture.
            int noSeconds = 0;
            drawBoard(0, 0);
            drawClock(noSeconds);
            al_draw_bitmap_region(media.backgroundBitmap, game.boardOriginX, game.boardOriginY, 560,
                                  400, game.boardOriginX, game.boardOriginY, 0);
        }
        for (int i = 0; i < s; ++i) {
            if (game.boardLetters[i] < firstEmptyCode) drawTile(i);
        }
        playSound(7, 0.5f, 0.5f);
        platform::flip();
        platform::rest(0.07);
    }
    platform::rest(0.5);
}
