/*
 * Decides and draws what follows a turn. chooseVerdicts reads the outcome values the last turn
 * left in the loop record, plus the game's miss count and the round's answers, and turns them into
 * flags. showVerdicts draws the flagged verdicts each pass and, while a round closes, takes one
 * closing step per pass. drawVerdicts draws the same flags without that step. Each drawing
 * function paints into the current target and never flips.
 */
#include "turn/verdicts.h"

#include "core/gameState.h"
#include "core/layout.h"
#include "core/media.h"
#include "render/regions.h"
#include "turn/judging.h"
#include "turn/scoring.h"

namespace {

// Below this turn clock a word not in the base is named as such; a word
// submitted in the last seconds only shows.
constexpr int wordNotFoundTicks = 90;

void message(ALLEGRO_COLOR colour, ScreenPoint at, const char* text) {
    drawText(media.fontBold28, colour, at, ALLEGRO_ALIGN_CENTRE, text);
}

void box(const SheetRegion& swatch, const ScreenRect& area) { stretchRegion(media.elementsSheet, swatch, area); }

void startPrompt() { message(al_map_rgb(200, 200, 200), layout::startPrompt, "< SPACE > to start"); }

}  // namespace

// The flags are recomputed on every call, so anything showVerdicts changes in the loop takes
// effect on the next pass.
Verdicts chooseVerdicts(const LoopState& loop) {
    Verdicts v;
    v.typedWord = loop.typedCount > 0;
    // "Nie znam tego słowa" needs all of these: a typed word, the turn still in typing mode with
    // no word accepted, a turn clock under 90 ticks, and the round not already closing. For
    // example, a word submitted at turnTicks 120 shows only its letters.
    v.wordNotFound = v.typedWord && loop.turnMode == modeTyping &&
                     loop.turnTicks < wordNotFoundTicks && game.missCount < missesClosingRound;
    v.missingLetter = loop.missingLetter > 0 && loop.typedCount > 0;
    v.timeUp = loop.turnTicks >= game.turnTimeLimit;
    v.closeRound = game.missCount >= missesClosingRound && loop.roundActive > 0;
    // Applies only after a word was accepted. The typed text is checked against picture fields 4
    // and 5 and the extra answers.
    v.answerVerdict = loop.turnMode > modeWordAccepted &&
                      !answerIsRight(loop.typedText, game.pictureFields[4], game.pictureFields[5],
                      game.extraAnswers);
    return v;
}

void drawVerdicts(const LoopState& loop) {
    const Verdicts v = chooseVerdicts(loop);
    if (v.typedWord) drawTypedWord(loop.submittedLength, loop.missingPos);
    if (v.wordNotFound) drawWordNotFound();
    if (v.missingLetter) drawMissingLetter(loop.missingLetter);
    if (v.timeUp) drawTimeUp();
    if (v.closeRound) drawRoundClosing();
    if (v.answerVerdict) drawAnswerVerdict(loop.typedText);
}

void showVerdicts(LoopState& loop) {
    const Verdicts v = chooseVerdicts(loop);
    if (v.typedWord) drawTypedWord(loop.submittedLength, loop.missingPos);
    if (v.wordNotFound) drawWordNotFound();
    if (v.missingLetter) drawMissingLetter(loop.missingLetter);
    if (v.timeUp) drawTimeUp();
    if (v.closeRound) {
        drawRoundClosing();
        closeRoundStep(loop.clearIndex, loop.frameDelay, loop.roundActive);
        // Zeroing typedCount clears typedWord and missingLetter from the next pass on. The word
        // therefore shows only in the closing's first pass.
        loop.typedCount = 0;
    }
    if (v.answerVerdict) drawAnswerVerdict(loop.typedText);
}

void drawTypedWord(int count, int markPos) {
    for (int i = 0; i < count && i < maxTypedLetters; ++i) {
        // The mark is drawn before the letter, so the letter lies over it. A markPos outside
        // 0..count-1 draws no mark.
        if (i == markPos) box(layout::missingLetterMark, layout::missingLetterMarkAt(markPos));
        drawRegion(media.lettersSheet, layout::verdictGlyph(game.typedLetters[i]), {typedLetterX(i), typedLetterY});
    }
}

void drawWordNotFound() {
    box(layout::verdictBoxSwatch, layout::verdictBox);
    message(al_map_rgb(200, 200, 200), layout::wordNotFoundText, "Nie znam tego słowa");
}

void drawMissingLetter(int missing) {
    message(al_map_rgb(220, 220, 220), layout::missingLetterText, "brakuje litery");
    // The argument holds 1 + the TileCode, so one is taken off to get the glyph.
    drawRegion(media.lettersSheet, layout::verdictGlyph(missing - 1), layout::missingLetterGlyph);
}

void drawTimeUp() {
    message(al_map_rgb(220, 220, 220), layout::verdictText, "Koniec czasu");
    startPrompt();
}

void drawRoundClosing() {
    box(layout::closingBoxSwatch, layout::verdictBox);
    message(al_map_rgb(60, 60, 20), layout::roundClosingText, "Runda bez odpowiedzi");
}

void drawAnswerVerdict(std::string answer) {
    // An empty answer gets its message without the wrong-answer box.
    if (answer.empty()) {
        message(al_map_rgb(220, 220, 20), layout::verdictText, "Nie podano hasła");
    } else {
        box(layout::verdictBoxSwatch, layout::wrongAnswerBox);
        message(al_map_rgb(220, 200, 200), layout::verdictText, "Złe hasło");
    }
    startPrompt();
}
