#include "rounds/rounds.h"

#include "core/gameState.h"
#include "core/layout.h"
#include "core/media.h"
#include "core/promise.h"
#include "platform/platform.h"
#include "render/fade.h"
#include "render/pace.h"
#include "render/regions.h"
#include "render/render.h"
#include "render/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The screen as the main loop last drew it between turns. The back buffer
// does not keep its content across a flip everywhere, so the animations
// below start from a fresh copy of it. A round won by its answer showed
// the answer in the clue's place, and goes on showing it.
void redrawGameScreen() {
    const bool answered = game.roundStatus[game.roundNumber] == markAnswered;
    drawGameScreen(answered ? modeAnswerGuessed : modeTyping, 0, 0);
}

// One frame of the opening: the game screen with frame + 1 tints
// laid over the plate under the "Runda" line, and the band opened to
// 2 x frame pixels around y 280. Each frame is drawn whole, with every layer
// laid so far, so the animation does not depend on what a flip leaves in
// the back buffer.
void drawOpening(int frame) {
    using namespace layout;
    redrawGameScreen();
    for (int layer = 0; layer <= frame; ++layer)
        tintRegion(media.backgroundBitmap, al_map_rgba(90, 90, 90, 90 + layer), leftPanelSurface, openingPlate);
    stretchRegion(media.elementsSheet, blackSwatch, {boardLeft, openingBandMiddle - frame, pictureWidth, 2 * frame});
}

// The band across the board where the announcement stands.
void drawFadeBand() { stretchRegion(media.elementsSheet, layout::blackSwatch, layout::announcementBand); }

void announceFinalist() {
    game.currentPlayer = chooseFinalist();
    const std::string announcement = finalistAnnouncement(game.currentPlayer);
    const ALLEGRO_COLOR cyan = al_map_rgb(120, 220, 220);
    Pace pace;
    for (int f = 0; f < 30; ++f) {
        if (!pace.step(0.02, f == 29)) continue;
        drawOpening(f);
        platform::flip();
        pace.restAfterStep();
    }
    drawOpening(29);
    drawText(media.fontBold28, cyan, layout::announcementText, ALLEGRO_ALIGN_CENTRE, announcement.c_str());
    platform::flip();
    platform::rest(2.1);
    // The screen as announced, kept aside: each fade frame darkens it anew.
    ALLEGRO_BITMAP* announced = media.screenCopy;
    al_set_target_bitmap(announced);
    drawOpening(29);
    drawText(media.fontBold28, cyan, layout::announcementText, ALLEGRO_ALIGN_CENTRE, announcement.c_str());
    platform::targetScreen();
    game.gamePhase = phaseFinal;
    // Frame f lays f + 1 black veils of alpha 10. The band is laid afresh
    // over each, so it only ever carries the latest veil while the rest of
    // the screen goes dark.
    fadeToBlack(announced, {80, [](int f) { return coverOfEqualVeils(10, f + 1); }, 0.01, wholeScreen,
                            [](int) {
                                drawFadeBand();
                                drawBlackVeil(coverOfEqualVeils(10, 1), layout::announcementBand);
                            }});
}

}  // namespace

int chooseFinalist() {
    int top = game.players[0].score;
    for (int p = 1; p < game.playerCount; ++p) top = std::max(top, game.players[p].score);
    int leaders[mostPlayers];
    int count = 0;
    for (int p = 0; p < game.playerCount; ++p) {
        if (game.players[p].score == top) leaders[count++] = p;
    }
    return count == 1 ? leaders[0] : leaders[std::rand() % count];
}

std::string finalistAnnouncement(int player) {
    // "gr.B" is announced as "gracz B"; a name of the player's own whole.
    const std::string& name = game.players[player].name;
    if (name == defaultPlayerName(player)) return "Do finału przechodzi gracz " + name.substr(3);
    return "Do finału przechodzi " + name;
}

void beginRound(int& roundActive) {
    ++game.roundNumber;
    roundActive = 1;
    game.missCount = 0;
    game.roundStatus[game.roundNumber] = markInPlay;
}

void startRound(int& roundActive) {
    if (!promiseKept(game.roundNumber >= 0 && game.roundNumber < finalRound, "startRound",
                     "a round is left to start (twelve rounds and the final)"))
        return;
    platform::setMousePosition(layout::pointerAtDeal.x, layout::pointerAtDeal.y);
    playSound(soundClick, 1.0f);
    if (game.roundNumber == normalRounds) announceFinalist();
    setupRound();
    beginRound(roundActive);
    Pace pace;
    for (int s = 1; s <= boardCells; ++s) {
        if (!pace.step(0.07, s == boardCells)) continue;
        if (game.gamePhase == phaseFinal) {
            drawBoard(modeTyping, 0);
        } else {
            // Every step is drawn whole. The cells not yet revealed show the
            // background's board, never the new picture.
            drawBoard(modeTyping, 0);
            drawClock(0);
            wipeToBackground({boardLeft, boardTop, pictureWidth, pictureHeight});
        }
        for (int i = 0; i < s; ++i) {
            if (game.boardLetters[i] < firstEmptyCode) drawTile(i);
        }
        playSound(soundClick, 0.5f, 0.5f);
        platform::flip();
        pace.restAfterStep();
    }
    platform::rest(0.5);
}
