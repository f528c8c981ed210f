// The full screen shows the 1024 x 768 game screen scaled and centred on the
// display; the pointer must be mapped back onto the game's pixels, or the
// side buttons would miss their clicks.
#include "platform/letterbox.h"
#include "input/pointer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct DisplayCase {
    int width, height;
    float scale;
    int offsetX, offsetY;
    // The scale a slow display can afford (affordableScale), if lower.
    float most = 1e9f;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class Letterboxed : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(Letterboxed, FitsTheScreenAndMapsEveryPixelBackOntoItself) {
    const DisplayCase& c = GetParam();
    const Letterbox box = fitGameScreen(c.width, c.height, c.most);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_EQ(box.offsetX, c.offsetX);
    EXPECT_EQ(box.offsetY, c.offsetY);
    // The screen's first and last pixels sit just inside the bars.
    EXPECT_EQ(toGameX(box, box.offsetX), 0);
    EXPECT_EQ(toGameY(box, box.offsetY), 0);
    EXPECT_EQ(toGameX(box, c.width - box.offsetX - 1), gameScreenWidth - 1);
    EXPECT_EQ(toGameY(box, c.height - box.offsetY - 1), gameScreenHeight - 1);
    // Setting the pointer to a game pixel and reading it back lands there
    // (on a display smaller than the game some pixels share one dot).
    if (box.scale >= 1.0f) {
        for (int x = 0; x < gameScreenWidth; ++x) ASSERT_EQ(toGameX(box, toRealX(box, x)), x) << x;
        for (int y = 0; y < gameScreenHeight; ++y) ASSERT_EQ(toGameY(box, toRealY(box, y)), y) << y;
    }
    // The bars lie outside the game screen.
    if (box.offsetX > 0) {
        EXPECT_LT(toGameX(box, box.offsetX - 1), 0);
        EXPECT_GE(toGameX(box, c.width - box.offsetX), gameScreenWidth);
    }
    if (box.offsetY > 0) {
        EXPECT_LT(toGameY(box, box.offsetY - 1), 0);
        EXPECT_GE(toGameY(box, c.height - box.offsetY), gameScreenHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, Letterboxed,
                         ::testing::Values(DisplayCase{1024, 768, 1.0f, 0, 0},
                                           DisplayCase{1280, 1024, 1.25f, 0, 32},
                                           DisplayCase{1920, 1080, 1.40625f, 240, 0},
                                           DisplayCase{1366, 768, 1.0f, 171, 0},
                                           DisplayCase{800, 600, 0.78125f, 0, 0},
                                           // A very large desktop drawn smaller, centred.
                                           DisplayCase{7680, 4320, 2.0f, 2816, 1392, 2.0f},
                                           DisplayCase{7680, 4320, 1.0f, 3328, 1776, 1.0f},
                                           // A cap above the fit changes nothing.
                                           DisplayCase{1920, 1080, 1.40625f, 240, 0, 3.0f}));

// A display whose scaled frames take longer than the budget to show is
// drawn smaller, in proportion to the area, never below the game's size;
// frames far within it take the scale back up, never past the fit.
TEST(AffordableScale, LowersTheScaleOfASlowDisplayAndGivesItBackWhenFast) {
    struct Case {
        const char* what;
        float scale;
        double seconds;
        float fit;
        float expected;
    } cases[] = {
        {"fast enough", 5.625f, 0.05, 5.625f, 5.625f},
        {"exactly the budget", 5.625f, presentBudgetSeconds, 5.625f, 5.625f},
        {"four times the budget: half the scale", 5.625f, 4 * presentBudgetSeconds, 5.625f, 2.8125f},
        {"just over: a step of a twentieth at least", 4.0f, presentBudgetSeconds * 1.001, 5.625f, 3.8f},
        {"seconds a frame: the game's own size", 5.625f, 4.2, 5.625f, 1.0f},
        {"already at its own size", 1.0f, 4.2, 5.625f, 1.0f},
        {"a window smaller than the game", 0.78125f, 4.2, 0.78125f, 0.78125f},
        {"lowered, now ample time: a tenth back up", 2.0f, 0.01, 5.625f, 2.2f},
        {"lowered, ample time near the fit: up to the fit only", 5.5f, 0.01, 5.625f, 5.625f},
        {"lowered, within the budget but not ample: kept", 3.0f, 0.05, 5.625f, 3.0f},
        {"ample time at the fit: kept", 1.40625f, 0.001, 1.40625f, 1.40625f},
        {"no time told (NaN)", 3.0f, std::nan(""), 5.625f, 3.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(affordableScale(c.scale, c.seconds, c.fit), c.expected) << c.what;
}

TEST(Letterboxed, EachButtonTakesItsShareOfTheDisplay) {
    // On a 1920 x 1080 desktop each button's hit area (139 x 39 game pixels)
    // is shown by about 1.4 x 1.4 display pixels a game pixel, all of which
    // must hit it.
    const Letterbox box = fitGameScreen(1920, 1080);
    int hits[4] = {};
    for (int ry = 0; ry < 1080; ++ry)
        for (int rx = 1300; rx < 1920; ++rx) ++hits[buttonAt(toGameX(box, rx), toGameY(box, ry))];
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(hits[k], 139 * 39 * box.scale * box.scale, 139 * 39 * 0.05) << "button " << k;
    // The exit button's middle, as the pointer would show it, hits the exit.
    EXPECT_EQ(buttonAt(toGameX(box, toRealX(box, 930)), toGameY(box, toRealY(box, 515))), 3);
    EXPECT_EQ(toRealX(box, 930), 240 + 1308);
}

// A window on a desktop: unchanged where 1024 x 768 and its frame fit the
// work area, else the largest whole 4:3 size inside it, so the window shows
// the whole screen without bars; a scaled window's buttons still take
// their clicks.
struct WindowCase {
    const char* desktop;
    int workWidth, workHeight, frameWidth, frameHeight;
    int width, height;
};

TEST(WindowFit, KeepsTheGameScreenWholeInsideTheWorkArea) {
    const WindowCase cases[] = {
        {"1280 x 1024 with a title bar", 1280, 1024, 2, 25, 1024, 768},
        {"exactly the window and its frame", 1028, 798, 4, 30, 1024, 768},
        {"one pixel short in height", 1028, 797, 4, 30, 1020, 765},
        {"1280 x 720 with a title bar", 1280, 720, 2, 25, 924, 693},
        {"1366 x 768 with a panel of 40", 1366, 728, 2, 30, 928, 696},
        {"narrow: the width decides", 900, 1000, 10, 30, 888, 666},
        {"tiny: never below a quarter", 200, 150, 10, 30, 256, 192},
        {"no frame, screen 800 x 600", 800, 600, 0, 0, 800, 600},
    };
    for (const WindowCase& c : cases) {
        const WindowSize size = fitWindow(c.workWidth, c.workHeight, c.frameWidth, c.frameHeight);
        EXPECT_EQ(size.width, c.width) << c.desktop;
        EXPECT_EQ(size.height, c.height) << c.desktop;
        EXPECT_EQ(size.width * 3, size.height * 4) << c.desktop;
        const Letterbox box = fitGameScreen(size.width, size.height);
        EXPECT_EQ(box.offsetX, 0) << c.desktop;
        EXPECT_EQ(box.offsetY, 0) << c.desktop;
        // The scores' row and the exit button, at the screen's bottom and
        // right, are inside the window.
        EXPECT_LT(toRealY(box, gameScreenHeight - 1), size.height) << c.desktop;
        EXPECT_EQ(buttonAt(toGameX(box, toRealX(box, 930)), toGameY(box, toRealY(box, 515))), 3) << c.desktop;
    }
}

}  // namespace
