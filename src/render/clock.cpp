#include "render/render.h"

#include "core/gameState.h"
#include "core/layout.h"
#include "core/media.h"

void drawClock(int roundSeconds) {
    if (game.gamePhase == phaseFinal) return;
    const int s = roundSeconds;
    const ALLEGRO_COLOR green = al_map_rgb(20, 200, 80);
    using namespace layout;
    al_draw_text(media.fontRegular40, green, clockColon.x, clockColon.y, ALLEGRO_ALIGN_RIGHT, ":");
    // Two digits each, up to 9:59.
    al_draw_textf(media.fontRegular40, green, clockSeconds.x, clockSeconds.y, ALLEGRO_ALIGN_RIGHT,
                  s % 60 < 10 ? "0%d" : "%d", s % 60);
    al_draw_textf(media.fontRegular40, green, clockMinutes.x, clockMinutes.y, ALLEGRO_ALIGN_RIGHT,
                  s < 600 ? "0%d " : "%d ", s / 60);
    al_draw_textf(media.fontBold20, green, bonusFigureX, bonusFigureY, ALLEGRO_ALIGN_RIGHT, "%d",
                  bonusForSeconds(s));
}
