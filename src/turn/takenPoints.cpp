#include "turn/takenPoints.h"

#include "core/gameState.h"
#include "platform/platform.h"
#include "render/pace.h"
#include "render/sound.h"
#include "render/takenPoints.h"
#include "turn/scoring.h"

double takenStepRest(int pointsToGo) {
    if (pointsToGo > 99) return 0.001;
    if (pointsToGo >= 10) return 0.01;
    return 0.05;
}

int showTakenPoints(int amount, TurnMode turnMode, int turnTicks) {
    drawTakenCaption(amount, turnMode, turnTicks);
    playSound(soundTakenAway, 0.8f, 1.2f);
    int moved = 0;
    Pace pace;
    auto drawStep = [] {
        const int p = game.currentPlayer;
        drawTakenStep(p, game.players[p].score, game.bankAmount);
        platform::flip();
    };
    for (int i = 0; i < amount; ++i) {
        if (!takeOnePointToBank()) break;
        ++moved;
        // Every point moves; a step late on the clock is not drawn.
        if (!pace.step(takenStepRest(amount - i), i == amount - 1)) continue;
        playSound(soundClick, 0.5f, 0.5f);
        drawStep();
        pace.restAfterStep();
    }
    // Stopped by the bank's limit after a step not drawn: the screen shows
    // where the points stand.
    if (!pace.drewStep()) drawStep();
    return moved;
}
