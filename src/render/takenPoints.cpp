#include "render/takenPoints.h"

#include "core/gameState.h"
#include "core/media.h"
#include "platform/platform.h"
#include "render/render.h"
#include "render/sound.h"

#include <climits>

int takenCaptionRight(int amount) {
    if (amount <= 9) return 780;
    if (amount <= 99) return 700;
    if (amount <= 999) return 740;
    return 720;
}

double takenStepRest(int pointsToGo) {
    if (pointsToGo > 99) return 0.001;
    if (pointsToGo >= 10) return 0.01;
    return 0.05;
}

bool moveOnePoint(int& from, int& to) {
    if (from == INT_MIN || to == INT_MAX) return false;
    --from;
    ++to;
    return true;
}

void showTakenPoints(TurnMode turnMode, int turnTicks) {
    // The screen is rendered once; every step starts from this copy and
    // repaints only the two figures that change.
    al_set_target_bitmap(media.screenCopy);
    drawBoard(turnMode, turnTicks);
    drawTiles();
    playSound(soundTakenAway, 0.8f, 1.2f);
    const int amount = game.missCount;
    al_draw_textf(media.fontBold28, al_map_rgb(0, 20, 20), 820, 484, ALLEGRO_ALIGN_RIGHT, "%d ", amount);
    al_draw_text(media.fontBold28, al_map_rgb(140, 40, 40), takenCaptionRight(amount), 484, ALLEGRO_ALIGN_RIGHT,
                 "Zabieramy Ci te:");
    platform::targetScreen();

    const int p = game.currentPlayer;
    if (p < 0 || p > 2) {
        game.missCount = 0;
        return;
    }
    for (int i = 0; i < game.missCount; ++i) {
        if (!moveOnePoint(game.scores[p], game.bankAmount)) break;
        al_draw_bitmap(media.screenCopy, 0, 0, 0);
        const double rest = takenStepRest(game.missCount - i);
        playSound(soundClick, 0.5f, 0.5f);
        al_draw_bitmap_region(media.backgroundBitmap, 160, 212, 61, 28, 160, 212, 0);
        al_draw_textf(media.fontBold20, al_map_rgb(20, 200, 80), 216, 215, ALLEGRO_ALIGN_RIGHT, "%d",
                      game.bankAmount);
        al_draw_scaled_bitmap(media.elementsSheet, 260, 100, 5, 5, 205 + 300 * p, 665, 133, 33, 0);
        al_draw_textf(media.fontRegular40, al_map_rgb(200, 200, 200), 330 + 300 * p, 660, ALLEGRO_ALIGN_RIGHT,
                      "%d", game.scores[p]);
        // The tint that lies over the current player's panel and score, or
        // the wipe would show as a dark patch.
        al_draw_tinted_scaled_bitmap(media.elementsSheet, al_map_rgba(40, 40, 99, 1), 20, 80, 5, 5, 205 + 300 * p,
                                     665, 133, 33, 0);
        platform::flip();
        platform::rest(rest);
    }
    game.missCount = 0;
}
