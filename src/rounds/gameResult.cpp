#include "rounds/rounds.h"

#include "render/controlKeys.h"
#include "core/gameState.h"
#include "core/layout.h"
#include "core/media.h"
#include "data/bank.h"
#include "platform/platform.h"
#include "render/fade.h"
#include "render/pace.h"
#include "render/regions.h"
#include "render/render.h"
#include "render/screenPrint.h"
#include "render/sound.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using platform::keyDown;

// The pace at which a still result screen reads the keys: the main loop's.
constexpr float stillRest = 0.01f;

struct FallingPiece {
    float x = 0;
    float y = 0;
    int size = 5;
};

// What one call of the result screen keeps between its frames.
struct ResultScreen {
    TurnMode turnMode = modeTyping;
    bool won = false;
    // Pieces in the shower; piece 0 is never drawn.
    int pieceCount = 0;
    std::vector<FallingPiece> pieces;
    float angle = 0;
    int emptyBankFrames = 0;
    float rest = 0;
    Payout payout;
    // The final's screen under the band, the pieces and the panel: it
    // changes only while the payout counts.
    KeptFrame ownUnder;
    KeptFrame* under = &ownUnder;
};

ALLEGRO_COLOR rgb(int r, int g, int b) { return al_map_rgb(r, g, b); }

// The black swatch, tinted, over an area.
void darken(int alpha, const ScreenRect& area) {
    tintRegion(media.elementsSheet, al_map_rgba(0, 0, 0, alpha), layout::blackSwatch, area);
}

float pieceX(int count) {
    return static_cast<float>(std::rand() % (count + 200) + 412 - count / 2);
}

// `print` is gameScreenPrint(turnMode, 120, 0), when the caller has it.
void drawGameUnder(ResultScreen& screen, TurnMode turnMode, const ScreenPrint& print) {
    screen.under->draw(print.value(), [turnMode] { drawGameScreen(turnMode, 120, 0); });
}

void drawGameUnder(ResultScreen& screen, TurnMode turnMode) {
    drawGameUnder(screen, turnMode, gameScreenPrint(turnMode, 120, 0));
}

void drawResultPanel() {
    BatchedDrawing batch;
    using namespace layout;
    darken(180, resultPanel);
    al_draw_text(media.fontBold28, rgb(120, 220, 220), resultWinnings.x, resultWinnings.y, ALLEGRO_ALIGN_CENTRE,
                 winningsLine(game.currentPlayer).c_str());
    drawText(media.fontBold28, rgb(60, 160, 160), resultChoice, ALLEGRO_ALIGN_CENTRE, "Nowa gra  T / N");
}

void drawPayout(int bankShown) {
    BatchedDrawing batch;
    using namespace layout;
    darken(180, payoutBox);
    drawText(media.fontRegular40, rgb(120, 220, 220), payoutTitle, ALLEGRO_ALIGN_CENTRE, "GRATULACJE");
    al_draw_textf(media.fontBold28, rgb(60, 160, 160), payoutLine.x, payoutLine.y, ALLEGRO_ALIGN_CENTRE,
                  "Cała kasa z banku %d dla gracza", bankShown);
}

void drawPiece(const FallingPiece& piece, int i, float angle) {
    // The tile turns about its centre.
    const float side = static_cast<float>(layout::fallingTile.w);
    const float scale = (0.9f * piece.size + i) / side;
    al_draw_scaled_rotated_bitmap(media.tileBitmap, side / 2, side / 2, piece.x, piece.y, scale, scale,
                                  3.14f * angle / 180.0f, 0);
}

// The opening band: frame f lays a layer of alpha f / 3 over 2 f pixels
// around y 270. Each frame is drawn whole, with every layer so far.
void drawBand(ResultScreen& screen, TurnMode turnMode, int frame) {
    BatchedDrawing batch;
    drawGameUnder(screen, turnMode);
    for (int f = 0; f <= frame; ++f) darken(f / 3, {boardLeft, layout::resultBandMiddle - f, pictureWidth, 2 * f});
}

int shownPieces(const ResultScreen& screen) {
    return std::min<int>(screen.pieceCount, static_cast<int>(screen.pieces.size()));
}

// Fades the screen as the last frame showed it to black, over 44 frames;
// frame f lays one more black veil of alpha f / 255.
void fadeOut(ResultScreen& screen) {
    al_set_target_bitmap(media.screenCopy);
    drawGameUnder(screen, screen.turnMode);
    if (screen.won && game.bankAmount == 0) {
        for (int i = 1; i < shownPieces(screen); ++i)
            drawPiece(screen.pieces[static_cast<size_t>(i)], i, screen.angle);
    }
    drawResultPanel();
    fadeToBlack(media.screenCopy, {44, coverOfRisingVeils, 0.01, wholeScreen, nullptr});
}

// One frame of the shower: every piece but the first drifts, falls by its
// size and turns; a piece below the screen starts again at the top.
void drawShower(ResultScreen& screen) {
    BatchedDrawing batch;
    screen.angle += 1;
    if (screen.angle > 360) screen.angle = 1;
    for (int i = 1; i < shownPieces(screen); ++i) {
        FallingPiece& piece = screen.pieces[static_cast<size_t>(i)];
        piece.x += i % 2 == 0 ? 0.07f : -0.07f;
        piece.y += 0.5f + 0.09f * piece.size * 0.5f;
        drawPiece(piece, i, screen.angle);
        if (piece.y > 800) {
            piece.y = -33;
            piece.x = pieceX(screen.pieceCount);
        }
    }
    screen.rest = 0.005f;
}

}  // namespace

std::string winningsLine(int player) {
    const Player& finalist = game.players[player];
    const std::string amount = std::to_string(finalist.score);
    // A finalist with a name of their own is named on the result.
    if (finalist.name == defaultPlayerName(player)) return "Twoja wygrana to:  " + amount + "  zł";
    return finalist.name + " - wygrana:  " + amount + "  zł";
}

int bankAfterResult(bool won, int score, int bank) {
    if (bank <= 0) return 0;
    if (!won) return bank;
    const long long room = static_cast<long long>(INT_MAX) - score;
    return bank - static_cast<int>(std::min<long long>(bank, std::max(0LL, room)));
}

Payout beginPayout(bool won) {
    Payout payout;
    const int p = game.currentPlayer;
    payout.settledBank = bankAfterResult(won, game.players[p].score, game.bankAmount);
    if (won && game.bankAmount > 0) payout.toPay = game.bankAmount - payout.settledBank;
    return payout;
}

void payOutPoint(Payout& payout) {
    if (payout.toPay <= 0) return;
    ++game.players[game.currentPlayer].score;
    --game.bankAmount;
    --payout.toPay;
}

void settlePayout(Payout& payout) {
    if (payout.toPay <= 0) return;
    game.players[game.currentPlayer].score += payout.toPay;
    game.bankAmount -= payout.toPay;
    payout.toPay = 0;
}

bool bankEmptied() {
    if (game.bankAmount > 0) return false;
    game.bankAmount = 0;
    return true;
}

int fallingPieceCount(int score, int bank) {
    const long long pieces = (static_cast<long long>(score) + bank) / 100;
    return static_cast<int>(std::clamp<long long>(pieces, -1, maxFallingPieces));
}

double payoutRest(int bank) {
    if (bank > 100) return 0.01;
    if (bank >= 11) return 0.001;
    return 0.1;
}

void clearForNewGame() {
    game.gamePhase = phaseNewGame;
    game.answerBonus = 0;
    emptyBoard();
    for (RoundMark& mark : game.roundStatus) mark = markNotPlayed;
    for (int& found : game.columnFound) found = 0;
    for (int& state : game.tileState) state = 0;
    for (Player& player : game.players) player.score = 0;
    for (std::string& word : game.foundFinalWords) word.clear();
    for (int f = 1; f <= 4; ++f) game.pictureFields[f].clear();
    game.extraAnswers.clear();
    // The last round's picture may have any size; "Nowa Gra" is laid out on
    // the board's own 560 x 400.
    ALLEGRO_BITMAP*& picture = media.pictureBitmap;
    if (picture && (al_get_bitmap_width(picture) != pictureWidth || al_get_bitmap_height(picture) != pictureHeight)) {
        if (ALLEGRO_BITMAP* boardSized = al_create_bitmap(pictureWidth, pictureHeight)) {
            al_destroy_bitmap(picture);
            picture = boardSized;
        }
    }
    if (picture && media.backgroundBitmap) {
        al_set_target_bitmap(picture);
        al_draw_bitmap_region(media.backgroundBitmap, game.tileX[0], game.tileY[0], pictureWidth, pictureHeight, 0, 0,
                              0);
        if (media.fontRegular40)
            drawText(media.fontRegular40, rgb(20, 180, 20), layout::newGameText, ALLEGRO_ALIGN_CENTRE, "Nowa Gra");
        ++media.pictureVersion;
        platform::targetScreen();
    }
}

void drawResultShowerFrame(TurnMode turnMode, int pieceCount, int frame, KeptFrame* under) {
    BatchedDrawing batch;
    ResultScreen screen;
    screen.won = true;
    screen.pieceCount = std::clamp(pieceCount, 0, maxFallingPieces);
    for (int i = 0; i < screen.pieceCount; ++i) {
        FallingPiece piece;
        piece.x = static_cast<float>(412 + (i * 37) % 200);
        piece.y = static_cast<float>((i * 53 + frame * 3) % 800 - 33);
        piece.size = 5 + i % 25;
        screen.pieces.push_back(piece);
    }
    screen.angle = static_cast<float>(frame % 360);
    if (under) screen.under = under;
    drawGameUnder(screen, turnMode);
    drawShower(screen);
    drawResultPanel();
}

void showGameResult(TurnMode turnMode) {
    ResultScreen screen;
    screen.turnMode = turnMode;
    screen.won = game.gamePhase == phaseFinalWon;
    const int p = std::clamp(game.currentPlayer, 0, game.playerCount - 1);
    game.currentPlayer = p;

    // The final's outcome is known: the bank file learns it now, before the
    // payout is shown, so that nothing is lost if the game stops meanwhile.
    screen.payout = beginPayout(screen.won);
    saveGameBank(screen.payout.settledBank);

    platform::rest(1.0);
    stopSounds();
    if (screen.won) playSound(soundResult, 1.0f);
    // The final's layout stays under the band, as the last turn left it.
    game.gamePhase = phaseFinal;
    Pace pace;
    for (int f = 0; f < 60; ++f) {
        if (!pace.step(0.01, f == 59)) continue;
        drawBand(screen, turnMode, f);
        platform::flip();
        pace.restAfterStep();
    }

    screen.pieceCount = fallingPieceCount(game.players[p].score, game.bankAmount);
    for (int i = 0; i < screen.pieceCount; ++i) {
        FallingPiece piece;
        piece.x = pieceX(screen.pieceCount);
        piece.y = static_cast<float>(std::rand() % 800 - 800);
        piece.size = std::rand() % 25 + 5;
        screen.pieces.push_back(piece);
    }

    for (;;) {
        if (keyDown(ALLEGRO_KEY_ESCAPE)) {
            settlePayout(screen.payout);
            return;
        }
        platform::takeKeyboardSnapshot();
        readSoundKey();
        // While nothing moves (no payout counting, no pieces falling) a
        // frame that would look like the one on screen is neither drawn nor
        // flipped: waiting for T or N costs next to nothing.
        const bool moving = screen.payout.paying() || (screen.won && game.bankAmount <= 0 && shownPieces(screen) > 1);
        const ScreenPrint under = gameScreenPrint(turnMode, 120, 0);
        ScreenPrint print = under;
        print.add(std::string("the result's panel")).add(game.players[p].score);
        const bool drawn = moving || !screenShows(print);
        if (drawn) drawGameUnder(screen, turnMode, under);
        if (bankEmptied()) {
            ++screen.emptyBankFrames;
            screen.rest = 0.001f;
        } else if (!screen.payout.paying()) {
            // Waiting for a choice; a loop without any rest would only burn
            // the processor.
            screen.rest = 0.001f;
        }
        if (screen.emptyBankFrames > 800) {
            if (screen.pieceCount >= 0) --screen.pieceCount;
            screen.emptyBankFrames = 0;
        }
        if (!drawn) {
            // Nothing drawn: the panel stands on screen as the last frame left it.
        } else if (screen.won) {
            if (screen.payout.paying()) {
                // The frame shows the bank before this step's point, which is
                // paid before the flip.
                drawPayout(game.bankAmount);
                payOutPoint(screen.payout);
                screen.rest = static_cast<float>(payoutRest(game.bankAmount));
                if (game.bankAmount == 0) drawResultPanel();
            } else if (game.bankAmount == 0 && screen.pieceCount >= 0) {
                drawShower(screen);
                drawResultPanel();
            } else {
                drawResultPanel();
            }
        } else {
            drawResultPanel();
        }
        if (keyDown(ALLEGRO_KEY_T)) {
            settlePayout(screen.payout);
            fadeOut(screen);
            clearForNewGame();
            stopSounds();
            return;
        }
        if (keyDown(ALLEGRO_KEY_N)) {
            settlePayout(screen.payout);
            game.gamePhase = phaseQuit;
            stopSounds();
            return;
        }
        if (drawn) {
            platform::flip();
            // A moving frame's print does not tell its pieces or its count:
            // the next still frame is drawn whatever its print.
            if (!moving) noteFlipped(print);
        }
        platform::rest(drawn ? screen.rest : stillRest);
    }
}
