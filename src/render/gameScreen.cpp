#include "render/render.h"

#include "core/gameState.h"
#include "core/media.h"
#include "render/screenPrint.h"

namespace {

bool batching = true;

ALLEGRO_COLOR rgb(int r, int g, int b) { return al_map_rgb(r, g, b); }

// Stretches a swatch of the elements sheet over an area.
void swatch(int sx, int sy, int sw, int sh, float x, float y, float w, float h) {
    al_draw_scaled_bitmap(media.elementsSheet, sx, sy, sw, sh, x, y, w, h, 0);
}

void tintedSwatch(ALLEGRO_BITMAP* sheet, ALLEGRO_COLOR tint, int sx, int sy, int sw, int sh, float x,
                  float y, float w, float h) {
    al_draw_tinted_scaled_bitmap(sheet, tint, sx, sy, sw, sh, x, y, w, h, 0);
}

void number(ALLEGRO_FONT* font, ALLEGRO_COLOR colour, float x, float y, int flags, int value) {
    al_draw_textf(font, colour, x, y, flags, "%d", value);
}

void drawNormalRound(TurnMode turnMode) {
    drawPicture();
    al_draw_text(media.fontBold28, rgb(20, 200, 18), 122, 92, ALLEGRO_ALIGN_CENTRE,
                 game.pictureFields[1].c_str());
    if (turnMode <= modeAnswering)
        al_draw_text(media.fontBold28, rgb(22, 22, 22), 530, 32, ALLEGRO_ALIGN_CENTRE,
                     game.pictureFields[2].c_str());
    else if (turnMode == modeAnswerGuessed)
        al_draw_text(media.fontBold28, rgb(22, 22, 22), 530, 32, ALLEGRO_ALIGN_CENTRE,
                     game.pictureFields[3].c_str());
}

void drawFinal(TurnMode turnMode) {
    // A veil over the screen but the left panel, the board and the typing
    // strip, which stay as the background drew them: the same as veiling
    // everything and laying the background over those three again, for
    // half the pixels.
    static const std::vector<ScreenRect> veiled =
        rectsAround({0, 0, 1024, 768}, {{16, 41, 212, 548}, {242, 20, 595, 514}, {243, 546, 596, 62}});
    for (const ScreenRect& r : veiled)
        tintedSwatch(media.elementsSheet, al_map_rgba(30, 50, 30, 50), 100, 80, 5, 5, r.x, r.y, r.w, r.h);
    al_draw_scaled_bitmap(media.backgroundBitmap, 20, 50, 5, 5, 23, 45, 200, 90, 0);
    al_draw_bitmap_region(media.elementsSheet, 0, 225, 150, 50, 55, 70, 0);
    al_draw_bitmap_region(media.backgroundBitmap, 18, 270, 210, 50, 18, 240, 0);
    al_draw_bitmap_region(media.backgroundBitmap, 18, 300, 208, 100, 18, 400, 0);
    const ALLEGRO_COLOR grey = rgb(166, 166, 166);
    al_draw_text(media.fontBold20, grey, 122, 265, ALLEGRO_ALIGN_CENTRE, "Ukryte hasła");
    for (int k = 1; k <= 7; ++k)
        al_draw_textf(media.fontBold20, grey, 70, 297 + 28 * (k - 1), ALLEGRO_ALIGN_CENTRE, "%d .", k);
    const ALLEGRO_COLOR green = rgb(22, 222, 22);
    for (int c = 0; c < 7; ++c) {
        al_draw_bitmap_region(media.elementsSheet, 210, 170, 82, 40, game.boardOriginX + cellSize * c - 1,
                              30, ALLEGRO_FLIP_HORIZONTAL);
        number(media.fontBold28, green, game.boardOriginX + cellSize * c + cellSize / 2, 36, ALLEGRO_ALIGN_CENTRE,
               c + 1);
    }
    for (int c = 0; c < 7; ++c) {
        const float y = 291 + 28 * c;
        if (game.columnFound[c] == 1)
            al_draw_text(media.fontBold28, green, 95, y, ALLEGRO_ALIGN_LEFT,
                         game.foundFinalWords[c].c_str());
        else if (game.columnFound[c] == 0 && turnMode == modeFinalTimeUp)
            al_draw_text(media.fontBold28, rgb(111, 111, 111), 95, y, ALLEGRO_ALIGN_LEFT,
                         game.finalWords[c].c_str());
    }
    al_draw_scaled_bitmap(media.logoSheet, 286, 0, 285, 410, 840, 30, 155, 230, 0);
    al_draw_scaled_bitmap(media.logoSheet, 286, 411, 285, 410, 880, 130, 155, 230, 0);
}

void drawBackground() {
    OpaqueDrawing opaque;
    al_draw_bitmap(media.backgroundBitmap, 0, 0, 0);
}

// Everything the final's board shows that stands still while a word is
// typed: it is copied from a bitmap, a full-screen copy in place of the
// background's, and drawn afresh only when what it shows changes.
bool keepingFinalBackdrop = true;
KeptFrame finalBackdrop(&media.finalBackdrop);

void drawFinalBackdrop(TurnMode turnMode) {
    const auto drawWhole = [turnMode] {
        drawBackground();
        drawFinal(turnMode);
    };
    if (!keepingFinalBackdrop) {
        drawWhole();
        return;
    }
    ScreenPrint print;
    print.add(turnMode == modeFinalTimeUp).add(game.boardOriginX);
    print.addAll(game.columnFound).addAll(game.foundFinalWords).addAll(game.finalWords);
    print.add(media.backgroundBitmap).add(media.elementsSheet).add(media.logoSheet);
    finalBackdrop.draw(print.value(), drawWhole);
}

// The glow around the current player's panel at (x0, y0): translucent
// layers, each 2 pixels wider on every side than the last.
constexpr int glowLayersMost = 10;
void drawGlowLayers(int layers, float x0, float y0) {
    for (int i = 0; i < layers; ++i)
        tintedSwatch(media.elementsSheet, al_map_rgba(30, 30, 30, 1), 20, 80, 5, 5, x0 - 2 * i, y0 - 2 * i,
                     252 + 4 * i, 62 + 4 * i);
}

void drawPlayerPanels() {
    for (int p = 0; p < playerCount; ++p) {
        const float x0 = 100 + 300 * p;
        const bool current = p == game.currentPlayer;
        const ALLEGRO_COLOR text = current ? rgb(200, 200, 200) : rgb(133, 133, 133);
        if (current) {
            const bool final = game.gamePhase == phaseFinal;
            if (ALLEGRO_BITMAP* glow = media.playerGlow[final ? 1 : 0])
                al_draw_bitmap(glow, x0 - 2 * (glowLayersMost - 1), 650 - 2 * (glowLayersMost - 1), 0);
            else
                drawGlowLayers(final ? 10 : 7, x0, 650);
        }
        al_draw_bitmap_region(media.elementsSheet, 0, 100, 252, 62, x0, 650, 0);
        al_draw_text(media.fontRegular40, text, x0 + 15, 658, ALLEGRO_ALIGN_LEFT,
                     game.players[p].name.c_str());
        number(media.fontRegular40, text, x0 + 230, 660, ALLEGRO_ALIGN_RIGHT, game.players[p].score);
        if (current)
            tintedSwatch(media.elementsSheet, al_map_rgba(40, 40, 99, 1), 20, 80, 5, 5, x0, 650, 252,
                         62);
    }
    for (int k = 1; k <= sideButtonCount; ++k) {
        al_draw_bitmap_region(media.elementsSheet, 0, 163, 140, 40, 860, 395 + 50 * (k - 1), 0);
        al_draw_text(media.fontBold20, rgb(133, 133, 133), 930, 404 + 50 * (k - 1), ALLEGRO_ALIGN_CENTRE,
                     sideButtonCaption(k));
    }
    const int k = game.hoveredButton;
    const bool lit = (game.gamePhase == phaseNormal && k >= 1 && k <= 3) || (game.gamePhase == phaseFinal && k == 3);
    if (lit)
        al_draw_text(media.fontBold20, rgb(199, 199, 199), 930, 354 + 50 * k, ALLEGRO_ALIGN_CENTRE,
                     sideButtonCaption(k));
}

}  // namespace

bool drawingBatched() { return batching; }

void setFinalBackdropKept(bool on) { keepingFinalBackdrop = on; }
int finalBackdropDrawnAfresh() { return finalBackdrop.drawnAfresh(); }

ALLEGRO_BITMAP* makePlayerGlow(int layers) {
    // Laid over nothing, the layers leave their colour and their combined
    // cover in the bitmap; drawn over the screen it blends as they would.
    const int margin = 2 * (glowLayersMost - 1);
    ALLEGRO_BITMAP* glow = al_create_bitmap(252 + 2 * margin, 62 + 2 * margin);
    if (!glow) return nullptr;
    PausedBatch paused;
    ALLEGRO_BITMAP* const target = al_get_target_bitmap();
    al_set_target_bitmap(glow);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    drawGlowLayers(layers, margin, margin);
    al_set_target_bitmap(target);
    return glow;
}

void setDrawingBatched(bool on) { batching = on; }

void drawPicture() {
    ALLEGRO_BITMAP* picture = media.pictureBitmap;
    if (!picture) return;
    OpaqueDrawing opaque;
    al_draw_scaled_bitmap(picture, 0, 0, al_get_bitmap_width(picture), al_get_bitmap_height(picture),
                          game.boardOriginX, game.boardOriginY, pictureWidth, pictureHeight, 0);
}

void drawGameScreen(TurnMode turnMode, int turnTicks, int roundSeconds) {
    BatchedDrawing batch;
    drawBoard(turnMode, turnTicks);
    drawClock(roundSeconds);
    drawTiles();
}

void drawBoard(TurnMode turnMode, int turnTicks) {
    BatchedDrawing batch;
    if (game.gamePhase == phaseFinal) {
        drawFinalBackdrop(turnMode);
    } else {
        drawBackground();
        if (game.gamePhase == phaseNormal) drawNormalRound(turnMode);
    }

    const ALLEGRO_COLOR figures = rgb(199, 199, 199);
    number(media.fontBold20, figures, 216, 155, ALLEGRO_ALIGN_RIGHT, game.baseWords);
    number(media.fontBold20, figures, 216, 185, ALLEGRO_ALIGN_RIGHT, game.pictureCount);
    number(media.fontBold20, rgb(20, 200, 80), 216, 215, ALLEGRO_ALIGN_RIGHT, game.bankAmount);
    if (game.bankAmount == 0)
        number(media.fontBold20, rgb(200, 20, 80), 216, 215, ALLEGRO_ALIGN_RIGHT, 0);

    if (game.gamePhase == phaseNormal) {
        al_draw_textf(media.fontBold28, rgb(200, 200, 20), 122, 295, ALLEGRO_ALIGN_CENTRE,
                      "Runda: %d", game.roundNumber);
        for (int i = 1; i <= game.roundNumber && i < 14; ++i) {
            const int s = game.roundStatus[i];
            swatch(10 + 10 * s, 80, 5, 5, 36 + 15 * (i - 1), 470, 10, 20);
        }
    }

    drawPlayerPanels();

    swatch(0, 80, 5, 20, 32, 553, 180, 13);
    swatch(10, 80, 5, 20, 32, 553, 1.5f * static_cast<float>(turnTicks), 13);

    // The misses in a row, and the warning that one more closes the round.
    if (game.missCount >= 1 && game.missCount < missesClosingRound) {
        for (int i = 0; i < game.missCount; ++i)
            al_draw_bitmap_region(media.elementsSheet, 20, 90, 9, 9, 239, 551 + 14 * i, 0);
        if (game.missCount == missesClosingRound - 1 && turnMode == modeTyping) {
            for (int i = 0; i < game.missCount; ++i)
                al_draw_bitmap_region(media.elementsSheet, 41, 81, 9, 9, 239, 551 + 14 * i, 0);
        }
    }
}

KeptFrame::~KeptFrame() {
    if (own_) al_destroy_bitmap(own_);
}

void KeptFrame::draw(unsigned long long print, const std::function<void()>& drawWhole) {
    ALLEGRO_BITMAP*& kept = *slot_;
    if (!kept) {
        // A new bitmap, maybe where an old one stood: it holds nothing yet.
        kept = al_create_bitmap(1024, 768);
        valid_ = false;
    }
    if (!kept) {
        drawWhole();
        return;
    }
    if (!valid_ || print != keptPrint_) {
        PausedBatch paused;
        ALLEGRO_BITMAP* const target = al_get_target_bitmap();
        al_set_target_bitmap(kept);
        drawWhole();
        al_set_target_bitmap(target);
        keptPrint_ = print;
        valid_ = true;
        ++drawnAfresh_;
    }
    OpaqueDrawing opaque;
    al_draw_bitmap(kept, 0, 0, 0);
}
