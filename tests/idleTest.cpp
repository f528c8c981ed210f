// An idle game draws nothing: a pass whose frame would look like the one on
// screen neither draws nor flips, while every change still reaches the
// screen at once.
#include "core/gameState.h"
#include "platform/scripted.h"
#include "shell/mainLoop.h"
#include "support/fixture.h"
#include "support/gameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The title is over by 6 s; the stretches measured start after it.
struct IdleCase {
    std::string name;
    bool displayTells;       // the display says whether it still shows the last frame
    bool dealRound;          // Space at 6 s deals round one and starts its first turn
    double hoverAt;          // the pointer moves onto "INFO" then (0: never)
    double from, seconds;    // the stretch measured
    int minFlips, maxFlips;  // flips in it
};

class Idle : public ::testing::TestWithParam<IdleCase> {};

TEST_P(Idle, FlipsOnlyWhenTheFrameChanges) {
    const IdleCase& c = GetParam();
    FixtureDir dir;
    freshGame();
    scripted::showLastFrame(c.displayTells);
    // Blind frames count as seen; a display that cannot tell is looked at
    // during the stretch measured.
    scripted::drawBlindUntil(c.displayTells ? 1e9 : c.from);
    std::vector<double> flips;
    scripted::onFlip([&](ALLEGRO_BITMAP*, long, double at) { flips.push_back(at); });
    if (c.dealRound) {
        scripted::pressKey(ALLEGRO_KEY_SPACE, 6.0, 0.05);
        // The Space also starts the first turn: a word the base does not
        // know ends it, and the round stands on the board.
        scripted::onKeyQueueOpen([](double at) { scripted::typeText("qqqq\r", at + 0.1, 0.1); });
    }
    if (c.hoverAt > 0) pointerOnButton(infoButton, 0, c.hoverAt);
    scripted::pressKey(ALLEGRO_KEY_ESCAPE, c.from + c.seconds, 0.05);
    EXPECT_EQ(runGame(), 0);
    scripted::onFlip(nullptr);
    scripted::onKeyQueueOpen(nullptr);
    EXPECT_FALSE(scripted::timedOut());
    const long counted =
        std::count_if(flips.begin(), flips.end(), [&](double at) { return at >= c.from && at < c.from + c.seconds; });
    EXPECT_GE(counted, c.minFlips);
    EXPECT_LE(counted, c.maxFlips);
    if (c.hoverAt > 0) {
        // The hover shows in the first pass after the pointer moved.
        const auto after = std::find_if(flips.begin(), flips.end(), [&](double at) { return at >= c.hoverAt; });
        ASSERT_NE(after, flips.end());
        EXPECT_LT(*after, c.hoverAt + 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Idle,
    ::testing::Values(
        // A display that cannot tell gets every pass drawn: about 100 a second.
        IdleCase{"DisplayCannotTell", false, false, 0, 10, 1, 50, 110},
        IdleCase{"StartPrompt", true, false, 0, 10, 10, 0, 0},
        IdleCase{"StartPromptHover", true, false, 15.0, 10, 10, 1, 1},
        // The first turn runs out of time by about 30 s; then the round
        // stands on the board, and its clock changes the screen once a
        // second.
        IdleCase{"RoundOnTheBoard", true, true, 0, 32, 10, 9, 11}),
    [](const auto& info) { return info.param.name; });

}  // namespace
