// The rectangles around holes in an area: together with the holes they
// cover the area, each pixel once, and never a hole.
#include "core/geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One area with its holes, and the number of rectangles rectsAround must split the rest of the
// area into.
struct AroundCase {
    const char* name;
    ScreenRect area;
    std::vector<ScreenRect> holes;
    size_t rects;  // how many the area falls into
};

// In the fourth case the hole spans x 0 to 19 over the area's whole height, so only the strip from
// x 20 to 34 remains, which is one rectangle.
const AroundCase aroundCases[] = {
    {"no hole", {0, 0, 40, 30}, {}, 1},
    {"one hole in the middle", {0, 0, 40, 30}, {{10, 10, 5, 5}}, 4},
    {"a hole over the whole area", {0, 0, 40, 30}, {{0, 0, 40, 30}}, 0},
    {"a hole reaching past the edges", {5, 5, 30, 20}, {{0, 0, 20, 50}}, 1},
    {"a hole outside the area", {0, 0, 40, 30}, {{50, 50, 5, 5}}, 1},
    {"two overlapping holes", {0, 0, 40, 30}, {{5, 5, 10, 10}, {10, 8, 10, 10}}, 8},
    {"holes side by side", {0, 0, 40, 30}, {{5, 5, 10, 10}, {15, 5, 10, 10}}, 4},
    {"an empty hole", {0, 0, 40, 30}, {{10, 10, 0, 5}}, 1},
    // The final's veil: around the left panel, the board and the strip.
    {"the final's three lifted areas", {0, 0, 1024, 768}, {{16, 41, 212, 548}, {242, 20, 595, 514}, {243, 546, 596, 62}},
     14},
};

TEST(Geometry, RectsAroundHolesCoverTheRestOfTheAreaOnce) {
    for (const AroundCase& c : aroundCases) {
        SCOPED_TRACE(c.name);
        const std::vector<ScreenRect> around = rectsAround(c.area, c.holes);
        EXPECT_EQ(around.size(), c.rects);
        // The grid runs 60 pixels past the area's far corner, so holes and rectangles lying
        // outside the area still land inside it; area {0,0,40,30} gives a 100 by 90 grid.
        const int width = c.area.x + c.area.w + 60, height = c.area.y + c.area.h + 60;
        std::vector<int> covered(static_cast<size_t>(width * height), 0);
        for (const ScreenRect& r : around) {
            // An empty or negative rectangle fails at once, and ASSERT leaves the whole test,
            // skipping the cases after it.
            ASSERT_GT(r.w, 0);
            ASSERT_GT(r.h, 0);
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) ++covered[static_cast<size_t>(y * width + x)];
        }
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                bool inHole = false;
                for (const ScreenRect& hole : c.holes) inHole = inHole || hole.contains(x, y);
                // Each pixel inside the area and outside every hole must be covered exactly once,
                // and every other pixel never, so both overlaps and gaps count as wrong.
                const int expected = c.area.contains(x, y) && !inHole ? 1 : 0;
                wrong += covered[static_cast<size_t>(y * width + x)] != expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
