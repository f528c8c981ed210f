#include "shell/mainLoop.h"

#include "data/loadData.h"
#include "platform/platform.h"
#include "render/render.h"
#include "rounds/rounds.h"
#include "core/gameState.h"
#include "core/trace.h"
#include "shell/mediaLifecycle.h"
#include "render/sideButtons.h"
#include "shell/title.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using platform::keyDown;

// The first F11 of the run: tear the window down and bring the game back
// full screen, with the round's picture.
void switchDisplay(LoopState& loop) {
    keepScreenForFade(loop);
    shutdownMedia();
    std::string problem;
    if (!initMedia(displayFullScreen, &problem)) {
        // Not even a window any more (a full screen that cannot be had falls
        // back to a window): the bank is saved already, so say why and go.
        platform::reportFatal(problem);
        shutdownMedia();
        forgetCarriedPicture();
        std::remove(pictureCarryPath);
        std::exit(1);
    }
    reloadCarriedPicture();
    traceState(platform::fullScreen() ? "display: full screen" : "display: window");
}

// The start-up problem that keeps the game from running, if any.
std::string findStartupProblem() {
    if (!platform::startLibrary()) return "cannot start the Allegro library";
    std::string problem = findAssetProblem();
    if (problem.empty()) problem = findDataProblem();
    return problem;
}

}  // namespace

void drawLoopScreen(LoopState& loop) {
    drawGameScreen(loop.turnMode, loop.turnTicks, loop.roundSeconds);
    if (!loop.firstRoundStarted)
        al_draw_text(media.fontRegular40, loop.promptGreen, 540, 250, ALLEGRO_ALIGN_CENTRE,
                     "No to... zaczynamy");
    if (loop.roundActive == 0)
        al_draw_text(media.fontBold28, loop.promptGrey, 540, 560, ALLEGRO_ALIGN_CENTRE,
                     "< SPACE > to start");
}

void keepScreenForFade(LoopState& loop) {
    // Before the first pass the title's last frame is already kept there.
    if (!loop.screenDrawn || !media.screenCopy) return;
    al_set_target_bitmap(media.screenCopy);
    drawLoopScreen(loop);
    platform::targetScreen();
}

bool loopPass(LoopState& loop) {
    if (keyDown(ALLEGRO_KEY_ESCAPE)) return false;
    platform::takeKeyboardSnapshot();
    pollMouse();

    if (keyDown(ALLEGRO_KEY_F11)) {
        if (!loop.displaySwitched) switchDisplay(loop);
        loop.displaySwitched = true;
    }

    drawLoopScreen(loop);
    loop.screenDrawn = true;
    if (loop.roundActive == 0) {
        traceState("start prompt");
        loop.roundSeconds = 0;
        if (keyDown(ALLEGRO_KEY_SPACE)) {
            startRound(loop.roundActive);
            loop.firstRoundStarted = true;
            traceState("round " + std::to_string(game.roundNumber) + " dealt");
        }
    }

    loop.frameDelay = 0.01f;
    if (loop.roundActive > 0 && platform::now() > loop.lastTick + 1.0) {
        ++loop.roundSeconds;
        loop.lastTick = platform::now();
    }

    // Phase handling.
    if (game.gamePhase == phaseQuit) return false;
    if (game.gamePhase == phaseNewGame) {
        loop.turnMode = modeTyping;
        loop.turnTicks = 0;
        loop.typedCount = 0;
        loop.roundActive = 0;
        game.missCount = 0;
        game.roundNumber = 0;
        game.currentPlayer = 0;
        game.gamePhase = phaseNormal;
    } else {
        if (game.currentPlayer > 2) game.currentPlayer = 0;
        if (loop.turnMode == modeAnswerGuessed) loop.roundActive = 0;
    }

    if (game.hoveredButton == 3 && game.mouseButtons > 0) return false;

    platform::flip();
    return true;
}

void startLoop(LoopState& loop) {
    loop = LoopState();
    loop.lastTick = platform::now();
    loadData();
    layoutBoard();
    loop.promptGreen = al_map_rgb(20, 180, 20);
    loop.promptGrey = al_map_rgb(200, 200, 200);
}

int runGame() {
    std::string problem = findStartupProblem();
    if (problem.empty() && !initMedia(displayWindow, &problem) && problem.empty())
        problem = "cannot start the game's media";
    if (!problem.empty()) {
        platform::reportFatal(problem);
        return 1;
    }
    showTitle();

    LoopState loop;
    startLoop(loop);

    while (loopPass(loop)) platform::rest(loop.frameDelay);

    keepScreenForFade(loop);
    shutdownMedia();
    forgetCarriedPicture();
    std::remove(pictureCarryPath);
    return 0;
}
