// The scripted machine as the turn tests lean on it: blind frames that cost
// next to nothing, a display that tells when a frame need not be drawn
// again, and the turn's key queue seen from a hook at the turn's start.
#include "platform/platform.h"
#include "platform/scripted.h"
#include "support/gameRun.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Harness : public ::testing::Test {
protected:
    void SetUp() override {
        freshGame();
        platform::startLibrary();
        platform::openDisplay(displayWindowMode);
    }
    void TearDown() override {
        scripted::onKeyQueueOpen(nullptr);
        platform::closeKeyQueue();
        platform::closeDisplay();
    }
    static constexpr int displayWindowMode = 0;
};

void paint(int r, int g, int b) { al_clear_to_color(al_map_rgb(r, g, b)); }

// A turn that runs out of time is about 17,700 frames; each must cost
// next to nothing when nobody looks, or a test of a whole round takes
// minutes. What made them cost was the whole screen cleared at every flip:
// blind flips leave the screen alone.
TEST_F(Harness, BlindFlipsLeaveTheScreenAlone) {
    scripted::drawBlindUntil(1e9);
    platform::targetScreen();
    paint(10, 20, 30);
    platform::flip();
    // Green on the screen behind the game's back: a flip that cleared the
    // screen would turn it magenta.
    al_set_target_bitmap(scripted::screen());
    paint(10, 200, 30);
    platform::targetScreen();
    for (int i = 0; i < 20000; ++i) {
        paint(10, 20, 30);
        platform::flip();
        platform::rest(0.001);
    }
    EXPECT_EQ(scripted::frameCount(), 20001);
    EXPECT_TRUE(closeTo(screenPixel(5, 5), Rgb{10, 200, 30}, 0)) << describe(screenPixel(5, 5));
}

TEST_F(Harness, AFrameLookedAtAfterABlindStretchIsWholeAndClearedAfterItsFlip) {
    std::vector<Rgb> seen;
    scripted::onFlip([&](ALLEGRO_BITMAP* screen, long, double) { seen.push_back(pixel(screen, 5, 5)); });
    scripted::drawBlindUntil(0.05);
    platform::targetScreen();
    for (int i = 0; i < 100; ++i) {
        paint(200, 10, 10);
        platform::flip();
        platform::rest(0.001);
    }
    scripted::onFlip(nullptr);
    ASSERT_EQ(seen.size(), 100u);
    // Blind frames never reach the screen (it shows what it held, or the
    // loud colour of a flip); the frames after the stretch show what was
    // drawn, each of them.
    const Rgb magenta{255, 0, 255}, red{200, 10, 10};
    int firstRed = -1;
    for (size_t i = 0; i < seen.size(); ++i) {
        if (closeTo(seen[i], red, 0)) {
            if (firstRed < 0) firstRed = static_cast<int>(i);
        } else {
            EXPECT_LT(firstRed, 0) << "frame " << i << " after a drawn one shows " << describe(seen[i]);
        }
    }
    EXPECT_GT(firstRed, 30);
    EXPECT_LT(firstRed, 60);
    // A frame not drawn again after a looked-at one shows the loud colour.
    EXPECT_TRUE(closeTo(screenPixel(5, 5), magenta, 0));
}

// Whether the display says it still shows the last frame, so that a loop
// may skip a frame that would look the same.
TEST_F(Harness, TheScreenShowsTheLastFrameOnlyBetweenBlindFlipsUnlessAsked) {
    EXPECT_FALSE(platform::screenShowsLastFrame()) << "nothing flipped yet";
    platform::flip();
    EXPECT_FALSE(platform::screenShowsLastFrame()) << "looked-at frames are drawn every time";

    scripted::drawBlindUntil(1.0);
    platform::targetScreen();
    EXPECT_FALSE(platform::screenShowsLastFrame()) << "the last flip was looked at";
    platform::flip();
    EXPECT_TRUE(platform::screenShowsLastFrame()) << "blind after a blind flip";
    platform::rest(1.0);
    EXPECT_FALSE(platform::screenShowsLastFrame()) << "the stretch is over: draw in full";
    platform::flip();
    EXPECT_FALSE(platform::screenShowsLastFrame());

    scripted::showLastFrame(true);
    EXPECT_TRUE(platform::screenShowsLastFrame());
    platform::closeDisplay();
    EXPECT_FALSE(platform::screenShowsLastFrame()) << "no display";
}

std::vector<int> drainCharacters() {
    std::vector<int> chars;
    ALLEGRO_EVENT event;
    while (platform::nextKeyEvent(&event))
        if (event.type == ALLEGRO_EVENT_KEY_CHAR) chars.push_back(event.keyboard.unichar);
    return chars;
}

TEST_F(Harness, KeysScriptedWhenTheQueueOpensReachItAndNoneFromBefore) {
    scripted::typeText("ab", 0.0, 0.1);  // before the queue: never seen
    int opened = 0;
    scripted::onKeyQueueOpen([&](double at) {
        ++opened;
        scripted::typeText("żc", at + 0.1, 0.1);
    });
    platform::rest(0.5);
    platform::openKeyQueue();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(scripted::keyQueuesOpened(), 1);
    EXPECT_TRUE(drainCharacters().empty()) << "the scripted keys lie ahead";
    platform::rest(1.0);
    // A key slipped in behind the queue's place is not delivered late.
    scripted::typeChar('x', 0.2);
    EXPECT_EQ(drainCharacters(), (std::vector<int>{0x17C, 'c'}));
    platform::closeKeyQueue();
    platform::closeKeyQueue();
    EXPECT_EQ(scripted::keyQueuesClosed(), 1) << "a queue closes once";
}

}  // namespace
