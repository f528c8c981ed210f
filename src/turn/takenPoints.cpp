#include "turn/takenPoints.h"

#include "core/gameState.h"
#include "platform/platform.h"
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
    for (int i = 0; i < amount; ++i) {
        if (!takeOnePointToBank()) break;
        ++moved;
        const double rest = takenStepRest(amount - i);
        playSound(soundClick, 0.5f, 0.5f);
        const int p = game.currentPlayer;
        drawTakenStep(p, game.players[p].score, game.bankAmount);
        platform::flip();
        platform::rest(rest);
    }
    return moved;
}
