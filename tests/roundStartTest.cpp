// Starting a round on the scripted platform: the pointer, the clicks, the
// reveal of the 35 tiles, the finalist's announcement after round 12 and
// the final's board; and Space at the start prompt of the real loop.
#include "core/layout.h"
#include "rounds/rounds.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "core/gameState.h"
#include "shell/mainLoop.h"
#include "shell/mediaLifecycle.h"
#include "support/fixture.h"
#include "support/gameRun.h"
#include "support/screenProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace fixtureColours;

// A flip costs the scripted clock 0.0001 s.
constexpr double flipCost = 0.0001;
// Each reveal step flips once and plays one click, so a reveal adds 35 frames and, with the
// opening click, 36 sounds.
constexpr int revealSteps = 35;

// Records the time of every flip and lets a test look at chosen frames
// only: the others are drawn blind, which keeps the test fast.
class FrameWatch {
public:
    using Probe = std::function<void(long frame, double at)>;

    // Frame 1 is set up before anything is drawn. After that, each flip records its time, runs the
    // probe if the frame is wanted, and sets up the following frame, so only wanted frames are
    // ever drawn for real.
    FrameWatch(std::set<long> wanted, Probe probe)
        : wanted_(std::move(wanted)), probe_(std::move(probe)) {
        lookAtFrame(1);
        // The callback captures this, so the watch must live until the last flip it should see.
        scripted::onFlip([this](ALLEGRO_BITMAP*, long frame, double at) {
            times.push_back(at);
            if (wanted_.count(frame)) probe_(frame, at);
            lookAtFrame(frame + 1);
        });
    }
    // Clearing the callback keeps later flips from reaching a watch that no longer exists.
    ~FrameWatch() { scripted::onFlip(nullptr); }

    // Clock time of every flip in order, wanted or not; index k holds frame k + 1, which is how
    // gapsAre and clicksMatchFlips address it.
    std::vector<double> times;

private:
    void lookAtFrame(long frame) {
        // Drawing blind until 0.0 means the frame is drawn for real. 1e12 is past any clock these
        // tests reach, so that frame stays blind.
        scripted::drawBlindUntil(wanted_.count(frame) ? 0.0 : 1e12);
        platform::targetScreen();
    }

    std::set<long> wanted_;
    Probe probe_;
};

::testing::AssertionResult gapsAre(const std::vector<double>& times, size_t from, size_t to,
                                   double rest) {
    // Checks the gap after each index in [from, to). A gap is the rest plus one flip's cost, e.g.
    // a 0.07 s rest must give 0.0701 s, within 1e-6.
    for (size_t k = from; k < to; ++k) {
        const double gap = times[k + 1] - times[k];
        if (std::abs(gap - (rest + flipCost)) > 1e-6)
            return ::testing::AssertionFailure()
                   << "frames " << k + 1 << " and " << k + 2 << " lie " << gap << " s apart, not "
                   << rest;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult revealClicks(double from) {
    // Expects the opening click plus one per step, 36 in all. The opening is at full gain and
    // speed; each step is at half gain and half speed. The step clicks' times are left to
    // clicksMatchFlips.
    const auto& sounds = scripted::sounds();
    if (sounds.size() != 1u + revealSteps)
        return ::testing::AssertionFailure() << sounds.size() << " sounds played";
    const scripted::PlayedSound& opening = sounds[0];
    // The opening click's time is compared exactly, since the tests pass the clock's starting
    // value 0.0 as from.
    if (opening.index != 7 || opening.gain != 1.0f || opening.pan != 0.0f ||
        opening.speed != 1.0f || opening.mode != ALLEGRO_PLAYMODE_ONCE || opening.at != from)
        return ::testing::AssertionFailure()
               << "the opening click: sample " << opening.index << " gain " << opening.gain
               << " speed " << opening.speed << " at " << opening.at;
    for (int s = 1; s <= revealSteps; ++s) {
        const scripted::PlayedSound& click = sounds[s];
        if (click.index != 7 || click.gain != 0.5f || click.pan != 0.0f || click.speed != 0.5f ||
            click.mode != ALLEGRO_PLAYMODE_ONCE)
            return ::testing::AssertionFailure()
                   << "click " << s << ": sample " << click.index << " gain " << click.gain
                   << " speed " << click.speed;
    }
    return ::testing::AssertionSuccess();
}

// Each reveal step clicks just before its flip.
::testing::AssertionResult clicksMatchFlips(const std::vector<double>& times, size_t firstReveal) {
    // Click s pairs with the flip at times[firstReveal + s - 1]. For example, with firstReveal 111
    // in the final, click 1 matches frame 112. The bound on sounds.size() leaves a short list for
    // revealClicks to report instead of reading past it.
    const auto& sounds = scripted::sounds();
    for (int s = 1; s <= revealSteps && s < static_cast<int>(sounds.size()); ++s) {
        const double flip = times[firstReveal + s - 1];
        // A tolerance of 1e-9 allows no rest between a click and its flip.
        if (std::abs(sounds[s].at - flip) > 1e-9)
            return ::testing::AssertionFailure()
                   << "click " << s << " at " << sounds[s].at << ", its flip at " << flip;
    }
    return ::testing::AssertionSuccess();
}

// One MediaSession serves the whole suite. Each SetUp resets the game but keeps the media, so
// every test starts fresh without loading media again.
class RoundStart : public ::testing::Test {
protected:
    static void SetUpTestSuite() { session_ = std::make_unique<MediaSession>(); }
    static void TearDownTestSuite() { session_.reset(); }
    void SetUp() override { freshStateKeepingMedia(); }

    static std::unique_ptr<MediaSession> session_;
};

std::unique_ptr<MediaSession> RoundStart::session_;

class NormalRoundStart : public RoundStart, public ::testing::WithParamInterface<int> {};

TEST_P(NormalRoundStart, DealsClicksAndRevealsAtTheRhythmOfTheRound) {
    // Rounds already played: 0, 5 or 11, so the round started is 1, 6 or 12.
    const int before = GetParam();
    game.roundNumber = before;
    // Earlier rounds get marks 3 and 2 in turn (odd r gives 3, e.g. round 5), so the test can see
    // that startRound leaves them as they were.
    for (int r = 1; r <= before; ++r) game.roundStatus[r] = static_cast<RoundMark>(2 + r % 2);
    // Misses and the current player are set to values other than the defaults, so the reset of
    // misses and the kept player both show.
    game.missCount = 3;
    game.currentPlayer = 2;
    game.players[0].score = 40;
    // The pointer starts away from the place startRound warps it to, so the warp is seen.
    scripted::mouseAt(100, 100, 0, 0.0);
    // A fixed seed makes the deal the same on every run.
    std::srand(11);
    // No wanted frames: every frame is drawn blind and only the flip times are kept.
    FrameWatch watch({}, nullptr);
    int roundActive = 0;
    startRound(roundActive);

    EXPECT_EQ(scripted::warpedMouseX(), 930);
    EXPECT_EQ(scripted::warpedMouseY(), 560);
    EXPECT_EQ(roundActive, 1);
    EXPECT_EQ(game.roundNumber, before + 1);
    EXPECT_EQ(game.roundStatus[before + 1], 1);
    for (int r = 1; r <= before; ++r) EXPECT_EQ(game.roundStatus[r], 2 + r % 2) << "round " << r;
    EXPECT_EQ(game.missCount, 0);
    EXPECT_EQ(game.gamePhase, 0);
    EXPECT_EQ(game.currentPlayer, 2) << "only the final chooses a player";
    for (int i = 0; i < boardCells; ++i) EXPECT_LT(game.boardLetters[i], 90) << "cell " << i;

    EXPECT_TRUE(revealClicks(0.0));
    ASSERT_EQ(watch.times.size(), static_cast<size_t>(revealSteps));
    // The first of the 35 flips comes at 0.0, with no rest before it.
    EXPECT_DOUBLE_EQ(watch.times[0], 0.0) << "the reveal starts at once";
    // 35 flips leave 34 gaps, indices 0 to 33, each a 0.07 s rest plus the flip's cost.
    EXPECT_TRUE(gapsAre(watch.times, 0, revealSteps - 1, 0.07));
    EXPECT_TRUE(clicksMatchFlips(watch.times, 0));
    // After the last flip the clock has run one more flip cost, one more 0.07 s rest and a 0.5 s
    // pause: last + 0.0001 + 0.57.
    EXPECT_NEAR(scripted::clock(), watch.times.back() + flipCost + 0.07 + 0.5, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(RoundsBefore, NormalRoundStart, ::testing::Values(0, 5, 11));

TEST_F(RoundStart, RevealsTheCellsInCellOrderOverTheBoardOfTheBackground) {
    // What the last round left: a few tiles and its picture.
    for (int i = 0; i < boardCells; ++i) game.boardLetters[i] = i % 3 ? emptyCell : 0;
    game.roundNumber = 3;
    std::srand(4);
    std::vector<std::string> problems;
    std::vector<long> looked;
    // The first frames, one in the middle, and the last two of the reveal.
    FrameWatch watch({1, 2, 3, 17, 34, 35}, [&](long frame, double) {
        looked.push_back(frame);
        for (int i = 0; i < boardCells; ++i) {
            const int x = game.tileX[i];
            const int y = game.tileY[i];
            // After frame n, exactly the cells with index below n are shown; frame 17 shows cells
            // 0 to 16.
            const bool revealed = i < frame;
            int glyph[3];
            glyphColour(game.boardLetters[i], glyph);
            const Rgb face = screenPixel(x + 3, y + 3);
            const Rgb centre = screenPixel(x + 39, y + 37);
            // Unrevealed cells must match the background with no tolerance, so nothing of the last
            // round's tiles or picture may show through.
            const bool ok = revealed ? closeTo(face, tilePlain, 4) && closeTo(centre, glyph, 4)
                                     : closeTo(face, background, 0) && closeTo(centre, background, 0);
            if (!ok)
                problems.push_back("frame " + std::to_string(frame) + " cell " + std::to_string(i) +
                                   ": " + describe(face) + " " + describe(centre));
        }
    });
    int roundActive = 0;
    startRound(roundActive);
    // Guards against an empty problems list that comes only from no frame being probed.
    EXPECT_EQ(looked, (std::vector<long>{1, 2, 3, 17, 34, 35})) << "every frame looked at was drawn";
    EXPECT_TRUE(problems.empty()) << problems.size() << " wrong cells, first: " << problems[0];
}

// Scores for up to three players, who held the turn before, and the set the finalist may be drawn
// from.
struct FinalistCase {
    int scores[3];
    int playerBefore;
    std::set<int> finalists;
};

void PrintTo(const FinalistCase& c, std::ostream* os) {
    *os << c.scores[0] << "_" << c.scores[1] << "_" << c.scores[2];
}

class FinalStart : public RoundStart, public ::testing::WithParamInterface<FinalistCase> {};

// Frames of the start of the final: 30 of the opening, the announcement,
// 80 of the fade, then the 35 steps of the reveal.
constexpr long openingFirst = 1, openingLast = 30, announcementFrame = 31, fadeFirst = 32,
               fadeLast = 111, revealFirst = 112, revealLast = 146;

TEST_P(FinalStart, AnnouncesTheLeaderFadesOutAndRevealsTheFinalsBoard) {
    const FinalistCase& c = GetParam();
    std::srand(9);
    game.roundNumber = 11;
    // With roundNumber 11, setupRound deals round 12. roundNumber is then set to 12 as if that
    // round had been played.
    setupRound();  // round 12, whose words the final keeps
    game.roundNumber = 12;
    for (int r = 1; r <= 12; ++r) game.roundStatus[r] = markAnswered;
    // Every second cell is emptied, as on a board partway through a round.
    for (int i = 0; i < boardCells; i += 2) game.boardLetters[i] = emptyCell;
    setPlayerScores(std::vector<int>(c.scores, c.scores + game.playerCount));
    game.currentPlayer = c.playerBefore;
    game.missCount = 2;
    // Kept so the test can check that the final keeps these letters and picks a picture not among
    // the first twelve.
    const std::string letters = game.finalLetters;
    const std::vector<int> usedBefore(game.usedPictures, game.usedPictures + 12);
    // Clears what the setup recorded, so the sounds and flip times begin with startRound and t[0]
    // can be 0.
    scripted::reset();

    const int bandColour[3] = {band[0], band[1], band[2]};
    const int bandMiddle = layout::openingBandMiddle;
    // One fade step scales the band by 1 - 10/255. For example, a channel of 200 gives 200 *
    // 0.9608 + 0.5, which is 192. The band keeps that colour to the fade's end.
    const float once = 1.0f - 10.0f / 255.0f;
    const int bandOnce[3] = {static_cast<int>(band[0] * once + 0.5f),
                             static_cast<int>(band[1] * once + 0.5f),
                             static_cast<int>(band[2] * once + 0.5f)};
    const int nearBlack[3] = {0, 0, 0};
    const int cyan[3] = {120, 220, 220};
    Rgb plateAtFirst{}, plateAtLast{};
    std::vector<std::string> problems;
    // Failures are gathered in problems, so one bad frame reports a count and its first pixel
    // instead of many failures.
    auto expectAt = [&](long frame, int x, int y, const int rgb[3], int tolerance) {
        const Rgb got = screenPixel(x, y);
        if (!closeTo(got, rgb, tolerance))
            problems.push_back("frame " + std::to_string(frame) + " (" + std::to_string(x) + ", " +
                               std::to_string(y) + ") " + describe(got));
    };
    FrameWatch watch(
        {openingFirst, openingLast, announcementFrame, fadeFirst, fadeLast, revealFirst,
         revealLast},
        [&](long frame, double) {
            // At the first frame, the band has no height yet at its middle row.
            if (frame == openingFirst) {
                plateAtFirst = screenPixel(120, 400);
                EXPECT_FALSE(closeTo(screenPixel(530, bandMiddle), bandColour, 2)) << "a band 0 high";
            }
            if (frame == openingLast) {
                plateAtLast = screenPixel(120, 400);
                // By frame 30 the band covers rows bandMiddle - 29 to bandMiddle + 28, 58 rows,
                // and stays inside the picture's width.
                for (int y : {bandMiddle - 29, bandMiddle, bandMiddle + 28}) expectAt(frame, 530, y, bandColour, 2);
                EXPECT_FALSE(closeTo(screenPixel(530, bandMiddle - 30), bandColour, 2)) << "58 high";
                EXPECT_FALSE(closeTo(screenPixel(530, bandMiddle + 29), bandColour, 2)) << "58 high";
                expectAt(frame, boardLeft - 1, bandMiddle, background, 0);
                expectAt(frame, boardLeft + pictureWidth, bandMiddle, background, 0);
            }
            if (frame == announcementFrame) {
                const std::string text = finalistAnnouncement(game.currentPlayer);
                // The announcement area must look like a reference painting: a patch of the
                // elements sheet scaled to 560 by 58 at (260, 251), with the text centred at x
                // 530.
                EXPECT_TRUE(looksLikePainting({262, 255, 556, 50}, [&] {
                    al_draw_scaled_bitmap(media.elementsSheet, 60, 80, 5, 5, 260, 251, 560, 58, 0);
                    al_draw_text(media.fontBold28, al_map_rgb(120, 220, 220), 530, 265,
                                 ALLEGRO_ALIGN_CENTRE, text.c_str());
                })) << "the announcement of player " << game.currentPlayer;
            }
            if (frame == fadeFirst) {
                // At the first fade frame the band covers the text and its middle is dimmed once.
                EXPECT_EQ(countNear({262, 255, 556, 50}, cyan, 60), 0) << "the band covers it";
                expectAt(frame, 530, 280, bandOnce, 2);
            }
            if (frame == fadeLast) {
                // By the last fade frame the screen is near black within 10, while the band's rows
                // keep their once-dimmed colour.
                for (auto [x, y] : {std::pair{100, 100}, {530, 255}, {530, 320}, {900, 700}})
                    expectAt(frame, x, y, nearBlack, 10);
                for (int y : {260, 285, 309}) expectAt(frame, 530, y, bandOnce, 2);
            }
            if (frame >= revealFirst) {
                // Frame 112 shows cell 0, and each later frame shows one more cell, up to all 35
                // at frame 146.
                const int shown = static_cast<int>(frame - revealFirst) + 1;
                for (int i = 0; i < boardCells; ++i) {
                    const int* expected = i < shown ? finalTilePlain : background;
                    expectAt(frame, game.tileX[i] + 40, game.tileY[i] + 3, expected, 4);
                    if (i < shown) {
                        int glyph[3];
                        glyphColour(game.boardLetters[i], glyph);
                        expectAt(frame, game.tileX[i] + 39, game.tileY[i] + 37, glyph, 4);
                    }
                }
                // The corner is not the background, so the reveal draws the final's tiles over the
                // faded screen.
                EXPECT_FALSE(closeTo(screenPixel(5, 5), background, 3)) << "the veil";
            }
        });
    int roundActive = 0;
    startRound(roundActive);

    // A tie may go to either leader, so only membership in the case's set is checked.
    EXPECT_EQ(c.finalists.count(game.currentPlayer), 1u) << "player " << game.currentPlayer;
    EXPECT_EQ(game.gamePhase, 1);
    EXPECT_EQ(game.roundNumber, 13);
    EXPECT_EQ(game.roundStatus[13], 1);
    EXPECT_EQ(game.roundStatus[12], 2);
    EXPECT_EQ(game.missCount, 0);
    EXPECT_EQ(roundActive, 1);
    EXPECT_EQ(scripted::warpedMouseX(), 930);
    EXPECT_EQ(scripted::warpedMouseY(), 560);
    // The plate's summed channels must drop by more than 15 between frame 1 and frame 30.
    EXPECT_LT(plateAtLast.r + plateAtLast.g + plateAtLast.b,
              plateAtFirst.r + plateAtFirst.g + plateAtFirst.b - 15)
        << "the plate darkens as the opening goes on";
    EXPECT_TRUE(closeTo(plateAtFirst, background, 2)) << describe(plateAtFirst);
    EXPECT_TRUE(problems.empty()) << problems.size() << " wrong pixels, first: "
                                  << (problems.empty() ? "" : problems[0]);

    // The final's board: the twelfth round's words, one per column.
    EXPECT_EQ(game.finalLetters, letters);
    for (int k = 0; k < 7; ++k) {
        // Column k holds the five letters finalLetters[5k .. 5k + 4] in any order, so both sides
        // are sorted. For example, column 2 is cells 10 to 14.
        std::vector<int> word, column(game.boardLetters + 5 * k, game.boardLetters + 5 * k + 5);
        for (char b : letters.substr(5 * k, 5)) word.push_back(tileCodeOfOneByte(b));
        std::sort(word.begin(), word.end());
        std::sort(column.begin(), column.end());
        EXPECT_EQ(column, word) << "column " << k;
    }
    // Exactly one of the 30 final values is 0.
    EXPECT_EQ(std::count(game.finalValues, game.finalValues + 30, 0), 1);
    EXPECT_EQ(std::count(usedBefore.begin(), usedBefore.end(), game.usedPictures[12]), 0);

    // The rhythm: the opening 0.02 s a frame, the announcement 2.1 s, the
    // fade 0.01 s a frame, the reveal 0.07 s a step and 0.5 s at the end.
    const std::vector<double>& t = watch.times;
    // 30 opening frames, 1 announcement, 80 fade and 35 reveal make 146 flips.
    ASSERT_EQ(t.size(), static_cast<size_t>(revealLast));
    EXPECT_DOUBLE_EQ(t[0], 0.0);
    // Indices 0 to 29 are checked, including the gap from frame 30 to the announcement. The 2.1 s
    // gap is the one after frame 31, index 30.
    EXPECT_TRUE(gapsAre(t, openingFirst - 1, announcementFrame - 1, 0.02));
    EXPECT_TRUE(gapsAre(t, announcementFrame - 1, fadeFirst - 1, 2.1));
    EXPECT_TRUE(gapsAre(t, fadeFirst - 1, revealFirst - 1, 0.01));
    EXPECT_TRUE(gapsAre(t, revealFirst - 1, revealLast - 1, 0.07));
    EXPECT_NEAR(scripted::clock(), t.back() + flipCost + 0.07 + 0.5, 1e-9);
    EXPECT_TRUE(revealClicks(0.0));
    EXPECT_TRUE(clicksMatchFlips(t, revealFirst - 1));
}

// In the last case the two leaders tie, so either may be the finalist.
INSTANTIATE_TEST_SUITE_P(Scores, FinalStart,
                         ::testing::Values(FinalistCase{{120, 80, 95}, 1, {0}},
                                           FinalistCase{{10, 50, 49}, 0, {1}},
                                           FinalistCase{{3, 3, 9}, 0, {2}},
                                           FinalistCase{{50, 50, 10}, 2, {0, 1}}));

// --- through the real loop -------------------------------------------------------

TEST(RoundStartInGame, SpaceAtTheStartPromptDealsAndRevealsRoundOne) {
    FixtureDir dir;
    freshGame();
    // Frames are drawn blind up to 9.2 s. Only one frame after that is examined.
    scripted::drawBlindUntil(9.2);
    std::vector<std::string> problems;
    bool probed = false;
    scripted::onFlip([&](ALLEGRO_BITMAP* screen, long, double at) {
        // The probe runs once, on the first flip at 9.25 s or later, well after the reveal that
        // Space at 6.0 s starts.
        if (probed || at < 9.25) return;  // a frame drawn after 9.2
        probed = true;
        // After the probed frame everything is drawn blind again to keep the run fast.
        scripted::drawBlindUntil(1e9);
        for (int i = 0; i < boardCells; ++i) {
            int glyph[3];
            glyphColour(game.boardLetters[i], glyph);
            if (!closeTo(pixel(screen, game.tileX[i] + 3, game.tileY[i] + 3), tilePlain, 4) ||
                !closeTo(pixel(screen, game.tileX[i] + 39, game.tileY[i] + 37), glyph, 4))
                problems.push_back("cell " + std::to_string(i) + " at " + std::to_string(at) + ": " +
                                   describe(pixel(screen, game.tileX[i] + 3, game.tileY[i] + 3)) +
                                   " " + describe(pixel(screen, game.tileX[i] + 39, game.tileY[i] + 37)));
        }
        const int promptGrey[3] = {200, 200, 200};
        // Any grey pixel in the prompt's area means the prompt outlived the deal.
        if (countNear(screen, {400, 560, 280, 35}, promptGrey, 20) > 0)
            problems.push_back("the start prompt is still shown");
    });
    // Space at 6.0 s deals round 1. Escape at 10.0 s ends the run, so runGame returns.
    scripted::pressKey(ALLEGRO_KEY_SPACE, 6.0, 0.05);
    scripted::pressKey(ALLEGRO_KEY_ESCAPE, 10.0, 0.05);
    EXPECT_EQ(runGame(), 0);
    scripted::onFlip(nullptr);

    EXPECT_FALSE(scripted::timedOut());
    EXPECT_TRUE(probed);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: "
                                  << (problems.empty() ? "" : problems[0]);
    EXPECT_EQ(game.roundNumber, 1);
    EXPECT_EQ(game.roundStatus[1], 1);
    EXPECT_EQ(game.gamePhase, 0);
    EXPECT_EQ(scripted::warpedMouseX(), 930);
    EXPECT_EQ(scripted::warpedMouseY(), 560);
    std::vector<scripted::PlayedSound> clicks;
    for (const auto& sound : scripted::sounds())
        if (sound.index == 7) clicks.push_back(sound);
    // The deal's click, one per tile revealed, then the click of the first
    // turn, which the same Space starts once the tiles are out.
    ASSERT_EQ(clicks.size(), 1u + revealSteps + 1u);
    EXPECT_EQ(clicks[0].gain, 1.0f);
    EXPECT_GE(clicks[0].at, 6.0);
    EXPECT_LT(clicks[0].at, 6.05);
    EXPECT_EQ(clicks.back().gain, 1.0f);
    // The first turn's click follows the last reveal click by the 0.07 s rest and the 0.5 s pause,
    // within 0.01 s.
    EXPECT_NEAR(clicks.back().at, clicks[revealSteps].at + 0.07 + 0.5, 0.01);
    // Exactly one key queue was opened, the first turn's.
    EXPECT_EQ(scripted::keyQueuesOpened(), 1);
}

TEST(RoundStartInGame, TheExitButtonEndsTheGameInARoundWithTheBankSaved) {
    FixtureDir dir;
    freshGame();
    // Every frame is drawn blind; only flip times are counted.
    scripted::drawBlindUntil(1e9);
    std::vector<double> flips;
    scripted::onFlip([&](ALLEGRO_BITMAP*, long, double at) { flips.push_back(at); });
    scripted::pressKey(ALLEGRO_KEY_SPACE, 6.0, 0.05);
    // The buttons are not watched during the round's first turn, which
    // runs out of time at about 28.5 s.
    pointerOnButton(exitButton, 1, 30.0);
    EXPECT_EQ(runGame(), 0);
    scripted::onFlip(nullptr);
    EXPECT_FALSE(scripted::timedOut());
    EXPECT_EQ(game.roundNumber, 1);
    // The turn that ran out of time counts as one miss.
    EXPECT_EQ(game.missCount, 1) << "the first turn ran out of time";
    EXPECT_EQ(readFile(dir.bankFile()), "123 0");
    // No frame of the game after the press: only the 50 of the fade.
    EXPECT_EQ(std::count_if(flips.begin(), flips.end(), [](double at) { return at >= 30.0; }), 50);
}

}  // namespace
