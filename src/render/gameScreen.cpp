/*
 * Draws the game screen for each phase: the background, or in the final a full-screen backdrop
 * kept in a bitmap, then the normal round's picture and texts, the figures, the player panels with
 * the current player's glow, the side buttons, the time bar and the miss marks. A KeptFrame
 * redraws its bitmap only when a print of what it shows changes; otherwise it copies the bitmap to
 * the target. Glow bitmaps made by makePlayerGlow are used only when their width matches the
 * panels of the moment; otherwise the layers are drawn one by one.
 */
#include "render/render.h"

#include "core/gameState.h"
#include "core/layout.h"
#include "core/letters.h"
#include "core/media.h"
#include "platform/letterbox.h"
#include "render/controlKeys.h"
#include "render/fade.h"
#include "render/regions.h"
#include "render/screenPrint.h"

namespace {

// Starts true; read by drawingBatched and changed by setDrawingBatched.
bool batching = true;

ALLEGRO_COLOR rgb(int r, int g, int b) { return al_map_rgb(r, g, b); }

void number(ALLEGRO_FONT* font, ALLEGRO_COLOR colour, ScreenPoint at, int flags, int value) {
    al_draw_textf(font, colour, at.x, at.y, flags, "%d", value);
}

// Caption from field 1; the clue from field 2 up to modeAnswering (by the enum's order), from
// field 3 once the answer is guessed, and none in other modes.
void drawNormalRound(TurnMode turnMode) {
    using namespace layout;
    drawPicture();
    drawText(media.fontBold28, rgb(20, 200, 18), captionText, ALLEGRO_ALIGN_CENTRE, game.pictureFields[1].c_str());
    if (turnMode <= modeAnswering)
        drawText(media.fontBold28, rgb(22, 22, 22), clueText, ALLEGRO_ALIGN_CENTRE, game.pictureFields[2].c_str());
    else if (turnMode == modeAnswerGuessed)
        drawText(media.fontBold28, rgb(22, 22, 22), clueText, ALLEGRO_ALIGN_CENTRE, game.pictureFields[3].c_str());
}

void drawFinal(TurnMode turnMode) {
    using namespace layout;
    // A veil over the screen but the left panel, the board and the typing
    // strip, which stay as the background drew them: the same as veiling
    // everything and laying the background over those three again, for
    // half the pixels.
    static const std::vector<ScreenRect> veiled =
        rectsAround(wholeScreen, {leftPanelArea, boardArea, typingStripArea});
    for (const ScreenRect& r : veiled)
        tintRegion(media.elementsSheet, al_map_rgba(30, 50, 30, 50), finalVeilSwatch, r);
    stretchRegion(media.backgroundBitmap, leftPanelSurface, finalPanelTop);
    drawRegion(media.elementsSheet, finalPanelPlate, finalPanelPlateAt);
    drawRegion(media.backgroundBitmap, plainPanelUpper, plainPanelUpperAt);
    drawRegion(media.backgroundBitmap, plainPanelLower, plainPanelLowerAt);
    const ALLEGRO_COLOR grey = rgb(166, 166, 166);
    drawText(media.fontBold20, grey, hiddenWordsTitle, ALLEGRO_ALIGN_CENTRE, "Ukryte hasła");
    for (int line = 0; line < boardColumns; ++line) {
        const ScreenPoint at = hiddenWordNumber(line);
        al_draw_textf(media.fontBold20, grey, at.x, at.y, ALLEGRO_ALIGN_CENTRE, "%d .", line + 1);
    }
    const ALLEGRO_COLOR green = rgb(22, 222, 22);
    for (int c = 0; c < boardColumns; ++c) {
        // Plates are mirrored horizontally; numbers run from 1.
        drawRegion(media.elementsSheet, finalColumnPlate, finalColumnPlateAt(c), ALLEGRO_FLIP_HORIZONTAL);
        number(media.fontBold28, green, finalColumnNumber(c), ALLEGRO_ALIGN_CENTRE, c + 1);
    }
    for (int c = 0; c < boardColumns; ++c) {
        // A found column shows its found word in green; an unfound one shows its hidden word in
        // grey only once time is up; any other state of columnFound shows nothing.
        if (game.columnFound[c] == 1)
            drawText(media.fontBold28, green, hiddenWordText(c), ALLEGRO_ALIGN_LEFT, game.foundFinalWords[c].c_str());
        else if (game.columnFound[c] == 0 && turnMode == modeFinalTimeUp)
            drawText(media.fontBold28, rgb(111, 111, 111), hiddenWordText(c), ALLEGRO_ALIGN_LEFT,
                     game.finalWords[c].c_str());
    }
    stretchRegion(media.logoSheet, logoFirstLine, finalLogoFirstLine);
    stretchRegion(media.logoSheet, logoSecondLine, finalLogoSecondLine);
}

void drawBackground() {
    OpaqueDrawing opaque;
    al_draw_bitmap(media.backgroundBitmap, 0, 0, 0);
}

// Everything the final's board shows that stands still while a word is
// typed: it is copied from a bitmap, a full-screen copy in place of the
// background's, and drawn afresh only when what it shows changes.
bool keepingFinalBackdrop = true;
// Its bitmap lives in the media's slot, so when that slot is empty (no bitmap yet, or the media
// made anew) the KeptFrame creates a fresh one.
KeptFrame finalBackdrop(&media.finalBackdrop);

void drawFinalBackdrop(TurnMode turnMode) {
    const auto drawWhole = [turnMode] {
        drawBackground();
        drawFinal(turnMode);
    };
    // With keeping off, background and final are drawn every frame.
    if (!keepingFinalBackdrop) {
        drawWhole();
        return;
    }
    ScreenPrint print;
    // The print covers everything drawFinal reads and the three bitmaps it draws from, so a moved
    // board, a newly found word or reloaded media redraws the backdrop.
    print.add(turnMode == modeFinalTimeUp).add(game.boardOriginX);
    print.addAll(game.columnFound).addAll(game.foundFinalWords).addAll(game.finalWords);
    print.add(media.backgroundBitmap).add(media.elementsSheet).add(media.logoSheet);
    finalBackdrop.draw(print.value(), drawWhole);
}

// The glow around the current player's panel: translucent layers, each
// wider on every side than the last.
void drawGlowLayers(int layers, const ScreenRect& panel) {
    using namespace layout;
    for (int i = 0; i < layers; ++i) {
        // Layer 0 is the panel itself; if glowLayerGrowth were 3, layer 2 would stand 6 px out on
        // every side. With alpha 1 each, the cover builds up where layers overlap, darkest next to
        // the panel.
        const int grow = glowLayerGrowth * i;
        tintRegion(media.elementsSheet, al_map_rgba(30, 30, 30, 1), glowSwatch,
                   {panel.x - grow, panel.y - grow, panel.w + 2 * grow, panel.h + 2 * grow});
    }
}

void drawPlayerPanels() {
    using namespace layout;
    const int count = game.playerCount;
    for (int p = 0; p < count; ++p) {
        const ScreenRect panel = playerPanelAt(p, count);
        const bool current = p == game.currentPlayer;
        const ALLEGRO_COLOR text = current ? rgb(200, 200, 200) : rgb(133, 133, 133);
        if (current) {
            const bool final = game.gamePhase == phaseFinal;
            // The growth of the widest layer: a made glow is the panel plus this margin on every
            // side, so its width tells whether it fits the current panel size.
            const int margin = glowLayerGrowth * (glowLayersMost - 1);
            ALLEGRO_BITMAP* glow = media.playerGlow[final ? 1 : 0];
            // The glow made with the media fits the panels of that moment.
            if (glow && al_get_bitmap_width(glow) == panel.w + 2 * margin)
                al_draw_bitmap(glow, panel.x - margin, panel.y - margin, 0);
            else
                drawGlowLayers(final ? glowLayersMost : glowLayersNormal, panel);
        }
        // A panel of the sheet's own width is copied; other widths (other player counts) are
        // stretched.
        if (panel.w == playerPanel.w)
            drawRegion(media.elementsSheet, playerPanel, {panel.x, panel.y});
        else
            stretchRegion(media.elementsSheet, playerPanel, panel);
        const ScreenPoint scoreAt = playerScore(p, count);
        const std::string score = std::to_string(game.players[p].score);
        // The score is right-aligned at scoreAt.x, so its left edge lies its width to the left;
        // the name may use what is left up to nameScoreGap before it.
        const int nameRoom =
            scoreAt.x - al_get_text_width(media.fontRegular40, score.c_str()) - nameScoreGap - playerName(p, count).x;
        // A name too wide for the large letters takes smaller ones, on the
        // same baseline, before it is shortened.
        const std::string& name = game.players[p].name;
        ALLEGRO_FONT* nameFont = media.fontRegular40;
        ScreenPoint nameAt = playerName(p, count);
        // The smaller font is taken only when it was loaded.
        if (al_get_text_width(nameFont, name.c_str()) > nameRoom && media.fontBold28) {
            nameFont = media.fontBold28;
            // Moving down by the difference of the ascents keeps both fonts on the same baseline.
            nameAt.y += al_get_font_ascent(media.fontRegular40) - al_get_font_ascent(media.fontBold28);
        }
        drawText(nameFont, text, nameAt, ALLEGRO_ALIGN_LEFT, fittedName(nameFont, name, nameRoom).c_str());
        drawText(media.fontRegular40, text, scoreAt, ALLEGRO_ALIGN_RIGHT, score.c_str());
        // Laid over the text too.
        if (current) tintRegion(media.elementsSheet, al_map_rgba(40, 40, 99, 1), glowSwatch, panel);
    }
    for (int k = 1; k <= sideButtonCount; ++k) {
        const ScreenRect button = sideButtonDrawn(k);
        drawRegion(media.elementsSheet, sideButton, {button.x, button.y});
        drawText(media.fontBold20, rgb(133, 133, 133), sideButtonCaptionAt(k), ALLEGRO_ALIGN_CENTRE,
                 sideButtonCaption(k));
    }
    // The caption under the pointer lights up, where the button is watched.
    const int k = game.hoveredButton;
    // In the normal phase any side button lights; in the final only the exit button.
    const bool lit = (game.gamePhase == phaseNormal && k >= 1 && k <= sideButtonCount) ||
                     (game.gamePhase == phaseFinal && k == exitButton);
    if (lit)
        drawText(media.fontBold20, rgb(199, 199, 199), sideButtonCaptionAt(k), ALLEGRO_ALIGN_CENTRE,
                 sideButtonCaption(k));
}

}  // namespace

bool drawingBatched() { return batching; }

// Off makes drawFinalBackdrop draw everything each frame; finalBackdropDrawnAfresh counts how
// often the kept bitmap was redrawn.
void setFinalBackdropKept(bool on) { keepingFinalBackdrop = on; }
int finalBackdropDrawnAfresh() { return finalBackdrop.drawnAfresh(); }

ALLEGRO_BITMAP* makePlayerGlow(int layers) {
    // Laid over nothing, the layers leave their colour and their combined
    // cover in the bitmap; drawn over the screen it blends as they would.
    const int margin = layout::glowLayerGrowth * (layout::glowLayersMost - 1);
    // Sized for player 0's panel at the current player count, so a glow made before the count
    // changes fails the width check when drawn. Returns nullptr when the bitmap cannot be created;
    // the caller owns it.
    const ScreenRect panel = layout::playerPanelAt(0, game.playerCount);
    ALLEGRO_BITMAP* glow = al_create_bitmap(panel.w + 2 * margin, panel.h + 2 * margin);
    if (!glow) return nullptr;
    // The batch is paused while the target is switched to the glow and back.
    PausedBatch paused;
    ALLEGRO_BITMAP* const target = al_get_target_bitmap();
    al_set_target_bitmap(glow);
    // Clearing to transparent lets the layers alone decide the bitmap's colour and alpha.
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    drawGlowLayers(layers, {margin, margin, panel.w, panel.h});
    al_set_target_bitmap(target);
    return glow;
}

std::string fittedName(ALLEGRO_FONT* font, const std::string& name, int room) {
    // An empty name is returned as it is when it fits; when room is negative it comes back as the
    // ellipsis alone.
    if (al_get_text_width(font, name.c_str()) <= room) return name;
    // The font's own ellipsis where it has one.
    const std::string ellipsis = al_get_glyph_width(font, 0x2026) > 0 ? "\u2026" : "...";
    std::string shortened = name;
    while (!shortened.empty()) {
        // Drops one whole UTF-8 character from the end at a time, so a multi-byte letter is never
        // split. If nothing fits, the ellipsis alone is returned.
        shortened.erase(shortened.size() - lastCharacterBytes(shortened));
        if (al_get_text_width(font, (shortened + ellipsis).c_str()) <= room) break;
    }
    return shortened + ellipsis;
}

void setDrawingBatched(bool on) { batching = on; }

void drawPicture() {
    ALLEGRO_BITMAP* picture = media.pictureBitmap;
    // Nothing is drawn while no picture is loaded.
    if (!picture) return;
    OpaqueDrawing opaque;
    // Scaled from its own size to pictureWidth x pictureHeight at the board's origin.
    al_draw_scaled_bitmap(picture, 0, 0, al_get_bitmap_width(picture), al_get_bitmap_height(picture),
                          game.boardOriginX, game.boardOriginY, pictureWidth, pictureHeight, 0);
}

void drawGameScreen(TurnMode turnMode, int turnTicks, int roundSeconds) {
    // Board first, then the clock, then the tiles, which lie over both; drawBoard opens a batch of
    // its own inside this one.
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

    using namespace layout;
    const ALLEGRO_COLOR figures = rgb(199, 199, 199);
    number(media.fontBold20, figures, baseWordsFigure, ALLEGRO_ALIGN_RIGHT, game.baseWords);
    number(media.fontBold20, figures, pictureCountFigure, ALLEGRO_ALIGN_RIGHT, game.pictureCount);
    number(media.fontBold20, rgb(20, 200, 80), bankFigure, ALLEGRO_ALIGN_RIGHT, game.bankAmount);
    // An empty bank shows a red 0 over the green one.
    if (game.bankAmount == 0) number(media.fontBold20, rgb(200, 20, 80), bankFigure, ALLEGRO_ALIGN_RIGHT, 0);

    if (game.gamePhase == phaseNormal) {
        al_draw_textf(media.fontBold28, rgb(200, 200, 20), roundTitle.x, roundTitle.y, ALLEGRO_ALIGN_CENTRE,
                      "Runda: %d", game.roundNumber);
        // Marks for rounds 1 to the current round, never past finalRound; roundStatus is read from
        // index 1.
        for (int i = 1; i <= game.roundNumber && i <= finalRound; ++i)
            stretchRegion(media.elementsSheet, roundMarkSwatch(game.roundStatus[i]), roundMark(i));
    }

    drawPlayerPanels();
    drawMuteMark();

    stretchRegion(media.elementsSheet, timeBarTrack, timeBar);
    // The fill is timeBarPixelsPerTick wide per tick: at 0 ticks it has no width.
    al_draw_scaled_bitmap(media.elementsSheet, timeBarFill.x, timeBarFill.y, timeBarFill.w, timeBarFill.h, timeBar.x,
                          timeBar.y, timeBarPixelsPerTick * static_cast<float>(turnTicks), timeBar.h, 0);

    // The misses in a row, and the warning that one more closes the round.
    if (game.missCount >= 1 && game.missCount < missesClosingRound) {
        for (int i = 0; i < game.missCount; ++i) drawRegion(media.elementsSheet, missMark, missMarkAt(i));
        // On the last miss before the round closes, while a word is being typed, the warning marks
        // are laid over the ordinary ones.
        if (game.missCount == missesClosingRound - 1 && turnMode == modeTyping) {
            for (int i = 0; i < game.missCount; ++i) drawRegion(media.elementsSheet, lastMissMark, missMarkAt(i));
        }
    }
}

KeptFrame::~KeptFrame() {
    // Only own_ is destroyed; the bitmap held in the slot stays where it is.
    if (own_) al_destroy_bitmap(own_);
}

void KeptFrame::draw(unsigned long long print, const std::function<void()>& drawWhole) {
    ALLEGRO_BITMAP*& kept = *slot_;
    if (!kept) {
        // A new bitmap, maybe where an old one stood: it holds nothing yet.
        kept = al_create_bitmap(gameScreenWidth, gameScreenHeight);
        valid_ = false;
    }
    // When no bitmap can be created, the frame is drawn straight to the target each time, and
    // nothing is counted.
    if (!kept) {
        drawWhole();
        return;
    }
    // A newly created bitmap is always drawn, whatever the print; afterwards only a change of
    // print redraws it.
    if (!valid_ || print != keptPrint_) {
        PausedBatch paused;
        ALLEGRO_BITMAP* const target = al_get_target_bitmap();
        // The caller's target is restored after drawing into the kept bitmap, so the copy below
        // lands where it would have drawn.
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

int typedAnswerEnd(const std::string& text) {
    // The layout works from the text's width and the width of one underscore in the answer font.
    return layout::answerEnd(al_get_text_width(media.fontRegular40, text.c_str()),
                             al_get_text_width(media.fontRegular40, "_"));
}
