#include "render/takenPoints.h"

#include "core/gameState.h"
#include "core/layout.h"
#include "core/media.h"
#include "platform/platform.h"
#include "render/regions.h"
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
    const ScreenPoint figure = layout::finalGainedFigure;
    al_draw_textf(media.fontBold28, al_map_rgb(0, 20, 20), figure.x, figure.y, ALLEGRO_ALIGN_RIGHT, "%d ", amount);
    al_draw_text(media.fontBold28, al_map_rgb(140, 40, 40), takenCaptionRight(amount), figure.y, ALLEGRO_ALIGN_RIGHT,
                 "Zabieramy Ci te:");
    platform::targetScreen();
}

void drawTakenStep(int player, int score, int bank) {
    using namespace layout;
    al_draw_bitmap(media.screenCopy, 0, 0, 0);
    wipeToBackground(bankFigureWipe);
    al_draw_textf(media.fontBold20, al_map_rgb(20, 200, 80), bankFigure.x, bankFigure.y, ALLEGRO_ALIGN_RIGHT, "%d",
                  bank);
    stretchRegion(media.elementsSheet, playerPanelFill, playerScoreWipe(player, game.playerCount));
    const ScreenPoint at = playerScore(player, game.playerCount);
    al_draw_textf(media.fontRegular40, al_map_rgb(200, 200, 200), at.x, at.y, ALLEGRO_ALIGN_RIGHT, "%d", score);
    // The tint that lies over the current player's panel and score, or the
    // wipe would show as a dark patch.
    tintRegion(media.elementsSheet, al_map_rgba(40, 40, 99, 1), glowSwatch, playerScoreWipe(player, game.playerCount));
}
