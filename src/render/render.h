// The game screen: background, picture, figures, panels and buttons; the
// tile grid over the picture; the round clock with the answer bonus.
// Each draws into the current target and never flips.
#pragma once

#include "core/names.h"

#include <allegro5/allegro.h>

void drawBoard(TurnMode turnMode, int turnTicks);
void drawTiles();
// Shows the round's elapsed time and sets the answer bonus from it.
void drawClock(int& roundSeconds);

// The game screen as a frame of the main loop draws it: drawBoard, then
// drawClock on the given seconds, then drawTiles.
void drawGameScreen(TurnMode turnMode, int turnTicks, int roundSeconds);

// A neutral stand-in for a picture that cannot be loaded: the background's
// board area with a centred question mark, in a new 560 x 400 bitmap.
ALLEGRO_BITMAP* makePlaceholderPicture();

// The round's picture scaled into 560 x 400 at the board's origin.
void drawPicture();
// One cell's tile face and letter, as the grid and the reveal draw them.
void drawTile(int cell);

// The answer bonus on offer after `seconds` of a round: 150, 100, 50, 0.
int bonusForSeconds(int seconds);

// While it lives, drawing replaces the target's pixels instead of blending
// over them. For the opaque background and pictures only: it looks the same
// and spares the renderer reading the screen back.
struct OpaqueDrawing {
    OpaqueDrawing() {
        al_store_state(&saved, ALLEGRO_STATE_BLENDER);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    }
    ~OpaqueDrawing() { al_restore_state(&saved); }
    OpaqueDrawing(const OpaqueDrawing&) = delete;
    OpaqueDrawing& operator=(const OpaqueDrawing&) = delete;
    ALLEGRO_STATE saved;
};
