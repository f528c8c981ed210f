// Turns as the main loop plays them: the verdict each outcome leaves on
// screen, the round closed after the fourth miss, whole rounds checked for
// the money, and the finalist's announcement after a round won by its
// answer.
#include "core/gameState.h"
#include "core/loopState.h"
#include "platform/scripted.h"
#include "rounds/rounds.h"
#include "support/fixture.h"
#include "support/gameRun.h"
#include "support/screenProbe.h"
#include "turn/turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Where the log lies when the game plays from the folder that holds media/,
// as these tests do.
const char* const newWordsPath = "nowe_slowa.txt";

// 35 letters: kotek łódka żabka domek lampa pies okno, and n y. No u or w.
const char* const testBoard = "kotekłódkażabkadomeklampapiesoknony";

ALLEGRO_COLOR rgb(int r, int g, int b) { return al_map_rgb(r, g, b); }

// Catalogue records whose answers can be typed.
std::vector<std::string> typeableRecords() {
    const char* answers[] = {"czajnik", "most",   "żaglówka", "konik morski", "kubek",  "zegar",  "rower",
                             "parasol", "krzesło", "pociąg",  "jabłko",       "gitara", "słoń",   "latarnia"};
    std::vector<std::string> records;
    for (const char* answer : answers) {
        std::string shown = answer;
        shown[0] = static_cast<char>(shown[0] - 32);
        records.push_back("id/Kategoria/Co to jest?/" + shown + "/" + answer + "/" + answer + "/");
    }
    return records;
}

FixtureOptions roundFixture() {
    FixtureOptions options;
    options.records = typeableRecords();
    return options;
}

class TurnInLoop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { session_ = std::make_unique<MediaSession>(roundFixture()); }
    static void TearDownTestSuite() { session_.reset(); }

    void SetUp() override {
        freshStateKeepingMedia();
        std::remove(newWordsPath);
        driver_ = std::make_unique<LoopDriver>();
        scripted::drawBlindUntil(1e9);
        platform::targetScreen();
    }
    void TearDown() override {
        scripted::onFlip(nullptr);
        driver_.reset();
    }

    LoopState& loop() { return driver_->loop; }

    // A round in play on the test board, player B to play, two misses so far.
    void roundOnTestBoard() {
        dealBoard(testBoard);
        game.roundNumber = 1;
        game.roundStatus[1] = markInPlay;
        game.pictureFields[2] = "Co to jest?";
        game.pictureFields[3] = "Konik morski";
        game.pictureFields[4] = "konik morski";
        game.pictureFields[5] = "konik";
        game.currentPlayer = 1;
        game.missCount = 2;
        loop().roundActive = 1;
        loop().roundSeconds = 20;
    }

    // Plays a turn with `keys` from its start (0.3 s apart) and `answer`
    // from 9 s on.
    bool turn(const std::string& keys, const std::string& answer = "") {
        return driver_->playTurn([keys, answer](double start) {
            scripted::typeText(keys, start + 0.2);
            if (!answer.empty()) scripted::typeText(answer, start + 9.0);
        });
    }

    // Runs one pass that is looked at, and hands its frame to `look`.
    void lookAtNextPass(const std::function<void()>& look) {
        scripted::drawBlindUntil(0);
        platform::targetScreen();
        bool seen = false;
        scripted::onFlip([&](ALLEGRO_BITMAP*, long, double) {
            if (!seen) look();
            seen = true;
        });
        driver_->pass();
        scripted::onFlip(nullptr);
        scripted::drawBlindUntil(1e9);
        platform::targetScreen();
        EXPECT_TRUE(seen);
    }

    std::unique_ptr<LoopDriver> driver_;
    static std::unique_ptr<MediaSession> session_;
};
std::unique_ptr<MediaSession> TurnInLoop::session_;

// --- what a pass shows after each outcome ---------------------------------------

void box(int sx, int sy, float x, float y, float w, float h) {
    al_draw_scaled_bitmap(media.elementsSheet, sx, sy, 5, 5, x, y, w, h, 0);
}
void text(ALLEGRO_COLOR colour, float x, float y, const char* what) {
    al_draw_text(media.fontBold28, colour, x, y, ALLEGRO_ALIGN_CENTRE, what);
}
void glyphs(const std::string& word, int markPos) {
    const std::vector<int> codes = tileCodes(word);
    for (int i = 0; i < static_cast<int>(codes.size()); ++i) {
        if (i == markPos)
            al_draw_scaled_bitmap(media.elementsSheet, 41, 81, 10, 10, 264 + 42 * i, 548, 46, 56, 0);
        al_draw_bitmap_region(media.lettersSheet, 52 * codes[i], 80, 52, 60, 260 + 42 * i, 545, 0);
    }
}
void prompt() { text(rgb(200, 200, 200), 540, 560, "< SPACE > to start"); }

struct VerdictScreen {
    const char* name;
    const char* keys;
    const char* answer;
    double keysAt;  // seconds into the turn
    std::function<void()> paint;
};

void PrintTo(const VerdictScreen& v, std::ostream* os) { *os << v.name; }

class Verdict : public TurnInLoop, public ::testing::WithParamInterface<VerdictScreen> {};

// The strip between the board and the player panels holds nothing but the
// verdict, pass after pass.
TEST_P(Verdict, ShowsItsTextAndTheWordInTheirPlaces) {
    const VerdictScreen& v = GetParam();
    roundOnTestBoard();
    ASSERT_TRUE(driver_->playTurn([&](double start) {
        scripted::typeText(v.keys, start + v.keysAt);
        if (*v.answer) scripted::typeText(v.answer, start + 9.0);
    }));
    const Box strip{250, 472, 600, 160};
    for (int pass = 0; pass < 2; ++pass)
        lookAtNextPass([&] { EXPECT_TRUE(looksLikePainting(strip, v.paint)) << "pass " << pass; });
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Verdict,
    ::testing::Values(
        VerdictScreen{"word_not_in_base", "koty\r", "", 0.2,
                      [] {
                          glyphs("koty", 99);
                          box(40, 80, 360, 482, 358, 35);
                          text(rgb(200, 200, 200), 540, 482, "Nie znam tego słowa");
                      }},
        // Submitted after 90 ticks: only the word.
        VerdictScreen{"word_not_in_base_late", "koty\r", "", 15.0, [] { glyphs("koty", 99); }},
        VerdictScreen{"letter_missing", "żółw\r", "", 0.2,
                      [] {
                          glyphs("żółw", 3);
                          text(rgb(220, 220, 220), 500, 484, "brakuje litery");
                          al_draw_bitmap_region(media.lettersSheet, 52 * 22, 80, 52, 60, 600, 468, 0);
                      }},
        VerdictScreen{"time_up", "kot", "", 0.2,
                      [] {
                          text(rgb(220, 220, 220), 540, 484, "Koniec czasu");
                          prompt();
                      }},
        VerdictScreen{"wrong_answer", "kotek\r", "kotka\r", 0.2,
                      [] {
                          box(40, 80, 440, 482, 200, 35);
                          text(rgb(220, 200, 200), 540, 484, "Złe hasło");
                          prompt();
                      }},
        VerdictScreen{"empty_answer", "kotek\r", "\r", 0.2,
                      [] {
                          text(rgb(220, 220, 20), 540, 484, "Nie podano hasła");
                          prompt();
                      }},
        // The round is over: only the loop's start prompt.
        VerdictScreen{"answer_guessed", "kotek\r", "konik\r", 0.2, [] { prompt(); }}),
    [](const ::testing::TestParamInfo<VerdictScreen>& info) { return std::string(info.param.name); });

// --- the fourth miss ---------------------------------------------------------

TEST_F(TurnInLoop, TheFourthMissInARowClosesTheRoundCellByCellShowingTheAnswer) {
    roundOnTestBoard();
    game.missCount = 3;
    const int scores[3] = {7, 8, 9};
    setPlayerScores(std::vector<int>(scores, scores + game.playerCount));
    ASSERT_TRUE(turn("żółw\r"));  // w is not on the board
    EXPECT_EQ(game.missCount, 4);
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_EQ(loop().roundActive, 1);
    EXPECT_EQ(game.boardLetters[0], emptyCell) << "the pass of the turn emptied cell 0";
    EXPECT_EQ(loop().typedCount, 0) << "from the second pass on no word is shown";
    EXPECT_EQ(game.pictureFields[2], "Konik morski");
    EXPECT_EQ(game.roundStatus[1], markUnanswered);

    // A Space meanwhile starts no turn: the answer is on the board.
    scripted::pressKey(ALLEGRO_KEY_SPACE, scripted::clock() + 0.2, 0.05);
    std::vector<double> passes;
    const Box message{360, 482, 358, 35};
    int shown = 0;
    scripted::onFlip([&](ALLEGRO_BITMAP*, long, double at) {
        passes.push_back(at);
        shown += countNear(message, fixtureColours::missMark, 10) > 358 * 35 / 2;
    });
    scripted::drawBlindUntil(0);
    platform::targetScreen();
    for (int cell = 1; cell < boardCells; ++cell) {
        ASSERT_TRUE(driver_->pass());
        for (int i = 0; i < boardCells; ++i)
            ASSERT_EQ(game.boardLetters[i] == emptyCell, i <= cell) << "cell " << i << " after pass " << cell;
    }
    scripted::onFlip(nullptr);
    EXPECT_EQ(loop().roundActive, 0);
    EXPECT_EQ(loop().clearIndex, 0);
    EXPECT_EQ(scripted::keyQueuesOpened(), 1) << "no second turn";
    EXPECT_EQ(shown, 34) << "\"Runda bez odpowiedzi\" on its yellow box in every pass";
    // 0.05 s a pass, and no rest after the pass that empties the last cell.
    for (size_t i = 1; i < passes.size(); ++i) EXPECT_NEAR(passes[i] - passes[i - 1], 0.05 + 0.0001, 1e-6);
    EXPECT_EQ(playerScores(), std::vector<int>(scores, scores + 3));
    const double lastPass = scripted::clock();
    driver_->pass();
    EXPECT_NEAR(scripted::clock() - lastPass, 0.0001 + 0.01, 1e-6) << "the prompt's pass rests 0.01 s";

    // The answer stays in the clue's place between rounds.
    lookAtNextPass([] {
        EXPECT_TRUE(looksLikePainting({244, 20, 572, 45}, [] {
            text(rgb(22, 22, 22), 530, 32, "Konik morski");
        }));
    });
}

TEST_F(TurnInLoop, ATurnOnANearlyEmptyBoardClosesTheRoundToo) {
    roundOnTestBoard();
    game.missCount = 0;
    for (int i = 3; i < boardCells; ++i) game.boardLetters[i] = emptyCell;
    ASSERT_TRUE(turn("kot\r"));
    EXPECT_EQ(game.missCount, 4);
    ASSERT_TRUE(driver_->untilStartPrompt(10));
    EXPECT_EQ(game.roundStatus[1], markUnanswered);
    EXPECT_EQ(std::count(game.boardLetters, game.boardLetters + boardCells, emptyCell), boardCells);
}

// --- whole rounds and the money ----------------------------------------------

// Every change of a score, pass by pass.
struct Ledger {
    Ledger() { std::copy_n(playerScores().begin(), game.playerCount, last); }
    void check(const char* when) {
        for (int p = 0; p < 3; ++p) {
            if (game.players[p].score != last[p]) changes.push_back({when, p, game.players[p].score - last[p]});
            last[p] = game.players[p].score;
        }
    }
    struct Change {
        std::string when;
        int player;
        int amount;
        bool operator==(const Change& o) const {
            return when == o.when && player == o.player && amount == o.amount;
        }
    };
    int last[3];
    std::vector<Change> changes;
};

std::ostream& operator<<(std::ostream& os, const Ledger::Change& c) {
    return os << c.when << ": player " << c.player << " " << c.amount;
}

// A word of the base that fits the board, and one that does not.
std::string wordOnTheBoard() { return game.finalWords[0]; }

TEST_F(TurnInLoop, ARoundWonByTheAnswerPaysTheWordAndTheBonusAndNothingElse) {
    Ledger ledger;
    const int bank = game.bankAmount;
    // Space at the start prompt deals round 1 and starts A's turn: the word
    // at 1 s, the answer once its tiles are taken.
    std::string word, answer;
    ASSERT_TRUE(driver_->playTurn([&](double start) {
        word = wordOnTheBoard();
        answer = game.pictureFields[4];
        scripted::typeText(word + "\r", start + 1.0);
        scripted::typeText(answer + "\r", start + 10.0);
    }));
    ledger.check("the first turn");
    EXPECT_EQ(game.roundNumber, 1);
    EXPECT_EQ(loop().turnMode, modeAnswerGuessed);
    EXPECT_EQ(loop().roundActive, 0) << "the round is over";
    EXPECT_EQ(game.roundStatus[1], markAnswered);
    // The round was about 17 s old at the answer: 150.
    EXPECT_EQ(ledger.changes, (std::vector<Ledger::Change>{{"the first turn", 0, 5 + 150}}));

    // Passes between rounds change nothing; the next Space deals round 2,
    // and A, who named the picture, plays first.
    for (int i = 0; i < 100; ++i) driver_->pass();
    ledger.check("between rounds");
    ASSERT_TRUE(driver_->playTurn([](double start) { scripted::typeText("qqqq\r", start + 0.5); }));
    ledger.check("round 2");
    EXPECT_EQ(game.roundNumber, 2);
    EXPECT_EQ(game.currentPlayer, 1) << "A missed: B is next";
    EXPECT_EQ(ledger.changes.size(), 1u) << ledger.changes.back();
    EXPECT_EQ(game.bankAmount, bank) << "the normal rounds never touch the bank";
}

TEST_F(TurnInLoop, ARoundClosedUnansweredPaysOnlyTheAcceptedWords) {
    Ledger ledger;
    struct Step {
        const char* what;
        std::function<std::string()> word;  // chosen when the turn begins
        const char* answer;
        bool paysWord;  // accepted: a point a letter, whatever the answer
        int missesAfter;
        int nextPlayer;
    };
    const auto typed = [](const char* word) { return [word] { return std::string(word); }; };
    const std::vector<Step> steps = {
        {"A: not in the base", typed("qqqq"), "", false, 1, 1},
        {"B: time up", typed(""), "", false, 2, 2},
        {"C: a word, then a wrong answer", [] { return wordOnTheBoard(); }, "nie wiem\r", true, 0, 0},
        {"A: a letter missing", typed("żółw"), "", false, 1, 1},
        {"B: a word, then time up", [] { return game.finalWords[1]; }, "", true, 1, 2},
        {"C: not in the base", typed("qqqq"), "", false, 2, 0},
        {"A: not in the base", typed("xxxx"), "", false, 3, 1},
        {"B: not in the base", typed("yyyy"), "", false, 4, 2},
    };
    std::vector<Ledger::Change> expected;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        std::string word;
        const int player = game.currentPlayer;
        ASSERT_TRUE(driver_->playTurn([&](double start) {
            word = step.word();
            if (!word.empty()) scripted::typeText(word + "\r", start + 0.5);
            if (*step.answer) scripted::typeText(step.answer, start + 12.0);
        }));
        ledger.check(step.what);
        EXPECT_EQ(game.missCount, step.missesAfter);
        EXPECT_EQ(game.currentPlayer, step.nextPlayer);
        if (step.paysWord) expected.push_back({step.what, player, static_cast<int>(tileCodes(word).size())});
    }
    EXPECT_EQ(ledger.changes, expected);
    ASSERT_TRUE(driver_->untilStartPrompt(10));
    ledger.check("closing");
    EXPECT_EQ(ledger.changes, expected);
    EXPECT_EQ(game.roundStatus[1], markUnanswered);
    EXPECT_EQ(game.pictureFields[2], game.pictureFields[3]);
}

// --- the finalist's announcement ---------------------------------------------

TEST_F(TurnInLoop, TheAnnouncementAfterARoundTwelveWonByItsAnswerKeepsTheAnswerShown) {
    for (RoundMark last : {markAnswered, markUnanswered}) {
        SCOPED_TRACE(last == markAnswered ? "answered" : "closed unanswered");
        SetUp();
        game.roundNumber = 12;
        game.roundStatus[12] = last;
        game.pictureFields[2] = last == markAnswered ? "Co to jest?" : "Latarnia";
        game.pictureFields[3] = "Latarnia";
        game.players[1].score = 40;
        std::vector<std::string> problems;
        long frame = 0;
        int checked = 0;
        scripted::drawBlindUntil(0);
        platform::targetScreen();
        // Three of the opening's frames, before the announcement and the
        // fade; the others are drawn blind.
        const auto looked = [](long f) { return f == 1 || f == 15 || f == 30; };
        scripted::onFlip([&](ALLEGRO_BITMAP*, long, double) {
            ++frame;
            scripted::drawBlindUntil(looked(frame + 1) ? 0 : 1e9);
            if (!looked(frame)) return;
            ++checked;
            const auto same = looksLikePainting({244, 20, 572, 45}, [] {
                text(rgb(22, 22, 22), 530, 32, "Latarnia");
            });
            if (!same) problems.push_back("frame " + std::to_string(frame) + ": " + same.message());
        });
        int roundActive = 0;
        startRound(roundActive);
        scripted::onFlip(nullptr);
        EXPECT_EQ(game.gamePhase, phaseFinal);
        EXPECT_EQ(checked, 3);
        EXPECT_TRUE(problems.empty()) << problems.size() << " frames, first: " << problems.front();
    }
}

}  // namespace
