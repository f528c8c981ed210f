/*
 * Draws the round's time as minutes and seconds with the bonus it is worth, except in the final:
 * 605 s gives "05" after the colon and "10" before it, 125 s gives "02" and "02".
 */
#include "render/render.h"

#include "core/gameState.h"
#include "core/media.h"

void drawClock(int roundSeconds) {
    if (game.gamePhase == phaseFinal) return;
    const int s = roundSeconds;
    const ALLEGRO_COLOR green = al_map_rgb(20, 200, 80);
    al_draw_text(media.fontRegular40, green, 125, 348, ALLEGRO_ALIGN_RIGHT, ":");
    al_draw_textf(media.fontRegular40, green, 169, 350, ALLEGRO_ALIGN_RIGHT,
                  s % 60 < 10 ? "0%d" : "%d", s % 60);
    al_draw_textf(media.fontRegular40, green, 125, 350, ALLEGRO_ALIGN_RIGHT,
                  s <= 599 ? "0%d " : "%d ", s / 60);
    al_draw_textf(media.fontBold20, green, bonusFigureX, bonusFigureY, ALLEGRO_ALIGN_RIGHT, "%d",
                  bonusForSeconds(s));
}
