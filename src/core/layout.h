// The game screen's layout, named once: where every panel, figure, button
// and text stands on the 1024 x 768 screen, and every region the drawing
// takes from the sheets (tools/sheet_regions.csv lists the same regions for
// the tools that make and check the sheets). The drawing and the tests that
// look at pixels both use these names.
#pragma once

#include "core/geometry.h"

// A rectangle of a sheet, in the sheet's pixels.
struct SheetRegion {
    int x, y, w, h;
};

// A point on the screen where a text or a bitmap is anchored; the drawing's
// alignment says whether it is the text's left edge, centre or right edge.
struct ScreenPoint {
    int x, y;
};

namespace layout {

// --- the elements sheet -------------------------------------------------------

// The tile faces, plain and marked, in a normal round and in the final.
constexpr SheetRegion tileFace[2] = {{0, 0, 80, 80}, {80, 0, 80, 80}};
constexpr SheetRegion finalTileFace[2] = {{240, 2, 80, 76}, {320, 2, 80, 76}};
// Plain swatches stretched into areas.
constexpr SheetRegion helpVeilSwatch{20, 20, 5, 5};
constexpr SheetRegion timeBarTrack{0, 80, 5, 20};
constexpr SheetRegion timeBarFill{10, 80, 5, 20};
// The round's mark on the left panel, by RoundMark: the swatches stand
// side by side, 10 pixels apart.
constexpr SheetRegion roundMarkSwatch(int mark) { return {10 + 10 * mark, 80, 5, 5}; }
// The current player's glow, and the tint over the current panel.
constexpr SheetRegion glowSwatch{20, 80, 5, 5};
// The box behind "Nie znam tego słowa" and "Złe hasło".
constexpr SheetRegion verdictBoxSwatch{40, 80, 5, 5};
constexpr SheetRegion missingLetterMark{41, 81, 10, 10};
// The marks beside the time bar: a miss, and the warning before the last.
constexpr SheetRegion missMark{20, 90, 9, 9};
constexpr SheetRegion lastMissMark{41, 81, 9, 9};
// The box behind "Runda bez odpowiedzi".
constexpr SheetRegion closingBoxSwatch{20, 90, 5, 5};
// The opaque black swatch: bands, the result's boxes and every fade.
constexpr SheetRegion blackSwatch{60, 80, 5, 5};
constexpr SheetRegion answerBoxSwatch{60, 80, 10, 10};
// Greys the side buttons a turn does not watch.
constexpr SheetRegion greySwatch{80, 80, 5, 5};
constexpr SheetRegion finalVeilSwatch{100, 80, 5, 5};
constexpr SheetRegion playerPanel{0, 100, 252, 62};
// Wipes a player's score for the loss cell's count.
constexpr SheetRegion playerPanelFill{260, 100, 5, 5};
constexpr SheetRegion sideButton{0, 163, 140, 40};
constexpr SheetRegion fallingTile{144, 164, 66, 66};
constexpr SheetRegion finalColumnPlate{210, 170, 82, 40};
constexpr SheetRegion finalPanelPlate{0, 225, 150, 50};
constexpr SheetRegion helpFrame{300, 100, 160, 160};

// --- the logo sheet -----------------------------------------------------------

// The four pieces of the logo: the backdrop's two halves and the
// lettering's two lines.
constexpr SheetRegion logoBackdropLeft{0, 0, 285, 410};
constexpr SheetRegion logoBackdropRight{0, 411, 285, 410};
constexpr SheetRegion logoFirstLine{286, 0, 285, 410};
constexpr SheetRegion logoSecondLine{286, 411, 285, 410};

// --- the letters sheet --------------------------------------------------------

// The large glyph of a TileCode on a tile, and the small one when typed;
// a typed word's small glyphs are cut two rows shorter in the verdicts.
constexpr int largeGlyphWidth = 65;
constexpr SheetRegion largeGlyph(int code) { return {largeGlyphWidth * code, 0, largeGlyphWidth, 73}; }
constexpr SheetRegion typedGlyph(int code) {
    return {smallGlyphWidth * code, smallGlyphSheetY, smallGlyphWidth, 62};
}
constexpr SheetRegion verdictGlyph(int code) {
    return {smallGlyphWidth * code, smallGlyphSheetY, smallGlyphWidth, 60};
}

// --- the background -----------------------------------------------------------

// The left panel's plain surface, stretched over the panel's parts.
constexpr SheetRegion leftPanelSurface{20, 50, 5, 5};
// Plain stretches of the left panel, laid over its figures in the final.
constexpr SheetRegion plainPanelUpper{18, 270, 210, 50};
constexpr SheetRegion plainPanelLower{18, 300, 208, 100};
// The background under the bank's figure and under the clue's line,
// copied back to wipe them.
constexpr ScreenRect bankFigureWipe{160, 212, 61, 28};
constexpr ScreenRect clueLineWipe{244, 33, 550, 33};
// Under the bonus figure (right-aligned at bonusFigureX).
constexpr ScreenRect bonusFigureWipe{bonusFigureX - 56, bonusFigureY - 3, 61, 28};

// --- the left panel -----------------------------------------------------------

// The caption of the round's picture, centred.
constexpr ScreenPoint captionText{122, 92};
// The figures right-aligned: words in the base, pictures, the bank.
constexpr ScreenPoint baseWordsFigure{216, 155};
constexpr ScreenPoint pictureCountFigure{216, 185};
constexpr ScreenPoint bankFigure{216, 215};
// "Runda: N", centred.
constexpr ScreenPoint roundTitle{122, 295};
// The round's clock: the minutes and the colon right-aligned at the same
// x, the colon 2 pixels higher, the seconds right-aligned after them.
constexpr ScreenPoint clockMinutes{125, 350};
constexpr ScreenPoint clockColon{125, 348};
constexpr ScreenPoint clockSeconds{169, 350};
// The mark of round i (from 1), 15 pixels apart.
constexpr ScreenRect roundMark(int round) { return {36 + 15 * (round - 1), 470, 10, 20}; }
// The turn's time bar: its track, and its fill 1.5 pixels a tick.
constexpr ScreenRect timeBar{32, 553, 180, 13};
constexpr float timeBarPixelsPerTick = 1.5f;
// The misses in a row, one under the other beside the time bar.
constexpr ScreenPoint missMarkAt(int i) { return {239, 551 + 14 * i}; }

// --- the final's left panel and columns ---------------------------------------

// The left panel's top, over the clock's place, with its plate.
constexpr ScreenRect finalPanelTop{23, 45, 200, 90};
constexpr ScreenPoint finalPanelPlateAt{55, 70};
constexpr ScreenPoint plainPanelUpperAt{18, 240};
constexpr ScreenPoint plainPanelLowerAt{18, 400};
// "Ukryte hasła", then the numbered lines of the words found, 28 pixels
// apart: the number centred, the word from its left edge.
constexpr ScreenPoint hiddenWordsTitle{122, 265};
constexpr int hiddenWordLineStep = 28;
constexpr ScreenPoint hiddenWordNumber(int line) { return {70, 297 + hiddenWordLineStep * line}; }
constexpr ScreenPoint hiddenWordText(int line) { return {95, 291 + hiddenWordLineStep * line}; }
// The plate and the number above each column of the board.
constexpr ScreenPoint finalColumnPlateAt(int column) { return {boardLeft + cellSize * column - 1, 30}; }
constexpr ScreenPoint finalColumnNumber(int column) { return {boardLeft + cellSize * column + cellSize / 2, 36}; }
// The logo's lettering, in two lines, on the right.
constexpr ScreenRect finalLogoFirstLine{840, 30, 155, 230};
constexpr ScreenRect finalLogoSecondLine{880, 130, 155, 230};
// The areas the final's veil leaves as the background drew them.
constexpr ScreenRect leftPanelArea{16, 41, 212, 548};
constexpr ScreenRect boardArea{242, 20, 595, 514};
constexpr ScreenRect typingStripArea{243, 546, 596, 62};

// --- the tiles ----------------------------------------------------------------

// Within a cell: the large glyph's corner, and the final's values centred
// (the loss cell's "X" is larger, and stands higher).
constexpr ScreenPoint glyphInCell{7, 1};
// The final's face, its region turned on its side to stand 76 x 80.
constexpr ScreenRect finalFaceInCell{2, 0, 76, 80};
constexpr ScreenPoint valueInCell{40, 22};
constexpr ScreenPoint lossMarkInCell{40, 16};

// --- the board's strips -------------------------------------------------------

// The clue (or the answer) above the board, centred.
constexpr ScreenPoint clueText{530, 32};
// The turn's messages, centred on the message line.
constexpr ScreenPoint typePrompt{530, messageY};
constexpr ScreenPoint answerPrompt{530, messageY};
constexpr ScreenPoint wordPoints{510, messageY};
constexpr ScreenPoint bonusPoints{530, messageY};
// The cursor after the typed letters (42 pixels each), or after the
// answer's text.
constexpr ScreenPoint typingCursor(int typed) { return {268 + 42 * typed, 552}; }
constexpr ScreenPoint answerCursor(int textWidth) { return {textWidth + 265, 550}; }
// Where the cursor after a typed answer `textWidth` wide ends, the cursor
// `cursorWidth` wide; the answer box takes what ends at answerBoxEnd, and no
// letter is taken past it.
constexpr int answerEnd(int textWidth, int cursorWidth) { return answerCursor(textWidth).x + cursorWidth; }
constexpr int answerBoxEnd = answerBox.x + answerBox.w;

// The verdicts: the box behind a message, the message, the mark behind a
// missing letter and the letter itself.
constexpr ScreenRect verdictBox{360, 482, 358, 35};
constexpr ScreenRect wrongAnswerBox{440, 482, 200, 35};
constexpr ScreenPoint wordNotFoundText{540, 482};
constexpr ScreenPoint verdictText{540, messageY};
constexpr ScreenPoint missingLetterText{500, messageY};
constexpr ScreenPoint missingLetterGlyph{600, 468};
constexpr ScreenRect missingLetterMarkAt(int pos) { return {typedLetterX(pos) + 4, 548, 46, 56}; }
constexpr ScreenPoint roundClosingText{530, messageY};
constexpr ScreenPoint startPrompt{540, 560};
constexpr ScreenPoint openingText{540, 250};

// The final's running figures: what the loss cell took, and what the final
// has won (also the loss cell's amount, before "Zabieramy Ci te:").
constexpr ScreenPoint finalLostFigure{265, messageY};
constexpr ScreenPoint finalGainedFigure{820, messageY};

// --- the players and the side buttons -----------------------------------------

// Player p's panel of `count` players, its name from the left and its
// score right-aligned. Two or three panels stand as wide as the sheet's
// panel, 300 pixels apart, centred under the board and the left panel;
// four are narrower and closer, centred on the screen, so that the glow
// around one never reaches the next or the screen's edge.
constexpr int panelStep(int count) { return count >= 4 ? 250 : 300; }
constexpr int panelWidth(int count) { return count >= 4 ? 222 : 252; }
constexpr int panelsCentre(int count) { return count >= 4 ? 512 : 526; }
constexpr ScreenRect playerPanelAt(int p, int count) {
    return {panelsCentre(count) - ((count - 1) * panelStep(count) + panelWidth(count)) / 2 + panelStep(count) * p,
            650, panelWidth(count), 62};
}
constexpr ScreenPoint playerName(int p, int count) { return {playerPanelAt(p, count).x + 15, 658}; }
constexpr ScreenPoint playerScore(int p, int count) {
    return {playerPanelAt(p, count).x + playerPanelAt(p, count).w - 22, 660};
}
// The room between a name and the score right of it.
constexpr int nameScoreGap = 12;
// The part of the panel wiped under the score while the loss cell counts.
constexpr ScreenRect playerScoreWipe(int p, int count) { return {playerScore(p, count).x - 125, 665, 133, 33}; }
// The glow's layers, each 2 pixels wider on every side than the last: more
// in the final.
constexpr int glowLayersNormal = 7;
constexpr int glowLayersMost = 10;
constexpr int glowLayerGrowth = 2;
// Side button k's caption, centred.
constexpr ScreenPoint sideButtonCaptionAt(int k) { return {930, 404 + 50 * (k - 1)}; }
// Where a new round leaves the pointer: off the board, the side buttons
// and the panels.
constexpr ScreenPoint pointerAtDeal{930, 560};

// --- round start and the finalist's announcement ------------------------------

// The plate under "Runda", tinted as a round opens; the band across the
// board opening around its middle line.
constexpr ScreenRect openingPlate{22, 288, 195, 120};
constexpr int openingBandMiddle = 280;
constexpr ScreenRect announcementBand{boardLeft, 260, pictureWidth, 50};
constexpr ScreenPoint announcementText{530, 265};

// --- the result ---------------------------------------------------------------

// The band that opens the result, around its middle line.
constexpr int resultBandMiddle = 270;
// The result panel and the payout's box across the board, and their lines.
constexpr ScreenRect resultPanel{boardLeft, 220, pictureWidth, 100};
constexpr ScreenPoint resultWinnings{530, 230};
constexpr ScreenPoint resultChoice{530, 275};
constexpr ScreenRect payoutBox{boardLeft, 210, pictureWidth, 140};
constexpr ScreenPoint payoutTitle{530, 220};
constexpr ScreenPoint payoutLine{530, 280};
// "Nowa Gra" in the picture, centred.
constexpr ScreenPoint newGameText{pictureWidth / 2, 180};

// --- the pause and the sound's mark --------------------------------------------

// The darkened band across the board under "PAUZA" and the line that says
// how to go on.
constexpr ScreenRect pauseBand{boardLeft, 230, pictureWidth, 120};
constexpr ScreenPoint pauseText{530, 250};
constexpr ScreenPoint pauseHint{530, 305};
// "bez dźwięku" under the side buttons while the sound is off.
constexpr ScreenPoint muteMark{930, 575};

// --- the help screens ---------------------------------------------------------

// The panels the veil and the frame cover (the frame reaches lower); the
// rules' lines stand from their left edge, the information's centred.
constexpr ScreenRect rulesPanelArea{200, 30, 670, 710};
constexpr ScreenRect infoPanelArea{200, 100, 670, 510};
constexpr int helpFrameBelow = 5;
constexpr int rulesTextLeft = 240;
constexpr int infoTextCentre = 530;

// --- the title ----------------------------------------------------------------

constexpr ScreenPoint versionText{600, 500};

}  // namespace layout
