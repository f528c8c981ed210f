#include "render/render.h"

#include "core/gameState.h"
#include "core/media.h"

namespace {

bool holdsLetter(int i) { return game.boardLetters[i] < firstEmptyCode; }

void drawFace(int i) {
    const int x = game.tileX[i];
    const int y = game.tileY[i];
    const int state = game.tileState[i];
    if (game.gamePhase == phaseNormal)
        al_draw_scaled_bitmap(media.elementsSheet, 80 * state, 0, 80, 80, x, y, 80, 80,
                              ALLEGRO_FLIP_HORIZONTAL);
    else if (game.gamePhase == phaseFinal)
        al_draw_scaled_bitmap(media.elementsSheet, 240 + 80 * state, 2, 80, 76, x + 2, y, 76, 80,
                              ALLEGRO_FLIP_HORIZONTAL);
}

void drawGlyph(int i) {
    al_draw_bitmap_region(media.lettersSheet, 65 * game.boardLetters[i], 0, 65, 73,
                          game.tileX[i] + 7, game.tileY[i] + 1, 0);
}

void drawBonus(int i) {
    const int x = game.tileX[i];
    const int y = game.tileY[i];
    const int value = game.finalValues[i];
    if (value == 0)
        al_draw_text(media.fontRegular40, al_map_rgb(222, 66, 22), x + 40, y + 16,
                     ALLEGRO_ALIGN_CENTRE, "X");
    else if (value > 0)
        al_draw_textf(media.fontBold28, al_map_rgb(199, 199, 99), x + 40, y + 22,
                      ALLEGRO_ALIGN_CENTRE, "%d", value);
}

// The part of the picture under one cell, as the whole picture scaled to
// the board would show it there.
void drawPictureUnder(int i) {
    ALLEGRO_BITMAP* picture = media.pictureBitmap;
    if (!picture) return;
    const float sx = al_get_bitmap_width(picture) / static_cast<float>(pictureWidth);
    const float sy = al_get_bitmap_height(picture) / static_cast<float>(pictureHeight);
    const float cellX = static_cast<float>(game.tileX[i] - game.boardOriginX);
    const float cellY = static_cast<float>(game.tileY[i] - game.boardOriginY);
    al_draw_scaled_bitmap(picture, cellX * sx, cellY * sy, cellSize * sx, cellSize * sy, game.tileX[i],
                          game.tileY[i], cellSize, cellSize, 0);
}

}  // namespace

void drawTile(int i) {
    drawFace(i);
    drawGlyph(i);
}

void drawTiles() {
    // The picture is painted afresh under the empty cells only: the opaque
    // faces hide the rest, and a frame costs less for it.
    if (game.gamePhase == phaseNormal) {
        OpaqueDrawing opaque;
        BatchedDrawing batch;
        for (int i = 0; i < boardCells; ++i) {
            if (!holdsLetter(i)) drawPictureUnder(i);
        }
    }
    // Cells do not overlap, so all bonuses, then all faces, then all glyphs
    // look the same as cell by cell, and each goes out in one batch.
    BatchedDrawing batch;
    if (game.gamePhase == phaseFinal) {
        for (int i = 0; i < boardCells; ++i) drawBonus(i);
    }
    {
        // The faces are opaque, edge to edge.
        OpaqueDrawing opaque;
        for (int i = 0; i < boardCells; ++i) {
            if (holdsLetter(i)) drawFace(i);
        }
    }
    for (int i = 0; i < boardCells; ++i) {
        if (holdsLetter(i)) drawGlyph(i);
    }
}
