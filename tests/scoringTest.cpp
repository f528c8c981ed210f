// The rules that move scores, the bank, the answer bonus, the turn and the
// round's outcome, called without a screen: each from a table of states.
#include "core/gameState.h"
#include "rounds/rounds.h"
#include "support/gameRun.h"
#include "turn/scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// Each test starts from the state resetGameState gives; tests that loop over a table reset again,
// or set every value they read, inside the loop.
class Rules : public ::testing::Test {
protected:
    void SetUp() override { resetGameState(); }
};

// A cell counts as empty for any code from firstEmptyCode upward, not only for emptyCell itself.
int emptyCells() {
    return static_cast<int>(std::count_if(game.boardLetters, game.boardLetters + boardCells,
                                          [](TileCode code) { return code >= firstEmptyCode; }));
}

// Cells get the codes 0 to 25 over and over (cell 27 gets 1); the bonus case {0, 0, 0} shows none
// of these counts as empty.
void fillBoard() {
    for (int i = 0; i < boardCells; ++i) game.boardLetters[i] = i % 26;
}

// missTurn and passTurn both hand the turn to the next player, wrapping from the last to the
// first. Only missTurn adds to missCount, and neither touches a score. A round closed on an empty
// board sets missCount to missesClosingRound, and a word taken clears it.
TEST_F(Rules, TheTurnGoesRoundTheTableAndAMissCountsOnlyForTheRound) {
    struct Case {
        int player, misses;
        bool miss;  // missTurn, or passTurn (a wrong answer)
        int nextPlayer, missesAfter;
    };
    // Each row reads player, misses, miss, next player, misses after. For example {0, 0, true, 1,
    // 1}: player 0 misses, the turn goes to player 1 and missCount becomes 1.
    const Case cases[] = {
        {0, 0, true, 1, 1},
        {1, 2, true, 2, 3},
        {game.playerCount - 1, 1, true, 0, 2},  // the last player passes to the first
        {game.playerCount - 1, 3, false, 0, 3},
        {0, 2, false, 1, 2},  // a wrong answer passes the turn, and is no miss
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("player " + std::to_string(c.player) + (c.miss ? " misses" : " passes"));
        setPlayerScores({3, 4, 5});
        game.currentPlayer = c.player;
        game.missCount = c.misses;
        // The conditional only picks which of the two calls runs; its value is unused.
        c.miss ? missTurn() : passTurn();
        EXPECT_EQ(game.currentPlayer, c.nextPlayer);
        EXPECT_EQ(game.missCount, c.missesAfter);
        EXPECT_EQ(playerScores(), std::vector<int>({3, 4, 5}));
    }
    game.missCount = 2;
    closeRoundForEmptyBoard();
    EXPECT_EQ(game.missCount, missesClosingRound);
    wordTaken();
    EXPECT_EQ(game.missCount, 0);
}

// takeMarkedTile returns the lowest marked cell that still holds a letter, or -1 when there is
// none. It empties that cell, clears its mark and gives the current player one point. Here player
// 2 goes from 30 to 32.
TEST_F(Rules, TakenTilesGoInCellOrderAPointEachToTheCurrentPlayerOnly) {
    fillBoard();
    // Marked: cell 3, cell 7 (already empty, so not taken again) and cell 34.
    for (int cell : {3, 7, 34}) game.tileState[cell] = 1;
    // Cell 7 is marked but empty, so it is skipped and keeps its mark; the board ends with cells
    // 3, 7 and 34 empty.
    game.boardLetters[7] = emptyCell;
    game.currentPlayer = 2;
    setPlayerScores({10, 20, 30});
    EXPECT_EQ(takeMarkedTile(), 3);
    EXPECT_EQ(takeMarkedTile(), 34);
    EXPECT_EQ(takeMarkedTile(), -1) << "no marked tile is left";
    EXPECT_EQ(playerScores(), std::vector<int>({10, 20, 32}));
    EXPECT_EQ(game.boardLetters[3], emptyCell);
    EXPECT_EQ(game.boardLetters[34], emptyCell);
    EXPECT_EQ(game.tileState[3], 0);
    EXPECT_EQ(game.tileState[34], 0);
    EXPECT_EQ(game.tileState[7], 1) << "an empty marked cell is not taken";
    EXPECT_EQ(emptyCells(), 3);
}

// In phaseNormal the bonus is 150 from 1 to 60 s, 100 from 61 to 120 s and 50 from 121 to 180 s.
// It is 0 from 181 s on, and also at 0 or negative seconds. phaseFinal leaves the bonus already
// set (77) alone, while phaseFinalTimeUp at 30 s gives 150 as a normal round would.
TEST_F(Rules, TheBonusOnOfferFollowsTheRoundsMinutesExceptInTheFinal) {
    struct Case {
        GamePhase phase;
        int seconds, bonus;
    };
    const Case cases[] = {
        {phaseNormal, 0, 0},    {phaseNormal, 1, 150},   {phaseNormal, 60, 150}, {phaseNormal, 61, 100},
        {phaseNormal, 120, 100}, {phaseNormal, 121, 50}, {phaseNormal, 180, 50}, {phaseNormal, 181, 0},
        {phaseNormal, 6000, 0}, {phaseNormal, -1, 0},    {phaseFinal, 30, 77},   {phaseFinalTimeUp, 30, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase) + ", " + std::to_string(c.seconds) + " s");
        game.gamePhase = c.phase;
        // Presetting 77 shows whether a phase overwrites the bonus or keeps it.
        game.answerBonus = 77;
        offerAnswerBonus(c.seconds);
        EXPECT_EQ(game.answerBonus, c.bonus);
    }
}

// After winRound, payBonusPoint(step) runs once per bonus point. Each call gives the current
// player a point and empties cell step, if it is not empty already. bonusPaid then marks the round
// answered and sets the bonus back to 0.
TEST_F(Rules, ARightAnswerWinsTheRoundAndItsBonusIsPaidPointByPointWhileTheBoardEmpties) {
    struct Case {
        int bonus, emptyBefore;  // cells 0 .. emptyBefore - 1 are empty already
        int emptyAfter;
    };
    // Rows are bonus, cells empty before, cells empty after; the board holds 35 cells, so a bonus
    // of 50 still empties only 35. For {35, 10, 35}, cells 0 to 9 are already empty, steps 10 to
    // 34 empty the rest, and player 1 ends with 8 + 35 = 43.
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {50, 0, 35}, {34, 0, 34}, {35, 10, 35}, {150, 35, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE("bonus " + std::to_string(c.bonus));
        resetGameState();
        fillBoard();
        for (int i = 0; i < c.emptyBefore; ++i) game.boardLetters[i] = emptyCell;
        game.roundNumber = 5;
        game.currentPlayer = 1;
        setPlayerScores({7, 8, 9});
        game.answerBonus = c.bonus;
        // As the turn counts it out.
        winRound();
        // The loop reads game.answerBonus on every pass, so winRound and payBonusPoint must leave
        // it as set until bonusPaid.
        for (int step = 0; step < game.answerBonus; ++step) payBonusPoint(step);
        bonusPaid();
        EXPECT_EQ(game.roundStatus[5], markAnswered);
        EXPECT_EQ(playerScores(), std::vector<int>({7, 8 + c.bonus, 9}));
        EXPECT_EQ(emptyCells(), c.emptyAfter);
        // The cells empty from the first on, one a step.
        for (int i = 0; i < boardCells; ++i)
            EXPECT_EQ(game.boardLetters[i] == emptyCell, i < std::max(c.bonus, c.emptyBefore)) << "cell " << i;
        EXPECT_EQ(game.answerBonus, 0);
    }
}

// Each closeRoundStep empties the cell at index, steps index on by one and sets rest to 0.05 s.
// After the last cell it clears roundActive and resets index to 0 and rest to 0. It also copies
// the answer field (3) over the question field (2) and marks the round unanswered.
TEST_F(Rules, AnUnansweredRoundClosesACellAStepShowingItsAnswer) {
    struct Case {
        int startIndex;  // where the index stands at the first step
        int steps;       // steps until the round is over
    };
    // An index out of the board starts again at the first cell.
    const Case cases[] = {{0, boardCells}, {30, 5}, {-3, boardCells}, {boardCells, boardCells}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.startIndex));
        resetGameState();
        fillBoard();
        game.roundNumber = 4;
        game.pictureFields[2] = "Co to jest?";
        game.pictureFields[3] = "Kot";
        int index = c.startIndex;
        float rest = 0.01f;
        int roundActive = 1;
        int steps = 0;
        // The cap of 100 steps stops a round that never closes from hanging the test.
        while (roundActive == 1 && steps < 100) {
            // The same mapping as the code under test, so that the check looks at the cell that
            // step emptied.
            const int cell = index < 0 || index >= boardCells ? 0 : index;
            closeRoundStep(index, rest, roundActive);
            ++steps;
            EXPECT_EQ(game.boardLetters[cell], emptyCell);
            if (roundActive == 1) {
                EXPECT_EQ(index, cell + 1);
                EXPECT_FLOAT_EQ(rest, 0.05f);
            }
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(index, 0);
        EXPECT_FLOAT_EQ(rest, 0.0f);
        EXPECT_EQ(game.pictureFields[2], "Kot");
        EXPECT_EQ(game.roundStatus[4], markUnanswered);
        EXPECT_EQ(emptyCells(), c.steps);
    }
}

// A positive value is added both to gained and to the current player's score; for example, 200
// gives 240 and 300. The loss cell (value 0 here) only makes the call return true. A negative
// value changes nothing and returns false.
TEST_F(Rules, AFinalCellPaysItsValueAndTheLossCellOnlySaysSo) {
    struct Case {
        int value;
        bool loss;
        int gainedAfter, scoreAfter;
    };
    const Case cases[] = {{5, false, 45, 105}, {200, false, 240, 300}, {0, true, 40, 100}, {-5, false, 40, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        game.currentPlayer = 2;
        setPlayerScores({1, 2, 100});
        game.bankAmount = 500;
        game.finalValues[17] = c.value;
        int gained = 40;
        EXPECT_EQ(scoreFinalCell(17, gained), c.loss);
        EXPECT_EQ(gained, c.gainedAfter);
        EXPECT_EQ(playerScores(), std::vector<int>({1, 2, c.scoreAfter}));
        EXPECT_EQ(game.bankAmount, 500) << "the bank moves only with the loss cell's count";
    }
}

// One point moves from the current player to the bank, and the call returns true. It refuses,
// changing nothing, when the bank is at INT_MAX, when the score is at INT_MIN, or when
// currentPlayer is outside 0 to playerCount - 1.
TEST_F(Rules, APointGoesToTheBankWhileBothSumsStayInRange) {
    struct Case {
        int player, score, bank;
        bool moved;
    };
    const Case cases[] = {
        {1, 50, 300, true},           {0, 0, 0, true},  // a score may go below 0
        {1, 50, INT_MAX, false},      {1, INT_MIN, 0, false},
        {game.playerCount, 50, 300, false}, {-1, 50, 300, false},  // nobody to take from
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("player " + std::to_string(c.player) + " score " + std::to_string(c.score) + " bank " +
                     std::to_string(c.bank));
        game.currentPlayer = c.player;
        // Every player gets the same score, so a point taken from the wrong player would show.
        for (Player& player : game.players) player.score = c.score;
        game.bankAmount = c.bank;
        EXPECT_EQ(takeOnePointToBank(), c.moved);
        for (int p = 0; p < game.playerCount; ++p)
            EXPECT_EQ(game.players[p].score, c.score - (c.moved && p == c.player ? 1 : 0)) << "player " << p;
        EXPECT_EQ(game.bankAmount, c.bank + (c.moved ? 1 : 0));
    }
}

// beginPayout decides toPay and the bank to end with. A won final pays a positive bank, cut to
// what the score can still hold: for INT_MAX - 10, only 10 is paid and 290 stays. A lost final, or
// a bank of 0 or less, pays 0. payOutPoint moves one point at a time and stops at toPay, and
// settlePayout moves whatever is left.
TEST_F(Rules, TheResultPaysAWonFinalTheBankCountedOrAllAtOnceAndKeepsTheMoneyWhole) {
    struct Case {
        bool won;
        int score, bank;
        int settledBank, toPay;
        int stepsBeforeChoice;  // points counted before T, N or Escape settles the rest
    };
    const Case cases[] = {
        {true, 120, 300, 0, 300, 300},   // counted to the end
        {true, 120, 300, 0, 300, 40},    // cut short: the rest at once
        {true, 120, 300, 0, 300, 0},     // chosen at once
        {false, 120, 300, 300, 0, 10},   // a lost final pays nothing
        {true, 120, 0, 0, 0, 5},         // an empty bank
        {true, 120, -40, 0, 0, 5},       // a debt is not paid
        {true, INT_MAX - 10, 300, 290, 10, 300},  // the score holds only so much
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.won ? "won " : "lost ") + std::to_string(c.score) + " " +
                     std::to_string(c.bank) + " after " + std::to_string(c.stepsBeforeChoice));
        game.currentPlayer = 1;
        setPlayerScores({5, c.score, 6});
        game.bankAmount = c.bank;
        Payout payout = beginPayout(c.won);
        EXPECT_EQ(payout.settledBank, c.settledBank);
        EXPECT_EQ(payout.toPay, c.toPay);
        for (int step = 0; step < c.stepsBeforeChoice; ++step) payOutPoint(payout);
        // The sum is taken in long long because INT_MAX - 10 plus 300 overflows int.
        const long long whole = static_cast<long long>(game.players[1].score) + game.bankAmount;
        EXPECT_EQ(whole, static_cast<long long>(c.score) + c.bank) << "the count moves money, it makes none";
        settlePayout(payout);
        EXPECT_FALSE(payout.paying());
        EXPECT_EQ(game.players[1].score, c.score + c.toPay);
        EXPECT_EQ(game.bankAmount, c.bank - c.toPay);
        EXPECT_EQ(game.players[0].score, 5);
        EXPECT_EQ(game.players[2].score, 6);
        // With a debt, settledBank is 0 but the bank keeps its -40, so that row is left out of
        // this check.
        if (c.bank >= 0) {
            EXPECT_EQ(game.bankAmount, c.settledBank) << "the bank ends as its file was told";
        }
    }
}

// bankEmptied returns true for a bank of 0 or less and raises a debt to 0; a positive bank, up to
// INT_MAX, is left as it is.
TEST_F(Rules, AnEmptyBankIsNeverBelowZero) {
    const int cases[][3] = {
        // bank before, emptied, bank after
        {-40, 1, 0},
        {0, 1, 0},
        {1, 0, 1},
        {INT_MAX, 0, INT_MAX},
    };
    for (const auto& c : cases) {
        game.bankAmount = c[0];
        EXPECT_EQ(bankEmptied(), c[1] == 1) << c[0];
        EXPECT_EQ(game.bankAmount, c[2]) << c[0];
    }
}

}  // namespace
