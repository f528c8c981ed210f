#include "rounds/rounds.h"

#include "core/gameState.h"
#include "core/layout.h"
#include "core/media.h"
#include "core/promise.h"
#include "data/catalogue.h"
#include "data/extraAnswers.h"
#include "data/pictureFile.h"
#include "render/render.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// The values hidden under the final's cells, drawn evenly from this table:
// small ones are the likeliest.
const int bonusTable[] = {5, 5, 5, 10, 10, 20, 20, 30, 30, 40, 40, 50, 75, 100, 200};
constexpr int bonusTableSize = static_cast<int>(sizeof bonusTable / sizeof bonusTable[0]);

// A normal round's board is shuffled by this many swaps of two cells; the
// final's columns each by this many swaps within the column.
constexpr int boardSwaps = 51;
constexpr int columnSwaps = 34;
// Swaps draw among the cells but the last: the last cell keeps the last
// letter of the seventh word.
constexpr int swappedCells = boardCells - 1;
// The loss cell is drawn among the first six columns: never in the last.
constexpr int lossCells = boardCells - boardRows;

// A caption or clue wider than its place on the board is shortened to fit
// with "..." after it, as odslona-catalogue check measures it, and said once
// a run for each record: a long one ran past the board, or across the
// screen.
void fitRecordTexts(int line) {
    if (!media.fontBold28) return;
    static std::set<std::string> said;
    const struct {
        int field;
        int maxWidth;
        const char* name;
        const char* place;
    } texts[] = {{1, captionMaxWidth, "caption (field 1)", "the left panel"},
                 {2, clueMaxWidth, "clue (field 2)", "the clue's line"},
                 {3, clueMaxWidth, "shown answer (field 3)", "the clue's line"}};
    for (const auto& t : texts) {
        std::string& text = game.pictureFields[t.field];
        const int width = al_get_text_width(media.fontBold28, text.c_str());
        if (width <= t.maxWidth) continue;
        const std::string where = cataloguePath() + ":" + std::to_string(line + 1);
        if (said.insert(where + t.name + text).second)
            std::fprintf(stderr, "odslona: %s: the %s is %d px wide; %s takes %d, so it is shown shortened\n",
                         where.c_str(), t.name, width, t.place, t.maxWidth);
        // No text that fits is longer than a hundred bytes.
        if (text.size() > 100) {
            std::size_t end = 100;
            while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
            text.resize(end);
        }
        while (!text.empty() && al_get_text_width(media.fontBold28, (text + "...").c_str()) > t.maxWidth)
            text.erase(text.size() - lastCharacterBytes(text));
        text += "...";
    }
    // A typed form cannot be shortened: one longer than the answer box can
    // never be typed whole, so the round is played with it, and said.
    if (!media.fontRegular40) return;
    for (int field = 4; field <= 5; ++field) {
        const std::string& form = game.pictureFields[field];
        const int end = typedAnswerEnd(form);
        if (end <= layout::answerBoxEnd) continue;
        const std::string where = cataloguePath() + ":" + std::to_string(line + 1);
        if (said.insert(where + std::to_string(field) + form).second)
            std::fprintf(stderr,
                         "odslona: %s: the typed form (field %d) \"%s\" is too long to type: it would end at %d px, "
                         "past the answer box's end at %d (odslona-catalogue check finds it)\n",
                         where.c_str(), field, form.c_str(), end, layout::answerBoxEnd);
    }
}

void dealInOrder() {
    // A final dealt without the words of a normal round has no letters to
    // deal; the board then stays as it is.
    const int letters = std::min<int>(boardCells, static_cast<int>(game.finalLetters.size()));
    for (int i = 0; i < letters; ++i) {
        const int code = tileCodeOfOneByte(game.finalLetters[i]);
        if (code >= 0) game.boardLetters[i] = code;
    }
}

void swapCells(int a, int b) {
    const int keep = game.boardLetters[a];
    game.boardLetters[a] = game.boardLetters[b];
    game.boardLetters[b] = keep;
}

void loadRoundPicture(int n) {
    std::string problem;
    ALLEGRO_BITMAP* picture = loadPicture(picturePath(n), &problem);
    if (!picture) {
        std::fprintf(stderr, "odslona: %s; showing a placeholder\n", problem.c_str());
        picture = makePlaceholderPicture();
    }
    if (!picture) return;  // keep the old picture rather than none
    if (media.pictureBitmap) al_destroy_bitmap(media.pictureBitmap);
    media.pictureBitmap = picture;
    ++media.pictureVersion;
}

}  // namespace

int tileCodeOfOneByte(char byte) {
    // The one-byte form writes a..z as themselves and the nine Polish
    // letters as 'A'..'I' (TileCodes 26..34).
    constexpr int firstPolishCode = 26;
    const int v = static_cast<signed char>(byte);
    if (v > '`') return v - 'a';
    if (v == '`') return -1;
    return v - 'A' + firstPolishCode;
}

void setupRound() {
    // Every set-up of a game takes a picture not shown before in it.
    if (!promiseKept(game.roundNumber >= 0 && game.roundNumber < finalRound &&
                         game.pictureCount > game.roundNumber,
                     "setupRound", "a picture not yet shown in this game is left to deal"))
        return;
    int n = 0;
    for (;;) {
        const int k = std::rand() % game.pictureCount;
        n = game.pictureLines.empty() ? k : game.pictureLines[static_cast<size_t>(k)];
        game.usedPictures[game.roundNumber] = n;
        int repeats = 0;
        for (int r = 0; r < game.roundNumber; ++r) repeats += game.usedPictures[r] == n;
        if (repeats == 0) break;
    }
    loadRoundPicture(n);
    const std::string catalogue = cataloguePath();
    readCatalogueRecord(catalogue, n, game.pictureFields);
    fitRecordTexts(n);
    game.extraAnswers = extraAnswersOf(extraAnswersPath(catalogue), n);
    if (game.gamePhase == phaseNormal) chooseFinalWords();

    dealInOrder();
    for (int swaps = 0; swaps < boardSwaps;) {
        const int a = std::rand() % swappedCells;
        const int b = std::rand() % swappedCells;
        if (a != b) {
            swapCells(a, b);
            ++swaps;
        }
    }
    std::copy(game.boardLetters, game.boardLetters + boardCells, game.unmarkedLetters);

    if (game.gamePhase == phaseFinal) {
        for (int& value : game.finalValues) value = bonusTable[std::rand() % bonusTableSize];
        game.finalValues[std::rand() % lossCells] = 0;
        dealInOrder();
        for (int c = 0; c < boardCells; c += boardRows) {
            for (int swaps = 0; swaps < columnSwaps;) {
                const int a = c + std::rand() % boardRows;
                const int b = c + std::rand() % boardRows;
                if (a != b) {
                    swapCells(a, b);
                    ++swaps;
                }
            }
        }
    }
}
