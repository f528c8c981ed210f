// The final, played as one long turn: which column a word fits, the turning
// of its letters and the scoring of its cells at their pace, the words that
// fit nothing, the clock that stands meanwhile, the two running figures,
// the side buttons, and the money of whole finals through the main loop,
// from the finalist's score to the bank file left when the program ends.
#include "core/gameState.h"
#include "core/loopState.h"
#include "platform/scripted.h"
#include "shell/mainLoop.h"
#include "shell/mediaLifecycle.h"
#include "support/fixture.h"
#include "support/gameRun.h"
#include "support/screenProbe.h"
#include "turn/finalTurn.h"
#include "turn/turn.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The seven columns as dealt, each a word of the base with its letters
// shuffled: kotek, łódka, żabka, domek, lampa, kotek again, sarna.
const char* const finalColumns[boardColumns] = {"ketok", "kałód", "bażak", "medok", "palma", "okekt", "rasna"};
// The values under the cells by row, from the top: a column is worth 185.
const int rowValues[boardRows] = {5, 10, 20, 50, 100};
constexpr int columnWorth = 185;

std::vector<TileCode> lettersOf(const std::string& utf8) {
    std::vector<TileCode> out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const TileCode polish = polishLetterAt(utf8, i);
        out.push_back(polish >= 0 ? polish : utf8[i] - 'a');
        if (polish >= 0) ++i;
    }
    return out;
}

FixtureOptions finalFixture() {
    FixtureOptions options;
    // kodem holds domek's letters; ławka is a word that no column holds;
    // kotki is not in the base.
    for (const char* word : {"kodem", "sarna", "ławka"}) options.words.push_back(word);
    return options;
}

// The final's board as the deal leaves it, with the loss under `lossCell`
// (-1: none).
void dealFinal(int lossCell) {
    for (int c = 0; c < boardColumns; ++c) {
        const std::vector<TileCode> letters = lettersOf(finalColumns[c]);
        for (int r = 0; r < boardRows; ++r) {
            const int cell = c * boardRows + r;
            game.boardLetters[cell] = letters[static_cast<size_t>(r)];
            game.finalValues[cell] = cell == lossCell ? 0 : rowValues[r];
            game.tileState[cell] = 0;
        }
        game.finalWords[c] = std::vector<std::string>{"kotek", "łódka", "żabka", "domek", "lampa", "kotek", "sarna"}[c];
        game.columnFound[c] = 0;
        game.foundFinalWords[c].clear();
    }
    game.gamePhase = phaseFinal;
    game.roundNumber = finalRound;
    for (int r = 1; r <= normalRounds; ++r) game.roundStatus[r] = markAnswered;
    game.roundStatus[finalRound] = markInPlay;
}

// Types the words one after the other from `at`, each followed by Enter,
// `spacing` seconds apart: long enough for a found column's letters and
// values, and for the loss cell's count.
void typeWords(const std::vector<std::string>& words, double at, double spacing = 8.0) {
    for (size_t i = 0; i < words.size(); ++i) scripted::typeText(words[i] + "\r", at + spacing * i, 0.2);
}

// "10:0.5" for samples[10] at gain 0.5; a speed other than 1 follows "x".
std::vector<std::string> soundsFrom(double from, int index = -1) {
    std::vector<std::string> out;
    for (const scripted::PlayedSound& s : scripted::sounds()) {
        if (s.at < from || (index >= 0 && s.index != index)) continue;
        std::string text = std::to_string(s.index) + ":" + std::to_string(s.gain).substr(0, 3);
        if (s.speed != 1.0f) text += "x" + std::to_string(s.speed).substr(0, 3);
        out.push_back(text);
    }
    return out;
}

double firstSound(int index, double from) {
    for (const scripted::PlayedSound& s : scripted::sounds())
        if (s.index == index && s.at >= from) return s.at;
    return -1;
}

// Frames are drawn blind but for one, the first drawn wholly after `at`
// (the back buffer of a frame is chosen at the flip before it), which
// `look` sees; then blind again.
void lookOnceAfter(double at, std::function<void(ALLEGRO_BITMAP* screen)> look) {
    scripted::drawBlindUntil(at);
    auto previous = std::make_shared<double>(-1.0);
    auto done = std::make_shared<bool>(false);
    scripted::onFlip([at, previous, done, look](ALLEGRO_BITMAP* screen, long, double now) {
        const bool real = *previous >= at;
        *previous = now;
        if (!real || *done) return;
        *done = true;
        look(screen);
        scripted::drawBlindUntil(1e9);
    });
}

class FinalTurn : public ::testing::Test {
protected:
    static void SetUpTestSuite() { session_ = std::make_unique<MediaSession>(finalFixture()); }
    static void TearDownTestSuite() { session_.reset(); }

    void SetUp() override {
        freshStateKeepingMedia();
        dealFinal(-1);
        game.currentPlayer = 2;
        game.players[0].score = 40;
        game.players[1].score = 70;
        game.players[2].score = 100;
        game.bankAmount = 300;
        scripted::drawBlindUntil(1e9);
        platform::targetScreen();
    }
    void TearDown() override {
        scripted::onFlip(nullptr);
        scripted::mouseAt(0, 0, 0, scripted::clock());
    }

    void play() {
        playTurn(loop);
    }

    LoopState loop;
    static std::unique_ptr<MediaSession> session_;
};
std::unique_ptr<MediaSession> FinalTurn::session_;

// --- which column a word fits ---------------------------------------------------

struct Fit {
    const char* name;
    const char* word;
    std::vector<int> emptiedColumns;  // found before
    int column;
    std::vector<int> cells;
};

void PrintTo(const Fit& f, std::ostream* os) { *os << f.name; }

class ColumnFitting : public ::testing::TestWithParam<Fit> {};

TEST_P(ColumnFitting, TheFirstColumnHoldingExactlyTheFiveLettersInTypedOrder) {
    const Fit& f = GetParam();
    TileCode board[boardCells];
    for (int c = 0; c < boardColumns; ++c) {
        const std::vector<TileCode> letters = lettersOf(finalColumns[c]);
        const bool emptied = std::count(f.emptiedColumns.begin(), f.emptiedColumns.end(), c) > 0;
        for (int r = 0; r < boardRows; ++r)
            board[c * boardRows + r] = emptied ? emptyCell : letters[static_cast<size_t>(r)];
    }
    std::vector<TileCode> copy(board, board + boardCells);
    const std::vector<TileCode> typed = lettersOf(f.word);
    const ColumnFit fit = fitColumn(board, typed.data(), static_cast<int>(typed.size()));
    EXPECT_EQ(fit.column, f.column);
    if (f.column >= 0) {
        EXPECT_EQ(std::vector<int>(fit.cells, fit.cells + 5), f.cells);
    }
    EXPECT_EQ(std::vector<TileCode>(board, board + boardCells), copy) << "the board is not touched";
}

INSTANTIATE_TEST_SUITE_P(
    Words, ColumnFitting,
    ::testing::Values(
        // Column 3 shows m e d o k: each typed letter turns its own cell.
        Fit{"same_letters_other_order", "kodem", {}, 3, {19, 18, 17, 16, 15}},
        Fit{"the_dealt_word", "domek", {}, 3, {17, 18, 15, 16, 19}},
        // kotek's two k's take the column's two k's, the first from the top
        // first; columns 0 and 5 both hold kotek.
        Fit{"two_columns_take_the_lower", "kotek", {}, 0, {0, 3, 2, 1, 4}},
        Fit{"the_found_one_left_out", "kotek", {0}, 5, {26, 25, 29, 27, 28}},
        Fit{"polish_letters", "łódka", {}, 1, {7, 8, 9, 5, 6}},
        Fit{"both_found", "kotek", {0, 5}, -1, {}},
        Fit{"four_letters_never", "kote", {}, -1, {}},
        Fit{"six_letters_never", "kotekk", {}, -1, {}},
        // Two a's, each its own cell; a third a is one too many for
        // every column.
        Fit{"a_letter_twice", "lampa", {}, 4, {22, 21, 23, 20, 24}},
        Fit{"a_letter_once_too_often", "aampa", {}, -1, {}},
        Fit{"a_letter_no_column_holds", "ławka", {}, -1, {}}),
    [](const ::testing::TestParamInfo<Fit>& info) { return std::string(info.param.name); });

// --- a found column -------------------------------------------------------------

TEST_F(FinalTurn, AFoundColumnTurnsItsLettersInTypedOrderThenScoresItsCellsFromTheTop) {
    struct Seen {
        double at;
        int turned[5];
        int scored[5];
        int score;
    };
    std::vector<Seen> seen;
    scripted::onFlip([&](ALLEGRO_BITMAP*, long, double at) {
        Seen s{at, {}, {}, game.players[2].score};
        for (int r = 0; r < 5; ++r) {
            s.turned[r] = game.tileState[15 + r];
            s.scored[r] = game.boardLetters[15 + r] == emptyCell;
        }
        seen.push_back(s);
    });
    const double t0 = scripted::clock();
    typeWords({"kodem"}, t0 + 0.2);
    scripted::typeChar(27, t0 + 8.0);
    play();

    // The time each cell turned and was scored, by cell.
    double turnedAt[5] = {}, scoredAt[5] = {};
    for (const Seen& s : seen) {
        for (int r = 0; r < 5; ++r) {
            if (s.turned[r] && turnedAt[r] == 0) turnedAt[r] = s.at;
            if (s.scored[r] && scoredAt[r] == 0) scoredAt[r] = s.at;
        }
    }
    // Column 3 shows m e d o k: k, o, d, e, m turn in this order, one a
    // frame, 0.7 s apart, the first in the frame of Enter.
    const double enterAt = t0 + 0.2 + 5 * 0.2;
    const int typedOrder[5] = {4, 3, 2, 1, 0};
    EXPECT_NEAR(turnedAt[typedOrder[0]], enterAt, 0.01);
    for (int k = 1; k < 5; ++k)
        EXPECT_NEAR(turnedAt[typedOrder[k]] - turnedAt[typedOrder[k - 1]], 0.7, 0.005) << "letter " << k;
    // Then the cells from the top, 0.1 s apart.
    EXPECT_NEAR(scoredAt[0] - turnedAt[typedOrder[4]], 0.7, 0.005);
    for (int r = 1; r < 5; ++r) EXPECT_NEAR(scoredAt[r] - scoredAt[r - 1], 0.1, 0.005) << "row " << r;
    // Each scored cell adds its value in its own frame.
    int last = 100;
    for (const Seen& s : seen) {
        const int rowsScored = static_cast<int>(std::count(s.scored, s.scored + 5, 1));
        int expected = 100;
        for (int r = 0; r < rowsScored; ++r) expected += rowValues[r];
        EXPECT_EQ(s.score, expected) << "at " << s.at;
        EXPECT_GE(s.score, last);
        last = s.score;
    }
    EXPECT_EQ(game.players[2].score, 100 + columnWorth);
    EXPECT_EQ(std::vector<int>({game.players[0].score, game.players[1].score}), std::vector<int>({40, 70}));
    EXPECT_EQ(game.bankAmount, 300);
    EXPECT_EQ(game.foundFinalWords[3], "kodem") << "the word typed, not the one dealt";
    EXPECT_EQ(std::vector<int>(game.columnFound, game.columnFound + 7), std::vector<int>({0, 0, 0, 1, 0, 0, 0}));
    for (int i = 0; i < boardCells; ++i) {
        const bool column3 = i >= 15 && i < 20;
        EXPECT_EQ(game.tileState[i], column3 ? 1 : 0) << "cell " << i;
        EXPECT_EQ(game.boardLetters[i] == emptyCell, column3) << "cell " << i;
    }
    EXPECT_EQ(loop.turnMode, modeTyping);
    EXPECT_EQ(loop.typedText, "");
    EXPECT_EQ(loop.typedCount, 0);
    // A mark for each letter, and the second cell's sound.
    EXPECT_EQ(soundsFrom(enterAt - 0.001), std::vector<std::string>({"1:0.7", "1:0.7", "1:0.7", "1:0.7", "1:0.7",
                                                                      "2:0.8x1.2"}));
    EXPECT_NEAR(firstSound(soundTake, enterAt), scoredAt[1], 0.001);
}

// Every frame flipped while columns are found shows the board as it then
// stands: turned letters on the marked face, scored cells without a face,
// and nothing left over from the frames of the taken points.
TEST_F(FinalTurn, EveryFrameShowsTheBoardAsItStandsThroughTheLossCell) {
    dealFinal(7);
    std::vector<std::string> problems;
    int frames = 0, afterCount = 0;
    bool counting = false;
    // The count moves a point to the bank before each of its frames, and
    // nothing else moves the bank in the final.
    int bankSeen = game.bankAmount;
    // Only the frames of the columns are drawn for real: the back buffer of
    // a frame is chosen at the flip before it.
    bool real = false;
    scripted::onFlip([&](ALLEGRO_BITMAP* screen, long, double at) {
        const bool drawnForReal = real;
        real = loop.turnMode == modeFinalTurning || loop.turnMode == modeFinalScoring;
        scripted::drawBlindUntil(real ? 0 : 1e9);
        if (game.bankAmount != bankSeen) {  // a frame of the count itself
            bankSeen = game.bankAmount;
            counting = true;
            return;
        }
        if (!drawnForReal) return;
        ++frames;
        afterCount += counting;
        counting = false;
        const int magenta[3] = {255, 0, 255};
        for (int y = 0; y < 768; y += 16)
            for (int x = 0; x < 1024; x += 16)
                if (closeTo(pixel(screen, x, y), magenta, 2)) {
                    problems.push_back("magenta at " + std::to_string(x) + ", " + std::to_string(y) + " at " +
                                       std::to_string(at));
                    return;
                }
        for (int i = 0; i < boardCells; ++i) {
            const Rgb face = pixel(screen, game.tileX[i] + 4, game.tileY[i] + 40);
            const bool plain = closeTo(face, fixtureColours::finalTilePlain, 4);
            const bool marked = closeTo(face, fixtureColours::finalTileMarked, 4);
            const bool ok = game.boardLetters[i] == emptyCell ? !plain && !marked
                                                              : (game.tileState[i] ? marked : plain);
            if (!ok)
                problems.push_back("cell " + std::to_string(i) + " shows " + describe(face) + " at " +
                                   std::to_string(at));
        }
    });
    const double t0 = scripted::clock();
    typeWords({"kotek", "łódka"}, t0 + 0.2);
    scripted::typeChar(27, t0 + 17.0);
    play();
    EXPECT_EQ(afterCount, 1) << "the frame of the loss cell, flipped after the count";
    // Of each column the frames after Enter: four letters, five cells.
    EXPECT_EQ(frames, 2 * 9);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
    EXPECT_EQ(game.players[2].score, 100 + 150);
    EXPECT_EQ(game.bankAmount, 300 + 200);
}

// --- words that fit nothing ---------------------------------------------------------

struct Miss {
    const char* name;
    const char* word;
    bool paused;  // 1.3 s before the buzzer: a word of the base
};

void PrintTo(const Miss& m, std::ostream* os) { *os << m.name; }

class FinalMiss : public FinalTurn, public ::testing::WithParamInterface<Miss> {};

TEST_P(FinalMiss, IsGoneAfterTheBuzzerAndTheFinalGoesOn) {
    const Miss& m = GetParam();
    std::vector<std::string> typedAt;
    const double t0 = scripted::clock();
    const size_t letters = lettersOf(m.word).size();
    const double enterAt = t0 + 0.2 + 0.2 * static_cast<double>(letters);
    typeWords({m.word, "kotek"}, t0 + 0.2, 4.0);
    scripted::typeChar(27, t0 + 11.0);
    play();

    const double buzzerAt = firstSound(soundBuzzer, t0);
    ASSERT_GT(buzzerAt, 0);
    EXPECT_NEAR(buzzerAt - enterAt, m.paused ? 1.3 : 0.0, 0.01);
    // Between the Enter and the next word only the buzzer sounded.
    std::vector<std::string> between;
    for (const scripted::PlayedSound& s : scripted::sounds())
        if (s.at >= enterAt - 0.001 && s.at < t0 + 4.2) between.push_back(std::to_string(s.index));
    EXPECT_EQ(between, std::vector<std::string>({"10"}));
    EXPECT_EQ(soundsFrom(buzzerAt, soundBuzzer), std::vector<std::string>({"10:0.5"}));
    // The word was gone: kotek, typed next, found column 0.
    EXPECT_EQ(game.foundFinalWords[0], "kotek");
    EXPECT_EQ(std::count(game.columnFound, game.columnFound + 7, 1), 1);
    EXPECT_EQ(game.players[2].score, 100 + columnWorth);
    EXPECT_EQ(game.bankAmount, 300);
    EXPECT_EQ(loop.turnMode, modeTyping);
}

INSTANTIATE_TEST_SUITE_P(
    Words, FinalMiss,
    ::testing::Values(Miss{"four_letters_of_the_base", "pies", true},
                      Miss{"five_letters_of_the_base_no_column_holds", "ławka", true},
                      Miss{"six_letters_of_the_base", "kanapa", true},
                      Miss{"not_in_the_base", "kotki", false},
                      Miss{"four_letters_not_in_the_base", "kote", false}),
    [](const ::testing::TestParamInfo<Miss>& info) { return std::string(info.param.name); });

// --- the clock and Enter stand while a column shows -----------------------------------

TEST_F(FinalTurn, KeysAndTheClockStandWhileAColumnShowsAndTheFinalEndsOnItsTime) {
    struct Seen {
        double at;
        TurnMode mode;
        int ticks;
    };
    std::vector<Seen> seen;
    scripted::onFlip([&](ALLEGRO_BITMAP*, long, double at) { seen.push_back({at, loop.turnMode, loop.turnTicks}); });
    const double t0 = scripted::clock();
    typeWords({"kotek"}, t0 + 10.0);
    // While its letters turn and its values are scored: Backspace, then
    // Enter, a letter, Enter and Delete. A frame takes one key event, and
    // these frames are long: the Backspace reaches the turn while letters
    // turn, the rest while the cells are scored.
    scripted::typeText("\b", t0 + 11.3);
    scripted::typeText("\ra\r\x7f", t0 + 12.0, 0.3);
    typeWords({"łódka"}, t0 + 20.0);
    play();

    EXPECT_EQ(game.foundFinalWords[0], "kotek") << "its word kept as it was found";
    EXPECT_EQ(game.foundFinalWords[1], "łódka") << "nothing typed meanwhile was kept";
    EXPECT_EQ(game.players[2].score, 100 + 2 * columnWorth);
    // The clock stood in each spell of turning and scoring.
    int spells = 0;
    for (size_t k = 1; k < seen.size(); ++k) {
        const bool showing = seen[k].mode == modeFinalTurning || seen[k].mode == modeFinalScoring;
        if (!showing) continue;
        const bool spellStart = seen[k - 1].mode == modeTyping;
        if (spellStart) {
            ++spells;
        } else {
            EXPECT_EQ(seen[k].ticks, seen[k - 1].ticks) << "at " << seen[k].at;
        }
    }
    EXPECT_EQ(spells, 2);
    // 122 ticks of 0.75 s, and two spells of 4 s in which the clock stood
    // (each resumes with a tick at once), then the time-up sound's 2 s.
    EXPECT_EQ(loop.turnTicks, 122);
    EXPECT_EQ(game.gamePhase, phaseFinalTimeUp);
    EXPECT_EQ(loop.turnMode, modeFinalTimeUp);
    EXPECT_NEAR(scripted::clock() - t0, 122 * 0.75 + 2 * 4.0 - 0.75 + 2.0, 0.8);
    const double timeUpAt = firstSound(soundTimeUp, t0);
    EXPECT_NEAR(scripted::clock() - timeUpAt, 2.0, 0.01);
    EXPECT_EQ(scripted::stopCount(), 1) << "the final's music stops at time up";
    EXPECT_EQ(soundsFrom(t0, soundMusic), std::vector<std::string>({"9:0.6"}));
}

// --- the side buttons ----------------------------------------------------------------------

TEST_F(FinalTurn, TheFirstTwoButtonsAreGreyedAndInertTheThirdEndsTheFinal) {
    const double t0 = scripted::clock();
    pointerOnButton(infoButton, 1, t0 + 1.0);  // INFO, held
    pointerOnButton(rulesButton, 1, t0 + 2.0);  // OPIS GRY, held
    pointerOnButton(exitButton, 0, t0 + 3.0);  // over WYJSCIE
    pointerOnButton(exitButton, 1, t0 + 4.0);  // and clicked
    Rgb buttons[3] = {};
    bool looked = false;
    lookOnceAfter(t0 + 2.5, [&](ALLEGRO_BITMAP* screen) {
        looked = true;
        for (int k = 0; k < 3; ++k) buttons[k] = pixel(screen, 864, 399 + 50 * k);
    });
    play();
    ASSERT_TRUE(looked);
    EXPECT_NEAR(scripted::clock(), t0 + 4.0, 0.01) << "ended at the click, not before";
    EXPECT_EQ(game.gamePhase, phaseFinal);
    EXPECT_EQ(loop.turnMode, modeTyping);
    EXPECT_EQ(game.hoveredButton, 3);
    EXPECT_TRUE(closeTo(buttons[2], fixtureColours::button, 3)) << describe(buttons[2]);
    for (int k = 0; k < 2; ++k) {
        EXPECT_FALSE(closeTo(buttons[k], fixtureColours::button, 20)) << "button " << k + 1 << " greyed: "
                                                                        << describe(buttons[k]);
        EXPECT_TRUE(closeTo(buttons[k], buttons[1 - k], 1));
    }
}

// --- the two figures ----------------------------------------------------------------------------

struct Figures {
    const char* name;
    int lossCell;
    std::vector<std::string> words;
    const char* lost;    // the red figure, "" when hidden
    const char* gained;  // the dark figure
};

void PrintTo(const Figures& f, std::ostream* os) { *os << f.name; }

class FinalFigures : public FinalTurn, public ::testing::WithParamInterface<Figures> {};

TEST_P(FinalFigures, TheRedFigureShowsWhatTheLossTookAndTheDarkOneCountsAnew) {
    const Figures& f = GetParam();
    dealFinal(f.lossCell);
    const double t0 = scripted::clock();
    typeWords(f.words, t0 + 0.2);
    const double lookAt = t0 + 8.0 * static_cast<double>(f.words.size()) + 1.0;
    scripted::typeChar(27, lookAt + 2.0);
    bool looked = false;
    ::testing::AssertionResult red = ::testing::AssertionFailure(), dark = ::testing::AssertionFailure();
    lookOnceAfter(lookAt, [&](ALLEGRO_BITMAP*) {
        looked = true;
        // "-%d " left-aligned at 265, "%d " right-aligned at 820, over the
        // board's background.
        red = looksLikePainting({255, 480, 180, 40}, [&] {
            if (*f.lost)
                al_draw_textf(media.fontBold28, al_map_rgb(144, 44, 44), 265, 484, ALLEGRO_ALIGN_LEFT, "-%s ", f.lost);
        });
        dark = looksLikePainting({630, 480, 200, 40}, [&] {
            al_draw_textf(media.fontBold28, al_map_rgb(0, 20, 20), 820, 484, ALLEGRO_ALIGN_RIGHT, "%s ", f.gained);
        });
    });
    play();
    ASSERT_TRUE(looked);
    EXPECT_TRUE(red);
    EXPECT_TRUE(dark);
}

INSTANTIATE_TEST_SUITE_P(
    Losses, FinalFigures,
    ::testing::Values(
        // kotek's 185 and łódka's first two cells went; its last two stay.
        Figures{"after_words_were_found", 7, {"kotek", "łódka"}, "200", "150"},
        Figures{"the_first_cell_scored", 0, {"kotek"}, "", "180"},
        Figures{"no_loss_yet", 25, {"kotek", "łódka"}, "", "370"}),
    [](const ::testing::TestParamInfo<Figures>& info) { return std::string(info.param.name); });

// --- the money of whole finals, through the main loop ------------------------

enum class FinalEnd { won, timeUp, exitButton };

struct Money {
    const char* name;
    const char* bankBefore;  // the bank file at start-up
    int lossCell;
    std::vector<std::string> words;
    FinalEnd end;
    // The finalist's score and the bank when the final's turn has returned,
    // and when the program has ended; the bank file then.
    int scoreAfterFinal, bankAfterFinal;
    int scoreAtEnd, bankAtEnd;
    const char* bankFile;
};

void PrintTo(const Money& m, std::ostream* os) { *os << m.name; }

class FinalMoney : public ::testing::TestWithParam<Money> {};

TEST_P(FinalMoney, ScoreAndBankMoveAsTheRulesSayUpToTheBankFileAtTheEnd) {
    const Money& m = GetParam();
    MediaSession session(finalFixture());
    const std::string bankFile = session.dir().bankFile();
    mkdir((session.dir().path() + "/bank").c_str(), 0755);
    writeFile(bankFile, m.bankBefore);
    LoopDriver driver;
    dealFinal(m.lossCell);
    game.currentPlayer = 1;
    game.players[0].score = 40;
    game.players[1].score = 100;
    game.players[2].score = 70;
    // A final lost on time ends sooner with a shorter clock.
    if (m.end == FinalEnd::timeUp) game.turnTimeLimit = 40;
    driver.loop.roundActive = 1;
    driver.loop.firstRoundStarted = true;
    scripted::drawBlindUntil(1e12);

    int scoreBefore = -1, bankBefore = -1;
    int scoreAfterFinal = -1, bankAfterFinal = -1;
    std::string fileAtResult;
    scripted::onFlip([&](ALLEGRO_BITMAP*, long, double at) {
        // The first frame after the turn returned: the result screen's.
        if (scripted::keyQueuesClosed() == 0 || scoreAfterFinal >= 0) return;
        scoreAfterFinal = game.players[1].score;
        bankAfterFinal = game.bankAmount;
        fileAtResult = readFile(bankFile);
        // N: the result screen quits in its first frame after the band,
        // paying what a won final still owes at once.
        scripted::pressKey(ALLEGRO_KEY_N, at, 0.05);
    });
    driver.playTurn([&](double start) {
        scoreBefore = game.players[1].score;
        bankBefore = game.bankAmount;
        typeWords(m.words, start + 0.2);
        if (m.end == FinalEnd::exitButton) pointerOnButton(exitButton, 1, start + 8.0 * m.words.size() + 1.0);
    });
    ASSERT_TRUE(driver.ended);
    scripted::onFlip(nullptr);
    if (m.end == FinalEnd::exitButton) {
        EXPECT_EQ(scoreAfterFinal, -1) << "no result screen";
        EXPECT_EQ(game.gamePhase, phaseFinal);
        scoreAfterFinal = game.players[1].score;
        bankAfterFinal = game.bankAmount;
    } else {
        EXPECT_EQ(game.gamePhase, phaseQuit);
        EXPECT_EQ(fileAtResult, "123 " + std::to_string(m.bankAtEnd)) << "written as the result screen opens";
    }
    // The program ends as the game does.
    endDisplay(driver.loop);
    forgetCarriedPicture();

    EXPECT_FALSE(scripted::timedOut());
    EXPECT_EQ(scoreBefore, 100);
    EXPECT_EQ(bankBefore, std::stoi(std::string(m.bankBefore).substr(4)));
    EXPECT_EQ(scoreAfterFinal, m.scoreAfterFinal);
    EXPECT_EQ(bankAfterFinal, m.bankAfterFinal);
    EXPECT_EQ(game.players[1].score, m.scoreAtEnd);
    EXPECT_EQ(game.bankAmount, m.bankAtEnd);
    EXPECT_EQ(std::vector<int>({game.players[0].score, game.players[2].score}), std::vector<int>({40, 70}));
    EXPECT_EQ(readFile(bankFile), m.bankFile);
}

const std::vector<std::string> allSeven = {"kotek", "łódka", "żabka", "kodem", "lampa", "kotek", "sarna"};

INSTANTIATE_TEST_SUITE_P(
    Finals, FinalMoney,
    ::testing::Values(
        // 405 won before the loss (two columns and żabka's first three
        // cells) go to the bank; 840 won after it stay; the bank, 705 by
        // then, is all paid out.
        Money{"won", "123 300", 13, allSeven, FinalEnd::won, 940, 705, 1645, 0, "123 0"},
        Money{"lost_on_time", "123 300", 25, {"kotek", "łódka"}, FinalEnd::timeUp, 470, 300, 470, 300, "123 300"},
        // The first cell scored is the loss: nothing to take.
        Money{"loss_cell_first", "123 300", 0, {"kotek", "łódka"}, FinalEnd::timeUp, 465, 300, 465, 300,
              "123 300"},
        // kotek and łódka's first two cells (200) go; 150 + 185 stay.
        Money{"loss_cell_after_words", "123 300", 7, {"kotek", "łódka", "żabka"}, FinalEnd::timeUp, 435, 500, 435,
              500, "123 500"},
        // WYJSCIE ends the final and the program; kotek's first two cells
        // (15) were banked by the loss, its last two (150) stay.
        Money{"exit_button", "123 300", 2, {"kotek"}, FinalEnd::exitButton, 250, 315, 250, 315, "123 315"},
        // A debt in the bank is cleared by the result, and the file says so.
        Money{"a_debt_in_the_bank", "123 -20", 25, {"kotek"}, FinalEnd::timeUp, 285, -20, 285, 0, "123 0"}),
    [](const ::testing::TestParamInfo<Money>& info) { return std::string(info.param.name); });

}  // namespace
