#include "rounds/rounds.h"

#include "core/gameState.h"
#include "core/media.h"
#include "core/promise.h"
#include "platform/platform.h"
#include "render/fade.h"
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
    redrawGameScreen();
    for (int layer = 0; layer <= frame; ++layer)
        al_draw_tinted_scaled_bitmap(media.backgroundBitmap, al_map_rgba(90, 90, 90, 90 + layer), 20,
                                     50, 5, 5, 22, 288, 195, 120, 0);
    al_draw_scaled_bitmap(media.elementsSheet, 60, 80, 5, 5, game.boardOriginX, 280 - frame, pictureWidth,
                          2 * frame, 0);
}

// The band across the board where the announcement stands.
constexpr ScreenRect fadeBand{boardLeft, 260, pictureWidth, 50};

void drawFadeBand() {
    al_draw_scaled_bitmap(media.elementsSheet, 60, 80, 5, 5, fadeBand.x, fadeBand.y, fadeBand.w, fadeBand.h, 0);
}

void announceFinalist() {
    game.currentPlayer = chooseFinalist();
    const std::string announcement = finalistAnnouncement(game.currentPlayer);
    const ALLEGRO_COLOR cyan = al_map_rgb(120, 220, 220);
    for (int f = 0; f < 30; ++f) {
        drawOpening(f);
        platform::flip();
        platform::rest(0.02);
    }
    drawOpening(29);
    al_draw_text(media.fontBold28, cyan, 530, 265, ALLEGRO_ALIGN_CENTRE, announcement.c_str());
    platform::flip();
    platform::rest(2.1);
    // The screen as announced, kept aside: each fade frame darkens it anew.
    ALLEGRO_BITMAP* announced = media.screenCopy;
    al_set_target_bitmap(announced);
    drawOpening(29);
    al_draw_text(media.fontBold28, cyan, 530, 265, ALLEGRO_ALIGN_CENTRE, announcement.c_str());
    platform::targetScreen();
    game.gamePhase = phaseFinal;
    // Frame f lays f + 1 black veils of alpha 10. The band is laid afresh
    // over each, so it only ever carries the latest veil while the rest of
    // the screen goes dark.
    fadeToBlack(announced, {80, [](int f) { return coverOfEqualVeils(10, f + 1); }, 0.01, wholeScreen,
                            [](int) {
                                drawFadeBand();
                                drawBlackVeil(coverOfEqualVeils(10, 1), fadeBand);
                            }});
}

}  // namespace

int chooseFinalist() {
    int top = game.players[0].score;
    for (const Player& player : game.players) top = std::max(top, player.score);
    int leaders[playerCount];
    int count = 0;
    for (int p = 0; p < playerCount; ++p) {
        if (game.players[p].score == top) leaders[count++] = p;
    }
    return count == 1 ? leaders[0] : leaders[std::rand() % count];
}

std::string finalistAnnouncement(int player) {
    return "Do finału przechodzi gracz " + game.players[player].name.substr(3);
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
    platform::setMousePosition(930, 560);
    playSound(soundClick, 1.0f);
    if (game.roundNumber == normalRounds) announceFinalist();
    setupRound();
    beginRound(roundActive);
    for (int s = 1; s <= boardCells; ++s) {
        if (game.gamePhase == phaseFinal) {
            drawBoard(modeTyping, 0);
        } else {
            // Every step is drawn whole. The cells not yet revealed show the
            // background's board, never the new picture.
            drawBoard(modeTyping, 0);
            drawClock(0);
            al_draw_bitmap_region(media.backgroundBitmap, game.boardOriginX, game.boardOriginY, pictureWidth,
                                  pictureHeight, game.boardOriginX, game.boardOriginY, 0);
        }
        for (int i = 0; i < s; ++i) {
            if (game.boardLetters[i] < firstEmptyCode) drawTile(i);
        }
        playSound(soundClick, 0.5f, 0.5f);
        platform::flip();
        platform::rest(0.07);
    }
    platform::rest(0.5);
}
