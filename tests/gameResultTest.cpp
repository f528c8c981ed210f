// The end of the game: the band, the bank's payout after a won final at its
// pace, the falling pieces, the result panel, and the three ways out (T for
// a new game, N to quit, Escape), alone and through the main loop. The bank
// file must know the final's outcome before the payout is shown.
#include "core/layout.h"
#include "rounds/rounds.h"
#include "render/render.h"
#include "core/gameState.h"
#include "shell/mainLoop.h"
#include "support/fixture.h"
#include "support/frameLog.h"
#include "support/gameRun.h"
#include "support/screenProbe.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// Time each flip adds on the scripted clock; the tests subtract it from the gap between two flip
// times to leave the rest the result screen itself waits.
constexpr double flipCost = 0.0001;
// Flips of the opening band, so the payout's first flip is frame 61 and flip k is times[k - 1].
constexpr long bandFrames = 60;
// Colours that inkIn looks for: the panel's two text colours, the falling pieces, the "Nowa Gra"
// words and the new game's start prompt.
const int panelCyan[3] = {120, 220, 220};
const int panelTeal[3] = {60, 160, 160};
const int pieceOrange[3] = {255, 128, 0};
const int newGameGreen[3] = {20, 180, 20};
const int greyPrompt[3] = {200, 200, 200};

// Every test starts from a final with three of seven columns found, players 0 and 1 at 40 and 70,
// and the finalist as player 2. Each test also gets its own bank file, named through ODSLONA_BANK
// and removed first, so any bank text read back comes from that test alone.
class GameResult : public ::testing::Test {
protected:
    // One MediaSession serves the whole suite; freshStateKeepingMedia in SetUp resets the game
    // state but keeps these media.
    static void SetUpTestSuite() { session_ = std::make_unique<MediaSession>(); }
    static void TearDownTestSuite() { session_.reset(); }
    void SetUp() override {
        freshStateKeepingMedia();
        bankFile = session_->dir().bankFile();
        // The last argument 1 overwrites the path a previous test set.
        setenv("ODSLONA_BANK", bankFile.c_str(), 1);
        // Without this, a file left by an earlier test could pass for one written by the result
        // screen.
        std::remove(bankFile.c_str());
        // A failure because the directory already exists is ignored; only its presence matters.
        mkdir((session_->dir().path() + "/bank").c_str(), 0755);
        // The final as the turn leaves it: three columns found.
        game.roundNumber = 13;
        // Odd rounds answered and even ones not, so the T test can see every round, answered or
        // not, reset to markNotPlayed.
        for (int r = 1; r <= 13; ++r) game.roundStatus[r] = r % 2 ? markAnswered : markUnanswered;
        game.gamePhase = phaseFinal;
        for (int i = 0; i < boardCells; ++i) {
            // Patterns with non-zero values in most cells, so a cleared board differs visibly from
            // this one.
            game.boardLetters[i] = i % 9;
            game.finalValues[i] = 5 + 5 * (i % 4);
            game.tileState[i] = i % 2;
        }
        // Cells c*5..c*5+4 form column c; a found column's cells are already emptied.
        for (int c : {0, 3, 6}) {
            game.columnFound[c] = 1;
            game.foundFinalWords[c] = "słowo";
            for (int r = 0; r < 5; ++r) game.boardLetters[c * 5 + r] = emptyCell;
        }
        for (int c = 0; c < 7; ++c) game.finalWords[c] = "kotek";
        for (int f = 0; f < 6; ++f) game.pictureFields[f] = "pole " + std::to_string(f);
        game.currentPlayer = 2;
        game.players[0].score = 40;
        game.players[1].score = 70;
        // A non-zero bonus lets the T test see it cleared.
        game.answerBonus = 50;
    }

    // Plays the result screen of a final ended in `phase`, calling `look`
    // after every flip, and returns the bank at every flip.
    std::vector<int> play(GamePhase phase, int score, int bank, const FrameLog::Look& look,
                          std::function<bool(long)> see = [](long) { return false; }) {
        // The phase is set before the call and also picks the mode below: only phaseFinalWon is
        // scored as a win.
        game.gamePhase = phase;
        game.players[2].score = score;
        game.bankAmount = bank;
        std::vector<int> banks;
        // `see` names the flips whose screen is handed to `look`; on the others `look` gets a null
        // screen, which is why the pieces test checks it before reading pixels.
        FrameLog log(std::move(see), [&](long frame, double at, ALLEGRO_BITMAP* screen) {
            // Recorded per flip, so banks[k] and finalistScores[k] belong to frame k + 1.
            banks.push_back(game.bankAmount);
            finalistScores.push_back(game.players[2].score);
            // Frame 1 is the first flip, so this read shows what was written before the band was
            // drawn.
            if (frame == 1) fileAtFirstFrame = readFile(bankFile);
            look(frame, at, screen);
        });
        // The scripted clock before the call; timing checks are measured from it.
        start = scripted::clock();
        showGameResult(phase == phaseFinalWon ? modeFinalScoring : modeFinalTimeUp);
        // Copied out because the log, and its times, go away when play returns.
        times = log.times;
        return banks;
    }

    // Presses a key right after the given flip.
    static FrameLog::Look pressAt(long when, int key) {
        return [when, key](long frame, double at, ALLEGRO_BITMAP*) {
            if (frame == when) scripted::pressKey(key, at, 0.05);
        };
    }

    static std::unique_ptr<MediaSession> session_;
    std::string bankFile;
    std::string fileAtFirstFrame;
    // Index k is frame k + 1, as for the banks that play returns.
    std::vector<int> finalistScores;  // at every flip
    std::vector<double> times;
    double start = 0;
};

std::unique_ptr<MediaSession> GameResult::session_;

// One final's money: score and bank going in, both after the result, and how many flips raise the
// finalist's score.
struct Money {
    GamePhase phase;
    int score, bank;
    int scoreAfter, bankAfter;
    int payoutFrames;
};

// Gives each parameterised case a readable name in gtest's output.
void PrintTo(const Money& m, std::ostream* os) { *os << m.phase << "_" << m.score << "_" << m.bank; }

class ResultMoney : public GameResult, public ::testing::WithParamInterface<Money> {};

TEST_P(ResultMoney, PaysAWonFinalTheWholeBankAndWritesTheBankFileFirst) {
    const Money& m = GetParam();
    // N a fifth of a second after the payout's last frame: the panel stands
    // still (or pieces fall) meanwhile.
    const long paidAt = bandFrames + m.payoutFrames + 1;
    const std::vector<int> banks = play(m.phase, m.score, m.bank, [paidAt](long frame, double at, ALLEGRO_BITMAP*) {
        // Pressed a fifth of a second later, so N is read while the panel already stands.
        if (frame == paidAt) scripted::pressKey(ALLEGRO_KEY_N, at + 0.2, 0.05);
    });

    EXPECT_EQ(game.gamePhase, phaseQuit);
    EXPECT_EQ(game.players[2].score, m.scoreAfter);
    EXPECT_EQ(game.bankAmount, m.bankAfter);
    EXPECT_EQ(game.players[0].score, 40);
    EXPECT_EQ(game.players[1].score, 70);
    // The bank file is expected to hold "123 " followed by the bank as the result leaves it.
    const std::string settled = "123 " + std::to_string(m.bankAfter);
    EXPECT_EQ(fileAtFirstFrame, settled) << "written before the band and the payout";
    EXPECT_EQ(readFile(bankFile), settled);
    ASSERT_GE(banks.size(), static_cast<size_t>(paidAt));
    // Frames that pay one zł each.
    int payout = 0;
    int score = m.score;
    // A flip in which the finalist's score moved must raise it by exactly 1 and keep score plus
    // bank at its opening sum, added in long long so INT_MAX - 10 + 450 does not overflow.
    for (size_t k = 0; k < banks.size(); ++k) {
        if (finalistScores[k] == score) continue;
        ++payout;
        EXPECT_EQ(finalistScores[k], score + 1) << "frame " << k + 1;
        EXPECT_EQ(static_cast<long long>(finalistScores[k]) + banks[k], static_cast<long long>(m.score) + m.bank);
        score = finalistScores[k];
    }
    EXPECT_EQ(payout, m.payoutFrames);
    // During the band the bank has not moved yet.
    for (size_t k = 0; k < static_cast<size_t>(bandFrames); ++k) EXPECT_EQ(banks[k], m.bank) << "frame " << k + 1;

    // Samples stopped after the opening rest and at N; a won final's tune.
    EXPECT_EQ(scripted::stopCount(), 2);
    const auto& sounds = scripted::sounds();
    if (m.phase == phaseFinalWon) {
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].index, soundResult);
        EXPECT_FLOAT_EQ(sounds[0].gain, 1.0f);
        EXPECT_FLOAT_EQ(sounds[0].speed, 1.0f);
        // The tune comes after the one second of rest, with the first flip.
        EXPECT_DOUBLE_EQ(sounds[0].at, start + 1.0);
    } else {
        EXPECT_TRUE(sounds.empty());
    }
}

// Rows: a win with 450 in the bank pays it all in 450 steps; a win with an empty bank or a debt
// pays nothing and a debt becomes 0; a lost final keeps a positive bank and clears a debt; a score
// of INT_MAX - 10 takes only 10 and leaves 440.
INSTANTIATE_TEST_SUITE_P(
    Finals, ResultMoney,
    ::testing::Values(Money{phaseFinalWon, 150, 450, 600, 0, 450}, Money{phaseFinalWon, 150, 0, 150, 0, 0},
                      Money{phaseFinalWon, 150, -20, 150, 0, 0}, Money{phaseFinalTimeUp, 388, 1210, 388, 1210, 0},
                      Money{phaseFinalTimeUp, 388, -20, 388, 0, 0}, Money{phaseFinalTimeUp, 0, 0, 0, 0, 0},
                      // A score that cannot take the whole bank keeps what it cannot take there.
                      Money{phaseFinalWon, INT_MAX - 10, 450, INT_MAX, 440, 10}));

TEST_F(GameResult, OpensWithTheBandThenCountsThePayoutFastInTheMiddleAndSlowForTheLastTen) {
    // Frame 61 is the first of the payout; it happens in the middle of the band.
    const Box below{300, 340, 40, 10};
    Rgb bandFirst{}, bandLast{}, belowFirst{}, belowLast{};
    play(phaseFinalWon, 150, 450, [&](long frame, double at, ALLEGRO_BITMAP* screen) {
        if (frame == 1) bandFirst = pixel(screen, 300, layout::resultBandMiddle), belowFirst = pixel(screen, below.x, below.y);
        if (frame == bandFrames) bandLast = pixel(screen, 300, layout::resultBandMiddle), belowLast = pixel(screen, below.x, below.y);
        // 30 flips after the last payout step: 60 + 450 + 30 = 540.
        if (frame == bandFrames + 450 + 30) scripted::pressKey(ALLEGRO_KEY_N, at, 0.05);
    }, [](long frame) { return frame == 1 || frame == bandFrames; });

    ASSERT_GE(times.size(), static_cast<size_t>(bandFrames + 450 + 30));
    EXPECT_NEAR(times[0], start + 1.0, 1e-9) << "a second of rest first";
    // Band flips follow each other 0.01 s apart, plus the flip's own cost.
    for (long k = 0; k + 1 < bandFrames; ++k)
        EXPECT_NEAR(times[k + 1] - times[k], 0.01 + flipCost, 1e-9) << "band frame " << k + 1;
    // The band darkens the middle of the board and leaves it below y 330.
    EXPECT_LT(bandLast.r + bandLast.g + bandLast.b, bandFirst.r + bandFirst.g + bandFirst.b - 20);
    EXPECT_TRUE(closeTo(belowLast, belowFirst, 0));

    // The rest after each payout step, by what the step left in the bank.
    int above100 = 0, middle = 0, lastTen = 0;
    // times[60 + step] is the flip of payout step `step`; the gap after it is the rest for the
    // bank it left, 449 - step. For example, step 0 leaves 449 and rests 0.01 s, step 349 leaves
    // 100 and rests 0.001 s, and step 439 leaves 10 and rests 0.1 s.
    for (int step = 0; step < 450; ++step) {
        const int left = 449 - step;
        const size_t k = static_cast<size_t>(bandFrames + step);
        const double rest = times[k + 1] - times[k] - flipCost;
        const double expected = left > 100 ? 0.01 : left >= 11 ? 0.001 : 0.1;
        EXPECT_NEAR(rest, expected, 1e-6) << "with " << left << " left";
        (left > 100 ? above100 : left >= 11 ? middle : lastTen) += 1;
    }
    // Bank left 449..101 gives 349 steps, 100..11 gives 90, and 10..0 gives 11, which adds up to
    // the 450 steps.
    EXPECT_EQ(above100, 349);
    EXPECT_EQ(middle, 90);
    EXPECT_EQ(lastTen, 11);
    // Then the shower, 0.005 s a frame.
    const size_t shower = static_cast<size_t>(bandFrames + 450 + 5);
    EXPECT_NEAR(times[shower + 1] - times[shower] - flipCost, 0.005, 1e-6);
}

// While the panel waits for T or N nothing on it moves: a display that
// still shows the last frame gets it once (twice where a debt shown under
// it is cleared to 0), and the keys are read at the main loop's pace. One
// that cannot tell gets every frame, a thousandth of a second apart.
struct StillCase {
    const char* name;
    GamePhase phase;
    int score, bank;
    bool displayTells;
    double wait;
    long stillFrames;  // flipped after the band; 0: one per pass
};

void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

class StillResult : public GameResult, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StillResult, DrawsItsPanelOnceAndThenOnlyReadsTheKeys) {
    const StillCase& c = GetParam();
    double pressed = 0;
    play(c.phase, c.score, c.bank,
         [&](long frame, double at, ALLEGRO_BITMAP*) {
             // Only the first flip after the band presses N; the rest of the wait is spent in the
             // panel's loop.
             if (frame != bandFrames + 1) return;
             pressed = at + c.wait;
             scripted::pressKey(ALLEGRO_KEY_N, pressed, 0.05);
         },
         [&](long frame) { return !c.displayTells && frame > bandFrames; });
    EXPECT_EQ(game.gamePhase, phaseQuit);
    ASSERT_GT(times.size(), static_cast<size_t>(bandFrames));
    // Flips after the band; on a display that tells, these are the panel's redraws.
    const long after = static_cast<long>(times.size()) - bandFrames;
    if (c.stillFrames > 0) {
        EXPECT_EQ(after, c.stillFrames);
        // The clock stops at most one 0.01 s pass after the press.
        EXPECT_LE(scripted::clock() - pressed, 0.0101) << "N is read at the next pass";
    } else {
        // Each frame costs 0.001 s of rest and the flip, 0.0011 s, so a 0.05 s wait gives at least
        // 45 - 1 = 44 frames.
        EXPECT_GE(after, static_cast<long>(c.wait / 0.0011) - 1);
        for (size_t k = bandFrames; k + 1 < times.size(); ++k)
            EXPECT_NEAR(times[k + 1] - times[k] - flipCost, 0.001, 1e-9) << "frame " << k + 1;
    }
}

// A debt under the panel costs a second frame, for its clearing to 0; a won final with an empty
// bank has no pieces to fall and so stands still like a lost one.
INSTANTIATE_TEST_SUITE_P(
    Waits, StillResult,
    ::testing::Values(StillCase{"lost", phaseFinalTimeUp, 388, 1210, true, 3.0, 1},
                      StillCase{"lostInDebt", phaseFinalTimeUp, 388, -20, true, 3.0, 2},
                      StillCase{"wonWithTooFewPiecesToFall", phaseFinalWon, 150, 0, true, 3.0, 1},
                      StillCase{"lostOnADisplayThatCannotTell", phaseFinalTimeUp, 388, 1210, false, 0.05, 0}),
    [](const ::testing::TestParamInfo<StillCase>& info) { return std::string(info.param.name); });

// Pixels of a colour in a box of a screen, and where they lie across.
struct Ink {
    int count = 0;
    int left = INT_MAX, right = -1;
};

// Scans every `step`-th pixel of every `step`-th row in the box and counts those within
// `tolerance` of rgb, keeping the leftmost and rightmost x found.
Ink inkIn(ALLEGRO_BITMAP* screen, const Box& box, const int rgb[3], int tolerance = 20, int step = 1) {
    Ink ink;
    for (int y = box.y; y < box.y + box.h; y += step)
        for (int x = box.x; x < box.x + box.w; x += step)
            if (closeTo(pixel(screen, x, y), rgb, tolerance)) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

TEST_F(GameResult, ShowsThePayoutBoxThenTheResultPanelCentredOverTheBoard) {
    Ink congratulation, payoutLine, winnings, choice;
    Rgb boxTop{}, aboveBox{}, panelTop{}, abovePanel{};
    // Frame 65 falls during the payout; frame 513 is three flips after the payout's 450 steps,
    // when the panel shows.
    const long payoutFrame = bandFrames + 5, panelFrame = bandFrames + 450 + 3;
    play(phaseFinalWon, 150, 450, [&](long frame, double at, ALLEGRO_BITMAP* screen) {
        if (frame == payoutFrame) {
            congratulation = inkIn(screen, {boardLeft, layout::payoutBox.y + 5, pictureWidth, 50}, panelCyan);
            payoutLine = inkIn(screen, {boardLeft, layout::payoutBox.y + 65, pictureWidth, 40}, panelTeal);
            boxTop = pixel(screen, boardLeft + 5, layout::payoutBox.y + 2);
            aboveBox = pixel(screen, boardLeft + 5, layout::payoutBox.y - 3);
        }
        if (frame == panelFrame) {
            winnings = inkIn(screen, {boardLeft, layout::resultPanel.y + 5, pictureWidth, 40}, panelCyan);
            choice = inkIn(screen, {boardLeft, layout::resultPanel.y + 50, pictureWidth, 40}, panelTeal);
            panelTop = pixel(screen, boardLeft + 5, layout::resultPanel.y + 2);
            abovePanel = pixel(screen, boardLeft + 5, layout::resultPanel.y - 3);
            // N on the panel's frame ends the screen once it has been sampled.
            scripted::pressKey(ALLEGRO_KEY_N, at, 0.05);
        }
    }, [&](long frame) { return frame == payoutFrame || frame == panelFrame; });

    for (const Ink* ink : {&congratulation, &payoutLine, &winnings, &choice}) {
        EXPECT_GT(ink->count, 100);
        // The middle between a text's outermost pixels must lie within 3 px of x 530.
        EXPECT_NEAR((ink->left + ink->right) / 2.0, 530, 3) << "centred at x 530";
    }
    // The dark boxes: 210..349 for the payout, 220..319 for the panel.
    EXPECT_LT(boxTop.r + boxTop.g + boxTop.b, aboveBox.r + aboveBox.g + aboveBox.b - 20);
    EXPECT_LT(panelTop.r + panelTop.g + panelTop.b, abovePanel.r + abovePanel.g + abovePanel.b - 20);
}

TEST_F(GameResult, PiecesFallOnlyWhenScoreAndBankReachTwoHundred) {
    for (const int score : {199, 2500}) {
        SCOPED_TRACE(score);
        // Each score gets a clean script, a cap of 600 s on scripted time, and the same random
        // seed, so the pieces fall the same way on every run.
        scripted::reset();
        scripted::limitTime(600.0);
        std::srand(3);
        int pieceInk = 0;
        // N after 8 s of the result: some 1600 frames of falling pieces, or
        // one still frame where none fall.
        play(phaseFinalWon, score, 0, [&](long frame, double at, ALLEGRO_BITMAP* screen) {
            // Sampled in every third pixel of every third row over the whole 1024 by 768 screen,
            // with a looser tolerance for the pieces' edges.
            if (screen) pieceInk += inkIn(screen, {0, 0, 1024, 768}, pieceOrange, 30, 3).count;
            if (frame == bandFrames + 1) scripted::pressKey(ALLEGRO_KEY_N, at + 8.0, 0.05);
        }, [](long frame) { return frame > bandFrames && frame % 200 == 0; });
        if (score < 200)
            EXPECT_EQ(pieceInk, 0);
        else
            EXPECT_GT(pieceInk, 200);
    }
}

TEST(ResultSums, PieceCountAndSettledBankStayInRangeForAnyScoreAndBank) {
    const struct {
        int score, bank, pieces;
    } pieces[] = {{150, 450, 6}, {199, 0, 1}, {0, 0, 0}, {20000, 0, maxFallingPieces},
                  {INT_MAX, INT_MAX, maxFallingPieces}, {0, -500, -1}, {INT_MIN, INT_MIN, -1}};
    for (const auto& c : pieces) EXPECT_EQ(fallingPieceCount(c.score, c.bank), c.pieces) << c.score << " " << c.bank;
    const struct {
        bool won;
        int score, bank, after;
    } banks[] = {{true, 150, 450, 0},         {false, 150, 450, 450},       {true, INT_MAX - 10, 450, 440},
                 {true, INT_MAX, 450, 450},   {false, 0, -20, 0},           {true, 0, -20, 0},
                 {true, INT_MIN, INT_MAX, 0}, {false, INT_MAX, INT_MAX, INT_MAX}};
    for (const auto& c : banks)
        EXPECT_EQ(bankAfterResult(c.won, c.score, c.bank), c.after) << c.won << " " << c.score << " " << c.bank;
}

TEST_F(GameResult, TFadesOutAndClearsTheGameForANewOneKeepingTheBank) {
    // The final's picture, of another size than the board's, as a catalogue may have.
    al_destroy_bitmap(media.pictureBitmap);
    media.pictureBitmap = al_create_bitmap(140, 100);
    // The panel's one frame, right after the band.
    const long pressAfter = bandFrames + 1;
    Rgb beforeFade{}, firstFade{}, lastFade{};
    play(phaseFinalTimeUp, 388, 300, [&](long frame, double at, ALLEGRO_BITMAP* screen) {
        if (frame == pressAfter) {
            beforeFade = pixel(screen, 300, 240);
            scripted::pressKey(ALLEGRO_KEY_T, at, 0.05);
        }
        // The first fade flip, compared with the panel frame just before it.
        if (frame == pressAfter + 1) firstFade = pixel(screen, 300, 240);
        // The last fade flip, 44 after the press.
        if (frame == pressAfter + 44) lastFade = pixel(screen, 300, 240);
    }, [&](long frame) { return frame == pressAfter || frame == pressAfter + 1 || frame == pressAfter + 44; });

    EXPECT_EQ(game.gamePhase, phaseNewGame);
    // 61 flips up to the panel, then 44 of fade, for 105 in all.
    ASSERT_EQ(times.size(), static_cast<size_t>(pressAfter + 44)) << "44 frames of fade, nothing after";
    for (size_t k = pressAfter; k + 1 < times.size(); ++k) EXPECT_NEAR(times[k + 1] - times[k] - flipCost, 0.01, 1e-9);
    EXPECT_TRUE(closeTo(firstFade, beforeFade, 2)) << "the fade starts from the last frame";
    // Almost black: r + g + b is at most 12.
    EXPECT_LE(lastFade.r + lastFade.g + lastFade.b, 12) << describe(lastFade);

    for (int i = 0; i < boardCells; ++i) {
        EXPECT_GE(game.boardLetters[i], firstEmptyCode) << "cell " << i;
        EXPECT_EQ(game.tileState[i], 0) << "cell " << i;
    }
    // Rounds 0 through finalRound all go back to not played.
    for (int r = 0; r <= finalRound; ++r) EXPECT_EQ(game.roundStatus[r], markNotPlayed) << "round " << r;
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(game.columnFound[c], 0);
        EXPECT_TRUE(game.foundFinalWords[c].empty());
        EXPECT_EQ(game.finalWords[c], "kotek") << "the next deal renews them";
    }
    for (int p = 0; p < 3; ++p) EXPECT_EQ(game.players[p].score, 0);
    EXPECT_EQ(game.answerBonus, 0);
    // The bank survives the new game and stays unchanged in the file.
    EXPECT_EQ(game.bankAmount, 300);
    EXPECT_EQ(game.pictureFields[0], "pole 0");
    // Only fields 1 to 4 are cleared; fields 0 and 5 keep their text.
    for (int f = 1; f <= 4; ++f) EXPECT_TRUE(game.pictureFields[f].empty()) << f;
    EXPECT_EQ(game.pictureFields[5], "pole 5");
    EXPECT_EQ(scripted::stopCount(), 2);
    EXPECT_EQ(readFile(bankFile), "123 300");
    // The picture area shows the plain board of the background with "Nowa Gra".
    ASSERT_EQ(al_get_bitmap_width(media.pictureBitmap), 560);
    ASSERT_EQ(al_get_bitmap_height(media.pictureBitmap), 400);
    // The words must lie in the band of rows 170..229, centred at x 280 of the 560 px picture.
    const Ink words = inkIn(media.pictureBitmap, {0, 170, 560, 60}, newGameGreen);
    EXPECT_GT(words.count, 100);
    EXPECT_NEAR((words.left + words.right) / 2.0, 280, 3);
    EXPECT_TRUE(closeTo(pixel(media.pictureBitmap, 5, 5), fixtureColours::background, 0));
}

// The payout counts with sound: F3 switches it off here too, and the
// still panel shows the mark once the counting is over.
TEST_F(GameResult, F3SwitchesTheSoundOffDuringThePayout) {
    // Sound starts on, so the F3 press can only switch it off.
    platform::muteSound(false);
    bool mutedAtChoice = false;
    play(phaseFinalWon, 150, 450, [&](long frame, double at, ALLEGRO_BITMAP*) {
        // 20 steps into the payout, while it still counts.
        if (frame == bandFrames + 20) scripted::pressKey(ALLEGRO_KEY_F3, at, 0.05);
        if (frame == bandFrames + 450 + 30) {
            mutedAtChoice = platform::soundMuted();
            scripted::pressKey(ALLEGRO_KEY_N, at, 0.05);
        }
    });
    EXPECT_TRUE(mutedAtChoice);
    // Puts the sound back on for the tests that follow.
    platform::muteSound(false);
}

// Each key at flip 160, 100 steps into the payout, must still settle the whole bank into the score
// at once, with 0 left in the bank.
TEST_F(GameResult, AChoiceDuringThePayoutPaysTheRestAtOnce) {
    const struct {
        int keys[2];
        GamePhase phase;
        int score;  // of the finalist afterwards
        int stops;
    } cases[] = {{{ALLEGRO_KEY_T, 0}, phaseNewGame, 0, 2},
                 {{ALLEGRO_KEY_N, 0}, phaseQuit, 600, 2},
                 {{ALLEGRO_KEY_ESCAPE, 0}, phaseFinal, 600, 1},
                 {{ALLEGRO_KEY_T, ALLEGRO_KEY_N}, phaseNewGame, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys[0] * 1000 + c.keys[1]);
        scripted::reset();
        // Each case needs its own file, so "123 0" must come from this case.
        std::remove(bankFile.c_str());
        game.gamePhase = phaseFinalWon;
        play(phaseFinalWon, 150, 450, [&](long frame, double at, ALLEGRO_BITMAP*) {
            if (frame != bandFrames + 100) return;
            for (int key : c.keys)
                if (key) scripted::pressKey(key, at, 0.05);
        });
        EXPECT_EQ(game.gamePhase, c.phase);
        EXPECT_EQ(game.players[2].score, c.score);
        EXPECT_EQ(game.bankAmount, 0);
        EXPECT_EQ(readFile(bankFile), "123 0");
        EXPECT_EQ(scripted::stopCount(), c.stops) << "Escape stops no sample";
        // Far fewer than the 350 steps still to count: at most the 44 fade flips after T.
        EXPECT_LT(times.size(), static_cast<size_t>(bandFrames + 100 + 46));
    }
}

TEST_F(GameResult, ABankFileToBeKeptIsNotWrittenAfterTheFinal) {
    // What start-up found there was no bank it could use.
    std::filesystem::create_directories(std::filesystem::path(bankFile).parent_path());
    writeFile(bankFile, "123 99999999999");
    // Marks the file as one to keep; the result must not write over it.
    game.bankFileWritable = false;
    testing::internal::CaptureStderr();
    play(phaseFinalTimeUp, 388, 120, pressAt(bandFrames + 1, ALLEGRO_KEY_N));
    // The screen explains on stderr that the 120 zł were not saved and the file stays as it was.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(bankFile), "123 99999999999");
    EXPECT_NE(said.find("the bank of 120 zł was not saved: " + bankFile + " is kept as it was"), std::string::npos)
        << said;
}

// The main loop's part: the result screen runs as soon as a final has
// ended, and its choice is carried out.
class LoopAfterFinal : public GameResult {
protected:
    void SetUp() override {
        GameResult::SetUp();
        startLoop(loop);
        scripted::reset();
        scripted::limitTime(600);
        loop.roundActive = 1;
        loop.firstRoundStarted = true;
        loop.turnMode = modeFinalTimeUp;
        loop.turnTicks = 122;
        loop.typedCount = 5;
        loop.submittedLength = 5;
        loop.missingLetter = 4;
        loop.missingPos = 2;
        loop.typedText = "kotek";
        loop.roundSeconds = 80;
        loop.clearIndex = 7;
        game.missCount = 3;
        game.gamePhase = phaseFinalTimeUp;
        game.players[2].score = 388;
        game.bankAmount = 300;
    }
    LoopState loop;
};

TEST_F(LoopAfterFinal, TStartsANewGameWhoseFirstSpaceDealsRoundOneForTheFirstPlayer) {
    {
        // Band, the panel's one frame, the fade, then the pass's own frame.
        const long passFrame = bandFrames + 1 + 44 + 1;
        FrameLog log([&](long frame) { return frame == passFrame; },
                     [&](long frame, double at, ALLEGRO_BITMAP* screen) {
                         // Presses T on the panel's frame, as pressAt does.
                         pressAt(bandFrames + 1, ALLEGRO_KEY_T)(frame, at, screen);
                         if (frame != passFrame) return;
                         // The start prompt of the new game, whole.
                         EXPECT_GT(inkIn(screen, {400, 560, 280, 35}, greyPrompt).count, 100);
                         // The bottom of the screen, at x 500 and y 740, shows plain background.
                         EXPECT_TRUE(closeTo(pixel(screen, 500, 740), fixtureColours::background, 0));
                     });
        // True means the program goes on.
        EXPECT_TRUE(loopPass(loop));
        EXPECT_EQ(static_cast<long>(log.times.size()), passFrame);
    }
    EXPECT_EQ(game.gamePhase, phaseNormal);
    EXPECT_EQ(game.roundNumber, 0);
    EXPECT_EQ(game.currentPlayer, 0);
    EXPECT_EQ(game.missCount, 0);
    EXPECT_EQ(loop.roundActive, 0);
    EXPECT_EQ(loop.turnMode, modeTyping);
    EXPECT_EQ(loop.turnTicks, 0);
    EXPECT_EQ(loop.typedCount, 0);
    EXPECT_EQ(loop.submittedLength, 0);
    EXPECT_EQ(loop.missingLetter, 0);
    // 99 here, not 0, after the new game.
    EXPECT_EQ(loop.missingPos, 99);
    EXPECT_TRUE(loop.typedText.empty());
    EXPECT_EQ(loop.roundSeconds, 0);
    EXPECT_EQ(loop.clearIndex, 0);
    EXPECT_TRUE(loop.firstRoundStarted) << "the opening line does not come back";
    EXPECT_EQ(game.bankAmount, 300);

    // Space deals round 1 and, in the same pass, starts the first player's
    // turn; Escape ends that turn at once.
    int playerAtTurn = -1, roundAtTurn = -1;
    // Runs when the turn opens its key queue, so it sees round and player at the turn's start; the
    // Escape it presses ends that turn.
    scripted::onKeyQueueOpen([&](double at) {
        playerAtTurn = game.currentPlayer;
        roundAtTurn = game.roundNumber;
        scripted::pressKey(ALLEGRO_KEY_ESCAPE, at + 0.05, 0.05);
    });
    // Space is pressed at the current scripted time.
    scripted::pressKey(ALLEGRO_KEY_SPACE, scripted::clock(), 0.05);
    scripted::drawBlindUntil(1e12);
    platform::targetScreen();
    loopPass(loop);
    // Takes the hook off and turns blind drawing off again.
    scripted::onKeyQueueOpen(nullptr);
    scripted::drawBlindUntil(0);
    EXPECT_EQ(roundAtTurn, 1);
    EXPECT_EQ(playerAtTurn, 0) << "gr.A plays first";
    EXPECT_EQ(game.gamePhase, phaseNormal);
    EXPECT_EQ(loop.roundActive, 1);
    EXPECT_LT(game.boardLetters[0], firstEmptyCode);
}

// N must end the program from within the loop, with no frame flipped after the choice.
TEST_F(LoopAfterFinal, NEndsTheProgramWithoutAnotherFrame) {
    long flips = 0;
    {
        FrameLog log([](long) { return false; }, pressAt(bandFrames + 1, ALLEGRO_KEY_N));
        // False: the loop reports that the program ends.
        EXPECT_FALSE(loopPass(loop));
        flips = static_cast<long>(log.times.size());
    }
    // The band and the panel's one frame, 61 flips in all.
    EXPECT_EQ(flips, bandFrames + 1) << "the pass after N is not flipped";
    EXPECT_EQ(game.gamePhase, phaseQuit);
    EXPECT_EQ(readFile(bankFile), "123 300");
}

// After Escape the phase goes back to phaseFinal and this pass goes on; the next pass ends the
// program.
TEST_F(LoopAfterFinal, EscapeCutsTheResultShortAndTheNextPassEndsTheProgram) {
    {
        FrameLog log([](long) { return false; }, pressAt(bandFrames + 1, ALLEGRO_KEY_ESCAPE));
        EXPECT_TRUE(loopPass(loop));
    }
    EXPECT_EQ(game.gamePhase, phaseFinal);
    EXPECT_FALSE(loopPass(loop));
}

}  // namespace
