// A display that takes long over each frame (a very large desktop drawn in
// software): the animations keep their time by the clock, skipping frames
// rather than stretching, so that the game reads its keys again soon and
// Escape ends it in a few frames, not minutes.
#include "platform/platform.h"
#include "platform/scripted.h"
#include "render/pace.h"
#include "shell/mainLoop.h"
#include "support/fixture.h"
#include "support/gameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

struct PaceCase {
    const char* what;
    int steps;
    double rest;
    double frameSeconds;  // what drawing a step's frame costs
    int leastDrawn, mostDrawn;
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.what; }

class PaceOfSteps : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PaceOfSteps, DrawsWhatTheClockAllowsAndAlwaysTheLastStep) {
    const PaceCase& c = GetParam();
    freshGame();
    std::vector<int> drawn;
    const double start = platform::now();
    Pace pace;
    for (int i = 0; i < c.steps; ++i) {
        if (!pace.step(c.rest, i == c.steps - 1)) continue;
        drawn.push_back(i);
        platform::rest(c.frameSeconds);  // the frame
        pace.restAfterStep();
    }
    const double took = platform::now() - start;
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), 0) << "the first step is always drawn";
    EXPECT_EQ(drawn.back(), c.steps - 1) << "the last step is always drawn";
    EXPECT_GE(static_cast<int>(drawn.size()), c.leastDrawn);
    EXPECT_LE(static_cast<int>(drawn.size()), c.mostDrawn);
    if (c.frameSeconds <= paceFrameSeconds) {
        // A display that keeps up: every step rests as long as it always did.
        EXPECT_NEAR(took, c.steps * (c.rest + c.frameSeconds), 1e-9);
    } else {
        // A slow one: the animation's own time and at most two frames more,
        // one begun in its time and the last.
        EXPECT_LE(took, c.steps * (c.rest + paceFrameSeconds) + 2 * c.frameSeconds + 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, PaceOfSteps,
    ::testing::Values(PaceCase{"deal, fast display", 35, 0.07, 0.0001, 35, 35},
                      PaceCase{"deal, 60 Hz display", 35, 0.07, 1.0 / 60.0, 35, 35},
                      PaceCase{"deal, half a second a frame", 35, 0.07, 0.5, 2, 8},
                      PaceCase{"exit fade, two seconds a frame", 50, 0.005, 2.0, 2, 2},
                      PaceCase{"title, no rest to speak of", 500, 0.003, 0.3, 2, 40},
                      PaceCase{"one step", 1, 0.07, 3.0, 1, 1}));

struct SlowRun {
    double flipSeconds;
};

void PrintTo(const SlowRun& c, std::ostream* os) { *os << c.flipSeconds << " s a frame"; }

class SlowDisplay : public ::testing::TestWithParam<SlowRun> {};

TEST_P(SlowDisplay, DealsInItsOwnTimeAndEndsSoonAfterEscape) {
    const double cost = GetParam().flipSeconds;
    FixtureDir dir;
    freshGame(3600);
    scripted::drawBlindUntil(1e9);
    scripted::flipCost(cost);
    const double space = 40.0, escape = 70.0;
    scripted::pressKey(ALLEGRO_KEY_SPACE, space, 0.05);
    scripted::pressKey(ALLEGRO_KEY_ESCAPE, escape, 0.05);
    EXPECT_EQ(runGame(), 0);
    const double ended = scripted::clock();
    scripted::flipCost(0.0001);

    EXPECT_FALSE(scripted::timedOut());
    EXPECT_EQ(readFile(dir.bankFile()), "123 0") << "the bank is saved";
    // The deal's clicks (gain 0.5), one for every step drawn.
    std::vector<double> dealClicks;
    for (const auto& sound : scripted::sounds())
        if (sound.index == 7 && sound.gain == 0.5f && sound.at >= space && sound.at < escape)
            dealClicks.push_back(sound.at);
    ASSERT_GE(dealClicks.size(), 2u);
    // Space is seen after the frame being shown; then every step may take
    // its rest and a frame at 60 Hz, and one frame begun in time its frame.
    const double dealTime = 35 * (0.07 + paceFrameSeconds);
    EXPECT_LE(dealClicks.back() - space, cost + 0.02 + dealTime + cost) << dealClicks.size() << " steps drawn";
    // Escape is seen by the turn after the frame being shown; the pass
    // that the turn returns to shows one frame, the next one ends the loop,
    // and the fade out takes its own time and two frames.
    const double fadeTime = 50 * (0.005 + paceFrameSeconds);
    EXPECT_LE(ended - escape, 2 * cost + 0.02 + fadeTime + 2 * cost);
}

INSTANTIATE_TEST_SUITE_P(Frames, SlowDisplay, ::testing::Values(SlowRun{0.0001}, SlowRun{0.5}, SlowRun{2.0}));

}  // namespace
