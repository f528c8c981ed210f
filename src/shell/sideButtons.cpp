#include "shell/sideButtons.h"

#include "platform/platform.h"
#include "shell/gameState.h"
#include "shell/media.h"

int buttonAt(int x, int y) {
    for (int k = 1; k <= 3; ++k) {
        // The hit areas leave out the drawn buttons' first column and row.
        if (x >= 861 && x <= 999 && y >= 396 + 50 * (k - 1) && y <= 434 + 50 * (k - 1)) return k;
    }
    return 0;
}

void pollMouse() {
    game.hoveredButton = 0;
    platform::mouseSnapshot(&media.mouseState);
    game.mouseX = media.mouseState.x;
    game.mouseY = media.mouseState.y;
    game.mouseButtons = media.mouseState.buttons;
    game.hoveredButton = buttonAt(game.mouseX, game.mouseY);
}
