// The random whole-game player of the soak: a seed plays the same game
// again, and its checks fail when the game breaks a rule. A player that
// found nothing wrong whatever happened would prove nothing.
#include "core/gameState.h"
#include "data/bank.h"
#include "platform/scripted.h"
#include "support/fixture.h"
#include "support/randomGame.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Fourteen pictures whose accepted forms can be typed, so that answers can
// be right; the fixture's word base.
FixtureOptions gameFixture() {
    FixtureOptions options;
    options.records.clear();
    const char* answers[] = {"kot", "pies", "dom", "las", "rzeka", "most", "okno",
                             "łódź", "żaba", "góra", "ryba", "sowa", "koza", "mak"};
    for (int n = 0; n < 14; ++n) {
        const std::string a = answers[n];
        options.records.push_back("id" + std::to_string(n) + "/Kategoria/Co to jest?/" + a + "/" + a + "/" + a +
                                  " polny/");
    }
    return options;
}

class RandomGame : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::make_unique<FixtureDir>(gameFixture());
        mkdir((dir_->path() + "/bank").c_str(), 0755);
    }
    void TearDown() override { dir_.reset(); }

    std::unique_ptr<FixtureDir> dir_;
};

TEST_F(RandomGame, ASeedPlaysTheSameWholeGameAgainWithEveryRuleKept) {
    RandomRunOptions options;
    options.seed = 7;
    options.maxGames = 1;
    options.lookSeconds = 1.0;
    std::vector<RandomRunReport> reports;
    for (int i = 0; i < 2; ++i) {
        writeFile(dir_->bankFile(), bankFileText(250));
        reports.push_back(playRandomRun(options));
    }
    const RandomRunReport& first = reports[0];
    for (const std::string& f : first.faults) ADD_FAILURE() << f;
    ASSERT_EQ(first.games.size(), 1u);
    EXPECT_EQ(first.games[0].rounds, 12);
    EXPECT_NE(first.games[0].finalEnd, FinalEnd::notReached);
    EXPECT_GT(first.games[0].wordsAccepted, 0);
    EXPECT_EQ(first.bankAtStart, 250);
    EXPECT_EQ(readFile(dir_->bankFile()), bankFileText(first.bankAtEnd));

    const RandomRunReport& again = reports[1];
    EXPECT_EQ(again.describe(), first.describe());
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.virtualSeconds, first.virtualSeconds);
}

// What a faulty game would do, done to the game from outside at one moment
// of a run, and the fault the player must then report.
struct Meddling {
    const char* name;
    unsigned seed;  // a game that comes to the moment
    // Called at every rest until it returns true: it has meddled.
    std::function<bool(double at)> meddle;
    const char* fault;
};

void PrintTo(const Meddling& m, std::ostream* os) { *os << m.name; }

bool inTurn() { return scripted::keyQueuesOpened() > scripted::keyQueuesClosed(); }

class RandomGameFaults : public RandomGame, public ::testing::WithParamInterface<Meddling> {};

TEST_P(RandomGameFaults, AreReported) {
    const Meddling& m = GetParam();
    writeFile(dir_->bankFile(), bankFileText(100));
    RandomRunOptions options;
    options.seed = m.seed;
    options.maxGames = 1;
    options.stopAtFault = true;
    bool done = false;
    double when = -1;
    std::function<bool(double)> meddle = m.meddle;  // its own state, afresh
    options.meddle = [&](double at) {
        if (!done && meddle(at)) {
            done = true;
            when = at;
        }
    };
    const RandomRunReport report = playRandomRun(options);
    ASSERT_TRUE(done) << "the moment to meddle never came";
    ASSERT_FALSE(report.faults.empty()) << "meddled at " << when << " and nothing was reported";
    EXPECT_NE(report.faults[0].find(m.fault), std::string::npos) << report.faults[0];
}

INSTANTIATE_TEST_SUITE_P(
    Meddlings, RandomGameFaults,
    ::testing::Values(
        Meddling{"a_point_lost_in_a_turn", 3,
                 [](double) {
                     const int p = game.currentPlayer;
                     if (!inTurn() || game.gamePhase != phaseNormal || p >= game.playerCount || game.players[p].score < 1)
                         return false;
                     --game.players[p].score;
                     return true;
                 },
                 "turn of player"},
        Meddling{"the_bank_grows_between_turns", 3,
                 [restsOutside = 0](double at) mutable {
                     // Some rests after a turn, so that it is the loop's.
                     restsOutside = inTurn() ? 0 : restsOutside + 1;
                     if (restsOutside < 3 || at < 60 || game.roundNumber == 0) return false;
                     ++game.bankAmount;
                     return true;
                 },
                 "money moved between turns"},
        Meddling{"the_bank_file_changes_under_the_game", 3,
                 [](double at) {
                     if (inTurn() || at < 60) return false;
                     writeFile(bankPath(), bankFileText(999));
                     return true;
                 },
                 "the bank file holds"},
        Meddling{"a_played_round_left_unmarked", 3,
                 [](double) {
                     if (game.roundNumber < 2 || inTurn()) return false;
                     game.roundStatus[game.roundNumber - 1] = markNotPlayed;
                     return true;
                 },
                 "is marked 0"},
        Meddling{"a_miss_not_counted", 3,
                 [wasInTurn = false](double) mutable {
                     // The first rest after a turn that missed: the loop has
                     // not yet shown its verdict.
                     const bool turnNow = inTurn();
                     const bool justReturned = wasInTurn && !turnNow;
                     wasInTurn = turnNow;
                     if (!justReturned || game.missCount < 1 || game.missCount > 3 || game.gamePhase != phaseNormal)
                         return false;
                     --game.missCount;
                     return true;
                 },
                 "misses in a row"},
        // Seed 6 plays a final that uncovers the loss cell after points
        // were won, and wins it with money in the bank.
        Meddling{"a_final_cell_scored_twice", 6,
                 [lastScore = -1](double) mutable {
                     const int p = game.currentPlayer;
                     if (game.gamePhase != phaseFinal || !inTurn() || p < 0 || p >= game.playerCount) return false;
                     const bool scored = lastScore >= 0 && game.players[p].score > lastScore;
                     lastScore = game.players[p].score;
                     if (!scored) return false;
                     game.players[p].score += 5;
                     return true;
                 },
                 "in the final money moved"},
        Meddling{"the_loss_cell_stops_short", 6,
                 [lastBank = -1, steps = 0](double) mutable {
                     // Some steps into the loss cell's count (a point to the
                     // bank before each rest), one point goes back: the
                     // count ends one short.
                     const int p = game.currentPlayer;
                     if (game.gamePhase != phaseFinal || !inTurn() || p < 0 || p >= game.playerCount) {
                         lastBank = -1;
                         return false;
                     }
                     steps = lastBank >= 0 && game.bankAmount == lastBank + 1 ? steps + 1 : 0;
                     lastBank = game.bankAmount;
                     if (steps < 2) return false;
                     --game.bankAmount;
                     ++game.players[p].score;
                     return true;
                 },
                 "the loss cell"},
        Meddling{"a_won_final_paid_short", 6,
                 [finalSeen = false, restsAfter = 0](double) mutable {
                     // The result screen, some rests after the final's turn.
                     finalSeen = finalSeen || (game.gamePhase == phaseFinal && inTurn());
                     restsAfter = finalSeen && !inTurn() ? restsAfter + 1 : 0;
                     if (restsAfter < 3 || game.bankAmount < 2) return false;
                     --game.bankAmount;
                     return true;
                 },
                 "on the result screen"}),
    [](const ::testing::TestParamInfo<Meddling>& info) { return std::string(info.param.name); });

}  // namespace
