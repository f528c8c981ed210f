// Whole games through runGame on the scripted platform: twelve rounds in
// which words are typed and answers given, the finalist's announcement, the
// final, the result, T for a second game and N to quit; then the program is
// started again. A ledger kept by the test from the rules alone follows
// every point: the scores and the bank must match it at every turn, every
// change between two frames must be one the rules make, and the bank file
// must hold what the finals left.
#include "core/gameState.h"
#include "platform/scripted.h"
#include "shell/mainLoop.h"
#include "support/fixture.h"
#include "support/gameRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// Every player's slot, those not in play included: they must stay 0.
using Scores = std::array<int, mostPlayers>;

Scores currentScores() {
    Scores scores{};
    for (int p = 0; p < mostPlayers; ++p) scores[static_cast<size_t>(p)] = game.players[p].score;
    return scores;
}

std::string shown(const Scores& scores) {
    std::string text;
    for (int score : scores) text += std::to_string(score) + " ";
    return text;
}

std::string sortedLetters(const std::string& word) {
    std::string letters = word;
    std::sort(letters.begin(), letters.end());
    return letters;
}

// What the test expects, from the rules alone.
struct Ledger {
    Scores scores{};
    int bank = 0;
    int player = 0;
    int game = 1;
    // The final's loss took this much to the bank (0 if never reached or
    // with nothing won before it).
    int taken = 0;
};

// One change between two frames is one the rules make: a player wins
// points (tiles, a bonus, a final cell), the loss moves points from the
// finalist to the bank or the payout from the bank to the finalist, or a
// new game clears the scores.
std::string ruleBroken(const Scores& before, int bankBefore, const Scores& after, int bankAfter) {
    int changed = 0, who = -1;
    for (size_t p = 0; p < after.size(); ++p)
        if (after[p] != before[p]) {
            ++changed;
            who = p;
        }
    const int bankMove = bankAfter - bankBefore;
    if (changed == 0) return bankMove == 0 ? "" : "the bank moved alone";
    if (changed > 1 && after == Scores{}) return bankMove == 0 ? "" : "new game moved the bank";
    if (changed != 1) return "two players' scores changed at once";
    const int scoreMove = after[who] - before[who];
    if (bankMove == 0) return scoreMove > 0 ? "" : "a score fell without the bank gaining";
    if (bankMove != -scoreMove) return "the bank and the score moved by different amounts";
    return "";
}

// Played by two, three and four players.
class WholeGame : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        mkdir((dir.path() + "/bank").c_str(), 0755);
        writeFile(dir.bankFile(), "123 250");
    }

    FixtureDir dir{[] {
        FixtureOptions options;
        for (const char* word : {"kodem", "sarna", "ławka"}) options.words.push_back(word);
        // Answers that can be typed: letters only.
        for (size_t n = 0; n < options.records.size(); ++n) {
            const std::string k = std::to_string(n), letter(1, static_cast<char>('a' + n));
            options.records[n] = "id" + k + "/Kategoria " + k + "/Co to jest " + k + "?/Rzecz " + letter + "/rzecz " +
                                 letter + "/rzecz " + letter + "/";
        }
        return options;
    }()};
};

TEST_P(WholeGame, TwoGamesAndTheirFinalsKeepEveryPointAndTheBankFile) {
    const int players = GetParam();
    freshGame(4000.0);
    game.playerCount = players;
    scripted::drawBlindUntil(1e12);
    Ledger ledger;
    ledger.bank = 250;
    std::vector<std::string> problems;
    const auto problem = [&](const std::string& what) {
        if (problems.size() < 20)
            problems.push_back("game " + std::to_string(ledger.game) + " round " + std::to_string(game.roundNumber) +
                               ": " + what);
    };

    // Turns within the round, and what the finals left.
    int turnInRound = 0, lastRound = -1;
    int finalsPlayed = 0;
    std::string fileAtResult[2];
    int bankAfterFinal[2] = {};

    scripted::onKeyQueueOpen([&](double start) {
        // The finalist is chosen by the round start, checked below.
        if (game.gamePhase != phaseFinal && game.currentPlayer != ledger.player)
            problem("the turn is player " + std::to_string(game.currentPlayer) + "'s, not " +
                    std::to_string(ledger.player) + "'s");
        if (currentScores() != ledger.scores || game.bankAmount != ledger.bank)
            problem("scores or bank differ from the ledger as a turn begins");
        if (game.gamePhase == phaseFinal) {
            // The finalist leads alone, or was drawn among the leaders.
            const int top = *std::max_element(ledger.scores.begin(), ledger.scores.begin() + players);
            if (ledger.scores[static_cast<size_t>(game.currentPlayer)] != top) problem("the finalist does not lead");
            ledger.player = game.currentPlayer;
            // Game 1 finds all seven columns in order. Game 2 finds the
            // seventh column's word first, then the loss's column, and
            // runs out of time.
            int lossColumn = -1;
            for (int i = 0; i < boardCells; ++i)
                if (game.finalValues[i] == 0) lossColumn = i / boardRows;
            std::vector<int> order = {0, 1, 2, 3, 4, 5, 6};
            if (ledger.game == 2) order = {6, lossColumn};
            bool found[boardColumns] = {};
            int gained = 0;
            ledger.taken = 0;
            double at = start + 0.3;
            for (int k : order) {
                const std::string word = game.finalWords[k];
                scripted::typeText(word + "\r", at, 0.2);
                at += 10.0;
                // The first column not found yet that holds the word's
                // letters, and its values from the top.
                int column = 0;
                while (found[column] || sortedLetters(game.finalWords[column]) != sortedLetters(word)) ++column;
                found[column] = true;
                for (int r = 0; r < boardRows; ++r) {
                    const int value = game.finalValues[column * boardRows + r];
                    int& score = ledger.scores[static_cast<size_t>(ledger.player)];
                    if (value > 0) {
                        gained += value;
                        score += value;
                    } else {
                        ledger.taken = gained;
                        score -= gained;
                        ledger.bank += gained;
                        gained = 0;
                    }
                }
            }
            return;
        }
        if (game.roundNumber != lastRound) {
            lastRound = game.roundNumber;
            turnInRound = 0;
        }
        const int round = game.roundNumber;
        const int turn = turnInRound++;
        int& score = ledger.scores[static_cast<size_t>(ledger.player)];
        // Every third round begins with a word the base does not know; in
        // every fourth the first accepted word is followed by a wrong answer.
        if (round % 3 == 2 && turn == 0) {
            scripted::typeText("kotki\r", start + 0.3, 0.2);
            ledger.player = (ledger.player + 1) % players;
            return;
        }
        const int accepted = (round % 3 == 2) ? turn - 1 : turn;
        const std::string word = game.finalWords[accepted];
        scripted::typeText(word + "\r", start + 0.3, 0.2);
        score += 5;
        if (round % 4 == 3 && accepted == 0) {
            scripted::typeText("zle\r", start + 8.5, 0.2);
            ledger.player = (ledger.player + 1) % players;
        } else {
            scripted::typeText(game.pictureFields[4] + "\r", start + 8.5, 0.2);
            score += 150;  // answered in the round's first minute
        }
    });

    // Followed from the first turn on, once the bank has been read.
    bool tracking = false;
    Scores lastScores{};
    int lastBank = 0;
    int closesSeen = 0;
    bool spaceForNewGame = false;
    scripted::onFlip([&](ALLEGRO_BITMAP*, long, double at) {
        if (!tracking && scripted::keyQueuesOpened() > 0) {
            tracking = true;
            lastScores = currentScores();
            lastBank = game.bankAmount;
        }
        if (!tracking) return;
        const std::string broken = ruleBroken(lastScores, lastBank, currentScores(), game.bankAmount);
        if (!broken.empty())
            problem(broken + " (" + shown(lastScores) + std::to_string(lastBank) + " to " + shown(currentScores()) +
                    std::to_string(game.bankAmount) + ")");
        lastScores = currentScores();
        lastBank = game.bankAmount;
        if (scripted::keyQueuesClosed() > closesSeen) {
            closesSeen = scripted::keyQueuesClosed();
            if (game.roundNumber == finalRound) {
                // The result screen's first frame: the final is over.
                const int f = finalsPlayed++;
                fileAtResult[f] = readFile(dir.bankFile());
                bankAfterFinal[f] = game.bankAmount;
                if (currentScores() != ledger.scores || game.bankAmount != ledger.bank)
                    problem("scores or bank differ from the ledger when the final is over");
                if (f == 0) {
                    // Won: the whole bank goes to the finalist.
                    ledger.scores[static_cast<size_t>(ledger.player)] += ledger.bank;
                    ledger.bank = 0;
                    scripted::pressKey(ALLEGRO_KEY_T, at, 0.05);
                    spaceForNewGame = true;
                } else {
                    scripted::pressKey(ALLEGRO_KEY_N, at, 0.05);
                }
            } else {
                scripted::pressKey(ALLEGRO_KEY_SPACE, at + 0.3, 0.05);
            }
        }
        if (spaceForNewGame && game.gamePhase == phaseNormal && game.roundNumber == 0) {
            spaceForNewGame = false;
            ledger.scores = {};
            ledger.player = 0;
            ledger.game = 2;
            lastRound = -1;
            scripted::pressKey(ALLEGRO_KEY_SPACE, at + 0.3, 0.05);
        }
    });
    scripted::pressKey(ALLEGRO_KEY_SPACE, 6.0, 0.05);
    EXPECT_EQ(runGame(), 0);
    scripted::onFlip(nullptr);
    scripted::onKeyQueueOpen(nullptr);

    EXPECT_FALSE(scripted::timedOut());
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
    ASSERT_EQ(finalsPlayed, 2);
    EXPECT_EQ(game.gamePhase, phaseQuit);
    // Game 1's final was won: the bank file said 0 before the payout.
    EXPECT_EQ(fileAtResult[0], "123 0");
    // Game 2's final was lost with the loss cell after a column: what it
    // took is in the bank, and in the file, which the end of the program
    // leaves as it is.
    EXPECT_GT(ledger.taken, 0);
    EXPECT_EQ(bankAfterFinal[1], ledger.taken);
    EXPECT_EQ(fileAtResult[1], "123 " + std::to_string(ledger.taken));
    EXPECT_EQ(readFile(dir.bankFile()), "123 " + std::to_string(ledger.taken));
    EXPECT_EQ(currentScores(), ledger.scores);
    // Twelve rounds and the final in each game: 26 rounds dealt.
    EXPECT_EQ(game.roundNumber, finalRound);

    // The next run starts with that bank.
    freshGame(60.0);
    scripted::drawBlindUntil(1e12);
    int bankSeen = -1;
    scripted::onFlip([&](ALLEGRO_BITMAP*, long, double) { bankSeen = game.bankAmount; });
    scripted::pressKey(ALLEGRO_KEY_ESCAPE, 6.0, 0.05);
    EXPECT_EQ(runGame(), 0);
    scripted::onFlip(nullptr);
    EXPECT_EQ(bankSeen, ledger.taken);
    EXPECT_EQ(readFile(dir.bankFile()), "123 " + std::to_string(ledger.taken));
}

INSTANTIATE_TEST_SUITE_P(Players, WholeGame, ::testing::Values(3, 2, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "_players";
                         });

}  // namespace
