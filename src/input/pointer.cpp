/*
 * Copies the platform's mouse snapshot into the game state and finds the side button under the
 * pointer.
 */
#include "input/pointer.h"

#include "platform/platform.h"
#include "core/gameState.h"

int buttonAt(int x, int y) {
    for (int k = 1; k <= sideButtonCount; ++k) {
        // Buttons are tried from 1 up, so where two overlap the lower number wins.
        if (sideButtonHit(k).contains(x, y)) return k;
    }
    return 0;
}

void pollMouse() {
    game.hoveredButton = 0;
    ALLEGRO_MOUSE_STATE mouse;
    platform::mouseSnapshot(&mouse);
    game.mouseX = mouse.x;
    game.mouseY = mouse.y;
    game.mouseButtons = mouse.buttons;
    game.hoveredButton = buttonAt(game.mouseX, game.mouseY);
}
