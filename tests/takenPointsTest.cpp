// The loss cell of the final: the points won so far go from the finalist to
// the bank point by point under "Zabieramy Ci te:", with their clicks and
// their pace, redrawing only the two figures that change.
#include "render/render.h"
#include "turn/takenPoints.h"
#include "core/gameState.h"
#include "data/bank.h"
#include "support/fixture.h"
#include "support/frameLog.h"
#include "support/gameRun.h"
#include "support/screenProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <ostream>

namespace {

constexpr double flipCost = 0.0001;
const int captionRed[3] = {140, 40, 40};

class TakenPoints : public ::testing::Test {
protected:
    static void SetUpTestSuite() { session_ = std::make_unique<MediaSession>(); }
    static void TearDownTestSuite() { session_.reset(); }
    void SetUp() override {
        freshStateKeepingMedia();
        game.gamePhase = phaseFinal;
        game.currentPlayer = 1;
        game.players[0].score = 30;
        game.players[1].score = 5000;
        game.players[2].score = 60;
        game.bankAmount = 300;
        for (int i = 0; i < boardCells; ++i) {
            game.boardLetters[i] = i % 7;
            game.finalValues[i] = 5 + i % 3 * 10;
        }
    }
    static std::unique_ptr<MediaSession> session_;
};

std::unique_ptr<MediaSession> TakenPoints::session_;

struct Amount {
    int amount;
    int captionEnd;
    // Steps resting 0.001 s, 0.01 s and 0.05 s.
    int quick, middle, slow;
};

void PrintTo(const Amount& a, std::ostream* os) { *os << a.amount; }

class TakenAmount : public TakenPoints, public ::testing::WithParamInterface<Amount> {};

TEST_P(TakenAmount, MovesEveryPointToTheBankAtItsPaceWithItsClicks) {
    const Amount& c = GetParam();
    int captionRight = -1;
    FrameLog log([](long frame) { return frame == 1; },
                 [&](long, double, ALLEGRO_BITMAP* screen) {
                     if (!screen) return;
                     for (int y = 484; y < 516; ++y)
                         for (int x = 600; x < 830; ++x)
                             if (closeTo(pixel(screen, x, y), captionRed, 40)) captionRight = std::max(captionRight, x);
                 });
    const double start = scripted::clock();
    const int returned = showTakenPoints(c.amount, modeFinalScoring, 40);
    const double end = scripted::clock();

    const int moved = std::max(c.amount, 0);
    EXPECT_EQ(returned, moved);
    EXPECT_EQ(game.players[1].score, 5000 - moved);
    EXPECT_EQ(game.bankAmount, 300 + moved);
    EXPECT_EQ(game.players[0].score, 30);
    EXPECT_EQ(game.players[2].score, 60);
    ASSERT_EQ(log.times.size(), static_cast<size_t>(moved));

    // The rest after each step, the last one up to the return.
    int quick = 0, middle = 0, slow = 0;
    for (size_t k = 0; k < log.times.size(); ++k) {
        const double next = (k + 1 < log.times.size() ? log.times[k + 1] : end) - flipCost;
        const double rest = next - log.times[k];
        if (std::abs(rest - 0.001) < 1e-7) ++quick;
        else if (std::abs(rest - 0.01) < 1e-7) ++middle;
        else if (std::abs(rest - 0.05) < 1e-7) ++slow;
        else ADD_FAILURE() << "step " << k << " rests " << rest;
    }
    EXPECT_EQ(quick, c.quick);
    EXPECT_EQ(middle, c.middle);
    EXPECT_EQ(slow, c.slow);

    const auto& sounds = scripted::sounds();
    ASSERT_EQ(sounds.size(), 1u + moved);
    EXPECT_EQ(sounds[0].index, soundTakenAway);
    EXPECT_FLOAT_EQ(sounds[0].gain, 0.8f);
    EXPECT_FLOAT_EQ(sounds[0].speed, 1.2f);
    EXPECT_DOUBLE_EQ(sounds[0].at, start);
    for (size_t k = 1; k < sounds.size(); ++k) {
        EXPECT_EQ(sounds[k].index, soundClick);
        EXPECT_FLOAT_EQ(sounds[k].gain, 0.5f);
        EXPECT_FLOAT_EQ(sounds[k].speed, 0.5f);
        EXPECT_EQ(sounds[k].mode, ALLEGRO_PLAYMODE_ONCE);
        EXPECT_LT(sounds[k].at, log.times[k - 1] + 1e-9) << "each click comes with its step";
    }
    if (c.amount > 0) {
        // The caption's last column of ink lies just left of where it ends.
        EXPECT_LE(captionRight, c.captionEnd);
        EXPECT_GE(captionRight, c.captionEnd - 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Amounts, TakenAmount,
                         ::testing::Values(Amount{0, 0, 0, 0, 0}, Amount{-5, 0, 0, 0, 0}, Amount{7, 780, 0, 0, 7},
                                           Amount{42, 700, 0, 33, 9}, Amount{250, 740, 151, 90, 9},
                                           Amount{420, 740, 321, 90, 9}, Amount{1200, 720, 1101, 90, 9}));

TEST_F(TakenPoints, TheLastStepShowsTheFiguresAsTheGameScreenDrawsThem) {
    ALLEGRO_BITMAP* last = nullptr;
    {
        FrameLog log([](long frame) { return frame == 12; },
                     [&](long, double, ALLEGRO_BITMAP* screen) {
                         if (screen) last = copyOfBitmap(screen);
                     });
        showTakenPoints(12, modeFinalScoring, 40);
    }
    ASSERT_NE(last, nullptr);
    drawBoard(modeFinalScoring, 40);
    drawTiles();
    // The wiped and rewritten bank and score look like the real ones.
    EXPECT_TRUE(sameBox(scripted::screen(), last, 150, 205, {150, 205, 75, 40}, 8)) << "bank";
    EXPECT_TRUE(sameBox(scripted::screen(), last, 400, 650, {400, 650, 252, 62}, 8)) << "finalist's panel";
    // Everything else is the copy made before the count: the other panels,
    // the board; the caption is new.
    EXPECT_TRUE(sameBox(scripted::screen(), last, 100, 650, {100, 650, 252, 62}, 0));
    EXPECT_TRUE(sameBox(scripted::screen(), last, 260, 70, {260, 70, 560, 400}, 0));
    al_destroy_bitmap(last);
}

// The bank stops at the limit its reader takes (a bank saved beyond it was
// refused as corrupt at the next start); a score stops at the int's end.
TEST_F(TakenPoints, StopsShortOfTheBankLimitAndKeepsTheMoneyWhole) {
    const int cases[][3] = {
        // score, bank, amount
        {5000, static_cast<int>(bankLimit) - 3, 10},
        {5000, 999999990, 675},
        {INT_MIN + 2, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c[0]) + " " + std::to_string(c[1]));
        scripted::reset();
        game.players[1].score = c[0];
        game.bankAmount = c[1];
        const long long total = static_cast<long long>(c[0]) + c[1];
        const int moved = showTakenPoints(c[2], modeFinalScoring, 40);
        EXPECT_EQ(static_cast<long long>(game.players[1].score) + game.bankAmount, total);
        EXPECT_EQ(game.players[1].score, c[0] - moved) << "it says what it moved";
        EXPECT_TRUE(game.bankAmount == bankLimit || game.players[1].score == INT_MIN);
        EXPECT_LE(game.bankAmount, bankLimit);
    }
}

}  // namespace
