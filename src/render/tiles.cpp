#include "render/render.h"

#include "shell/gameState.h"
#include "shell/media.h"

void drawTile(int i) {
    const int x = game.tileX[i];
    const int y = game.tileY[i];
    const int state = game.tileState[i];
    if (game.gamePhase == 0)
        al_draw_scaled_bitmap(media.elementsSheet, 80 * state, 0, 80, 80, x, y, 80, 80,
                              ALLEGRO_FLIP_HORIZONTAL);
    else if (game.gamePhase == 1)
        al_draw_scaled_bitmap(media.elementsSheet, 240 + 80 * state, 2, 80, 76, x + 2, y, 76, 80,
                              ALLEGRO_FLIP_HORIZONTAL);
    al_draw_bitmap_region(media.lettersSheet, 65 * game.boardLetters[i], 0, 65, 73, x + 7, y + 1, 0);
}

void drawTiles() {
    if (game.gamePhase == 0) drawPicture();
    for (int i = 0; i < boardCells; ++i) {
        const int x = game.tileX[i];
        const int y = game.tileY[i];
        if (game.gamePhase == 1) {
            const int value = game.cellValues[i];
            if (value == 0)
                al_draw_text(media.fontRegular40, al_map_rgb(222, 66, 22), x + 40, y + 16,
                             ALLEGRO_ALIGN_CENTRE, "X");
            else if (value > 0)
                al_draw_textf(media.fontBold28, al_map_rgb(199, 199, 99), x + 40, y + 22,
                              ALLEGRO_ALIGN_CENTRE, "%d", value);
        }
        if (game.boardLetters[i] >= firstEmptyCode) continue;
        drawTile(i);
    }
}
