#include "shell/mainLoop.h"

#include "data/bank.h"
#include "data/loadData.h"
#include "data/newWordsLog.h"
#include "help/help.h"
#include "platform/platform.h"
#include "render/controlKeys.h"
#include "render/regions.h"
#include "render/render.h"
#include "rounds/rounds.h"
#include "core/gameState.h"
#include "core/trace.h"
#include "shell/mediaLifecycle.h"
#include "render/screenPrint.h"
#include "input/pointer.h"
#include "shell/title.h"
#include "turn/scoring.h"
#include "turn/turn.h"
#include "turn/verdicts.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using platform::keyDown;

// The first F11 of the run: tear the window down and bring the game back
// full screen, with the round's picture. False when not even a window could
// be had again (a full screen that cannot be had falls back to a window):
// the problem is said, and the run is to end.
bool switchDisplay(LoopState& loop) {
    keepCarriedPicture();
    endDisplay(loop);
    std::string problem;
    if (!initMedia(displayFullScreen, &problem)) {
        platform::reportFatal(problem);
        return false;
    }
    reloadCarriedPicture();
    traceState(platform::fullScreen() ? "display: full screen" : "display: window");
    return true;
}

// The start-up problem that keeps the game from running, if any.
std::string findStartupProblem() {
    if (!platform::startLibrary()) return "cannot start the Allegro library";
    std::string problem = findAssetProblem();
    if (problem.empty()) problem = findDataProblem();
    return problem;
}

}  // namespace

void startRun() {
    std::srand(platform::randomSeed());
    emptyBoard();
}

void endDisplay(LoopState& loop) {
    // Every teardown saves the bank: the switch's too, as a display that
    // cannot be had again ends the run there.
    saveGameBank(game.bankAmount);
    keepScreenForFade(loop);
    shutdownMedia();
}

void drawLoopScreen(LoopState& loop) {
    drawGameScreen(loop.turnMode, loop.turnTicks, loop.roundSeconds);
    if (!loop.firstRoundStarted)
        drawText(media.fontRegular40, loop.promptGreen, layout::openingText, ALLEGRO_ALIGN_CENTRE,
                 "No to... zaczynamy");
    if (loop.roundActive == 0)
        drawText(media.fontBold28, loop.promptGrey, layout::startPrompt, ALLEGRO_ALIGN_CENTRE, "< SPACE > to start");
}

ScreenPrint loopScreenPrint(const LoopState& loop) {
    // The verdicts read the last turn's outcome values.
    return gameScreenPrint(loop.turnMode, loop.turnTicks, loop.roundSeconds)
        .add(loop.firstRoundStarted)
        .add(loop.roundActive)
        .add(loop.typedCount)
        .add(loop.submittedLength)
        .add(loop.missingLetter)
        .add(loop.missingPos)
        .add(loop.typedText)
        .add(loop.clearIndex);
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
    readControlKeys();
    pollMouse();

    if (keyDown(ALLEGRO_KEY_F11) && !loop.displaySwitched) {
        loop.displaySwitched = true;
        if (!switchDisplay(loop)) {
            loop.displayLost = true;
            return false;
        }
    }

    // An idle game costs next to nothing: a frame that would look like the
    // one on screen is neither drawn nor flipped.
    ScreenPrint print = loopScreenPrint(loop);
    // A pause is taken over a frame drawn whole.
    bool redraw = !screenShows(print) || pauseAsked();
    if (redraw) drawLoopScreen(loop);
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
    offerAnswerBonus(loop.roundSeconds);

    // While a round closes after its fourth miss its answer already shows,
    // so no turn starts until the next round is dealt.
    const bool closing = game.missCount >= missesClosingRound && loop.roundActive > 0;
    bool turnPlayed = false;
    if (keyDown(ALLEGRO_KEY_SPACE) && !closing) {
        playTurn(loop);
        turnPlayed = true;
    }

    // Phase handling: the end of the final shows the result, which chooses
    // a new game or the end of the program (or was cut short by Escape).
    const bool resultShown = game.gamePhase == phaseFinalTimeUp || game.gamePhase == phaseFinalWon;
    if (resultShown) showGameResult(loop.turnMode);
    if (game.gamePhase == phaseQuit) return false;
    if (game.gamePhase == phaseNewGame) {
        startNewGame(loop);
    } else if (loop.turnMode == modeAnswerGuessed) {
        loop.roundActive = 0;
    }

    // The turn's last frame was not flipped, and a flip need not keep it:
    // the verdict goes over the screen as the passes after it show it. The
    // result screen's frames are gone too: a new game shows its prompt.
    if (turnPlayed || resultShown) {
        print = loopScreenPrint(loop);
        redraw = true;
        drawLoopScreen(loop);
    }
    // A pass that draws nothing draws no verdict either: the screen shows
    // it already. (The closing of a round changes the board every pass, so
    // it is never skipped.)
    if (redraw) showVerdicts(loop);

    // Side buttons, each tested afresh: a help screen polls the mouse until
    // its button is let go.
    bool helpShown = false;
    if (game.hoveredButton == infoButton && game.mouseButtons > 0) {
        showInfo(loop.turnMode, loop.roundSeconds, loop.turnTicks);
        helpShown = true;
    }
    if (game.hoveredButton == rulesButton && game.mouseButtons > 0) {
        showRules(loop.turnMode, loop.roundSeconds, loop.turnTicks);
        helpShown = true;
    }
    if (game.hoveredButton == exitButton && game.mouseButtons > 0) return false;

    // After a help screen the back buffer holds no frame of this pass (a
    // flip need not keep it): the next pass draws the game again, since the
    // help screen's own flips left the display showing something else.
    if (redraw && !helpShown) {
        holdPauseBeforeFlip([&loop] {
            drawLoopScreen(loop);
            drawVerdicts(loop);
        });
        platform::flip();
        noteFlipped(print);
    }
    return true;
}

void startNewGame(LoopState& loop) {
    // The result screen has cleared the board, the scores and the marks;
    // the loop's own values of the last game go too, so that no verdict of
    // the final shows over the new game's start prompt.
    loop.turnMode = modeTyping;
    loop.turnTicks = 0;
    loop.typedCount = 0;
    loop.submittedLength = 0;
    loop.missingLetter = 0;
    loop.missingPos = noPosition;
    loop.typedText.clear();
    loop.roundActive = 0;
    loop.roundSeconds = 0;
    loop.clearIndex = 0;
    game.missCount = 0;
    game.roundNumber = 0;
    game.currentPlayer = 0;
    game.gamePhase = phaseNormal;
}

void startLoop(LoopState& loop) {
    loop = LoopState();
    loop.lastTick = platform::now();
    forgetControlKeys();
    loadData();
    layoutBoard();
    loop.promptGreen = al_map_rgb(20, 180, 20);
    loop.promptGrey = al_map_rgb(200, 200, 200);
}

int runGame() {
    startRun();
    std::string problem = findStartupProblem();
    // The title shows as soon as its first frame can be drawn; the rest of
    // the media comes after that frame.
    if (problem.empty() && !initMedia(displayWindow, &problem, mediaTitleFirst) && problem.empty())
        problem = "cannot start the game's media";
    if (problem.empty() && !showTitle(&problem) && problem.empty()) problem = "cannot start the game's media";
    if (!problem.empty()) {
        destroyMedia();
        platform::reportFatal(problem);
        return 1;
    }

    LoopState loop;
    startLoop(loop);

    while (loopPass(loop)) platform::rest(loop.frameDelay);

    // The one orderly end of every run. A display lost at the switch took
    // the media with it, and the switch's teardown saved the bank already.
    if (!loop.displayLost) endDisplay(loop);
    forgetCarriedPicture();
    reportUnloggedWords();
    return loop.displayLost ? 1 : 0;
}
