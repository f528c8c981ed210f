#include "render/takenPoints.h"

#include "core/media.h"
#include "platform/platform.h"
#include "render/render.h"

int takenCaptionRight(int amount) {
    if (amount <= 9) return 780;
    if (amount <= 99) return 700;
    if (amount <= 999) return 740;
    return 720;
}

void drawTakenCaption(int amount, TurnMode turnMode, int turnTicks) {
    // The screen is rendered once; every step starts from this copy and
    // repaints only the two figures that change.
    al_set_target_bitmap(media.screenCopy);
    drawBoard(turnMode, turnTicks);
    drawTiles();
    al_draw_textf(media.fontBold28, al_map_rgb(0, 20, 20), 820, 484, ALLEGRO_ALIGN_RIGHT, "%d ", amount);
    al_draw_text(media.fontBold28, al_map_rgb(140, 40, 40), takenCaptionRight(amount), 484, ALLEGRO_ALIGN_RIGHT,
                 "Zabieramy Ci te:");
    platform::targetScreen();
}

void drawTakenStep(int player, int score, int bank) {
    const int p = player;
    al_draw_bitmap(media.screenCopy, 0, 0, 0);
    al_draw_bitmap_region(media.backgroundBitmap, 160, 212, 61, 28, 160, 212, 0);
    al_draw_textf(media.fontBold20, al_map_rgb(20, 200, 80), 216, 215, ALLEGRO_ALIGN_RIGHT, "%d", bank);
    al_draw_scaled_bitmap(media.elementsSheet, 260, 100, 5, 5, 205 + 300 * p, 665, 133, 33, 0);
    al_draw_textf(media.fontRegular40, al_map_rgb(200, 200, 200), 330 + 300 * p, 660, ALLEGRO_ALIGN_RIGHT, "%d",
                  score);
    // The tint that lies over the current player's panel and score, or the
    // wipe would show as a dark patch.
    al_draw_tinted_scaled_bitmap(media.elementsSheet, al_map_rgba(40, 40, 99, 1), 20, 80, 5, 5, 205 + 300 * p, 665,
                                 133, 33, 0);
}
