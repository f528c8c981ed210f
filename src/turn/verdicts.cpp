#include "turn/verdicts.h"

#include "core/gameState.h"
#include "core/media.h"
#include "turn/judging.h"
#include "turn/scoring.h"

namespace {

// Below this turn clock a word not in the base is named as such; a word
// submitted in the last seconds only shows.
constexpr int wordNotFoundTicks = 90;

void message(ALLEGRO_COLOR colour, float x, float y, const char* text) {
    al_draw_text(media.fontBold28, colour, x, y, ALLEGRO_ALIGN_CENTRE, text);
}

void box(int sx, int sy, float x, float y, float w, float h) {
    al_draw_scaled_bitmap(media.elementsSheet, sx, sy, 5, 5, x, y, w, h, 0);
}

void startPrompt() { message(al_map_rgb(200, 200, 200), 540, 560, "< SPACE > to start"); }

}  // namespace

Verdicts chooseVerdicts(const LoopState& loop) {
    Verdicts v;
    v.typedWord = loop.typedCount > 0;
    v.wordNotFound = v.typedWord && loop.turnMode == modeTyping &&
                     loop.turnTicks < wordNotFoundTicks && game.missCount < missesClosingRound;
    v.missingLetter = loop.missingLetter > 0 && loop.typedCount > 0;
    v.timeUp = loop.turnTicks >= game.turnTimeLimit;
    v.closeRound = game.missCount >= missesClosingRound && loop.roundActive > 0;
    v.answerVerdict = loop.turnMode > modeWordAccepted &&
                      !answerIsRight(loop.typedText, game.pictureFields[4], game.pictureFields[5],
                      game.extraAnswers);
    return v;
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
        loop.typedCount = 0;
    }
    if (v.answerVerdict) drawAnswerVerdict(loop.typedText);
}

void drawTypedWord(int count, int markPos) {
    for (int i = 0; i < count && i < 24; ++i) {
        if (i == markPos)
            al_draw_scaled_bitmap(media.elementsSheet, 41, 81, 10, 10, typedLetterX(markPos) + 4, 548,
                                  46, 56, 0);
        al_draw_bitmap_region(media.lettersSheet, smallGlyphWidth * game.typedLetters[i],
                              smallGlyphSheetY, smallGlyphWidth, 60, typedLetterX(i), typedLetterY, 0);
    }
}

void drawWordNotFound() {
    box(40, 80, 360, 482, 358, 35);
    message(al_map_rgb(200, 200, 200), 540, 482, "Nie znam tego słowa");
}

void drawMissingLetter(int missing) {
    message(al_map_rgb(220, 220, 220), 500, messageY, "brakuje litery");
    al_draw_bitmap_region(media.lettersSheet, smallGlyphWidth * (missing - 1), smallGlyphSheetY,
                          smallGlyphWidth, 60, 600, 468, 0);
}

void drawTimeUp() {
    message(al_map_rgb(220, 220, 220), 540, messageY, "Koniec czasu");
    startPrompt();
}

void drawRoundClosing() {
    box(20, 90, 360, 482, 358, 35);
    message(al_map_rgb(60, 60, 20), 530, messageY, "Runda bez odpowiedzi");
}

void drawAnswerVerdict(std::string answer) {
    if (answer.empty()) {
        message(al_map_rgb(220, 220, 20), 540, messageY, "Nie podano hasła");
    } else {
        box(40, 80, 440, 482, 200, 35);
        message(al_map_rgb(220, 200, 200), 540, messageY, "Złe hasło");
    }
    startPrompt();
}
