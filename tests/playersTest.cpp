// The rules that count players, from tables for two, three and four: the
// turn going round the table, who plays after a round, the finalist and its
// announcement, the result's payout and the new game, and the money kept
// whole. The slots beyond the players in play hold scores of their own in
// these tables, which no rule may read or change.
#include "core/gameState.h"
#include "rounds/rounds.h"
#include "support/gameRun.h"
#include "turn/scoring.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int outsider = 9999;

class RulesForPlayers : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        resetGameState();
        game.playerCount = GetParam();
        // The slots not in play lead by far: a rule that counts to
        // mostPlayers instead of the players would pick them.
        for (int p = GetParam(); p < mostPlayers; ++p) game.players[p].score = outsider;
    }
    int count() const { return GetParam(); }
    // Scores of the players in play and the bank together.
    int money() const {
        int sum = game.bankAmount;
        for (int p = 0; p < count(); ++p) sum += game.players[p].score;
        return sum;
    }
    void expectOutsidersUntouched() const {
        for (int p = count(); p < mostPlayers; ++p) EXPECT_EQ(game.players[p].score, outsider) << "slot " << p;
    }
};

TEST_P(RulesForPlayers, TheTurnGoesRoundEveryPlayerInOrder) {
    for (int start = 0; start < count(); ++start) {
        for (const bool miss : {true, false}) {
            SCOPED_TRACE("from player " + std::to_string(start) + (miss ? " by misses" : " by wrong answers"));
            game.currentPlayer = start;
            game.missCount = 0;
            std::vector<int> seen;
            for (int k = 0; k < count(); ++k) {
                miss ? missTurn() : passTurn();
                seen.push_back(game.currentPlayer);
            }
            std::vector<int> expected;
            for (int k = 1; k <= count(); ++k) expected.push_back((start + k) % count());
            EXPECT_EQ(seen, expected);
        }
    }
}

// A round won keeps the winner on the turn for the next; a round closed by
// four misses in a row leaves the turn four places on, which with four
// players is where it began.
TEST_P(RulesForPlayers, WhoPlaysFirstAfterARound) {
    for (int start = 0; start < count(); ++start) {
        SCOPED_TRACE("player " + std::to_string(start));
        game.currentPlayer = start;
        winRound();
        EXPECT_EQ(game.currentPlayer, start);
        game.missCount = 0;
        for (int m = 0; m < missesClosingRound; ++m) missTurn();
        EXPECT_EQ(game.currentPlayer, (start + missesClosingRound) % count());
    }
}

struct FinalistCase {
    std::vector<int> scores;  // of the players in play, from the first
    std::set<int> leaders;    // who may be drawn
};

TEST_P(RulesForPlayers, TheFinalistLeadsAndATieIsDrawnAmongTheLeadersOnly) {
    std::vector<FinalistCase> cases;
    if (count() == 2) cases = {{{5, 9}, {1}}, {{9, 5}, {0}}, {{7, 7}, {0, 1}}, {{0, 0}, {0, 1}}, {{-3, -8}, {0}}};
    if (count() == 3)
        cases = {{{5, 9, 2}, {1}}, {{1, 2, 30}, {2}}, {{8, 3, 8}, {0, 2}}, {{4, 4, 4}, {0, 1, 2}}, {{-1, -5, -1}, {0, 2}}};
    if (count() == 4)
        cases = {{{5, 9, 2, 1}, {1}},       {{1, 2, 3, 40}, {3}},       {{8, 3, 8, 1}, {0, 2}},
                 {{2, 6, 1, 6}, {1, 3}},    {{5, 5, 5, 5}, {0, 1, 2, 3}}, {{-2, -9, -4, -2}, {0, 3}}};
    for (const FinalistCase& c : cases) {
        std::string name;
        for (int s : c.scores) name += std::to_string(s) + " ";
        SCOPED_TRACE(name);
        setPlayerScores(c.scores);
        std::set<int> drawn;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            std::srand(seed);
            const int finalist = chooseFinalist();
            EXPECT_EQ(c.leaders.count(finalist), 1u) << "player " << finalist;
            drawn.insert(finalist);
        }
        // Every tied leader can be drawn.
        EXPECT_EQ(drawn, c.leaders);
        expectOutsidersUntouched();
    }
}

TEST_P(RulesForPlayers, TheAnnouncementNamesTheFinalistByLetterOrByName) {
    const char* const names[] = {"Ala", "Tomek", "Babcia", "Dziadek"};
    for (int p = 0; p < count(); ++p) {
        EXPECT_EQ(finalistAnnouncement(p), std::string("Do finału przechodzi gracz ") + static_cast<char>('A' + p));
        game.players[p].name = names[p];
        EXPECT_EQ(finalistAnnouncement(p), std::string("Do finału przechodzi ") + names[p]);
    }
}

TEST_P(RulesForPlayers, TheResultNamesAFinalistWithANameOfTheirOwn) {
    const int last = count() - 1;
    game.players[last].score = 1234;
    EXPECT_EQ(winningsLine(last), "Twoja wygrana to:  1234  zł");
    game.players[last].name = "Ciocia Zosia";
    EXPECT_EQ(winningsLine(last), "Ciocia Zosia - wygrana:  1234  zł");
}

// Points go from the finalist to the bank and back, point by point and all
// at once, and the sum of the players' scores and the bank never changes;
// the other players' scores stay as they are.
TEST_P(RulesForPlayers, TheMoneyStaysWholeWhateverTheFinalistsPlace) {
    for (int finalist = 0; finalist < count(); ++finalist) {
        for (const bool cutShort : {false, true}) {
            SCOPED_TRACE("finalist " + std::to_string(finalist) + (cutShort ? ", payout cut short" : ""));
            std::vector<int> scores;
            for (int p = 0; p < count(); ++p) scores.push_back(100 + 10 * p);
            setPlayerScores(scores);
            game.bankAmount = 250;
            game.currentPlayer = finalist;
            const int total = money();
            // The loss cell's count takes 60 points to the bank.
            for (int k = 0; k < 60; ++k) ASSERT_TRUE(takeOnePointToBank());
            EXPECT_EQ(money(), total);
            EXPECT_EQ(game.bankAmount, 310);
            // A won final pays the whole bank to the finalist.
            Payout payout = beginPayout(true);
            EXPECT_EQ(payout.settledBank, 0);
            for (int k = 0; k < 100 && payout.paying(); ++k) {
                payOutPoint(payout);
                EXPECT_EQ(money(), total);
            }
            if (cutShort) settlePayout(payout);
            while (payout.paying()) payOutPoint(payout);
            EXPECT_EQ(game.bankAmount, 0);
            EXPECT_EQ(money(), total);
            for (int p = 0; p < count(); ++p)
                EXPECT_EQ(game.players[p].score, p == finalist ? scores[p] - 60 + 310 : scores[p]) << "player " << p;
            expectOutsidersUntouched();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, RulesForPlayers, ::testing::Values(2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "_players";
                         });

}  // namespace
