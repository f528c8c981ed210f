// Helpers for tests that look at the game screen: a media session on the
// fixture that lasts a whole test suite, colour counts in a box, and
// comparisons of a box of the screen with a painting made by the test or
// with a stored reference image.
#pragma once

#include "data/loadData.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "core/gameState.h"
#include "render/controlKeys.h"
#include "shell/mediaLifecycle.h"
#include "support/fixture.h"
#include "support/gameRun.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

struct Box {
    int x, y, w, h;
};

// Destroys what initMedia created, without the fade of shutdownMedia, so
// that a suite can end quickly.
inline void releaseMediaForTest() {
    platform::targetScreen();
    ALLEGRO_BITMAP* bitmaps[] = {media.elementsSheet, media.logoSheet,    media.lettersSheet,
                                 media.backgroundBitmap, media.pictureBitmap, media.screenCopy,
                                 media.tileBitmap,   media.pictureKeep,  media.playerGlow[0],
                                 media.playerGlow[1], media.finalBackdrop};
    for (ALLEGRO_BITMAP* bitmap : bitmaps)
        if (bitmap) al_destroy_bitmap(bitmap);
    ALLEGRO_FONT* fonts[] = {media.fontBold28, media.fontBold20, media.fontRegular40};
    for (ALLEGRO_FONT* font : fonts)
        if (font) al_destroy_font(font);
    media = Media();
}

// The fixture folder with the media started in it, as after start-up.
class MediaSession {
public:
    explicit MediaSession(const FixtureOptions& options = FixtureOptions()) : dir_(options) {
        freshGame();
        startMediaForTest();
    }
    ~MediaSession() { releaseMediaForTest(); }
    const FixtureDir& dir() const { return dir_; }

private:
    FixtureDir dir_;
};

// Game state as after start-up, keeping the media: the board empty and laid
// out, the fixture's figures loaded, a fresh script with the screen as the
// target.
inline void freshStateKeepingMedia() {
    resetGameState();
    scripted::reset();
    forgetControlKeys();
    scripted::limitTime(600.0);
    loadData();
    for (TileCode& cell : game.boardLetters) cell = emptyCell;
    layoutBoard();
    platform::targetScreen();
}

inline int countNear(ALLEGRO_BITMAP* bitmap, const Box& box, const int rgb[3], int tolerance = 12) {
    int count = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) count += closeTo(pixel(bitmap, x, y), rgb, tolerance);
    return count;
}

inline int countNear(const Box& box, const int rgb[3], int tolerance = 12) {
    return countNear(scripted::screen(), box, rgb, tolerance);
}

// The largest red component in the box: a text drawn in grey shows its
// colour there, over panels and a background that hold little red.
inline int maxRed(const Box& box) {
    int best = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) best = std::max(best, screenPixel(x, y).r);
    return best;
}

inline ::testing::AssertionResult sameBox(ALLEGRO_BITMAP* actual, ALLEGRO_BITMAP* expected,
                                          int expectedX, int expectedY, const Box& box,
                                          int tolerance) {
    int wrong = 0;
    std::ostringstream first;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            const Rgb a = pixel(actual, x, y);
            const Rgb e = pixel(expected, x - box.x + expectedX, y - box.y + expectedY);
            if (closeTo(a, e, tolerance)) continue;
            if (wrong++ == 0)
                first << "first at (" << x << ", " << y << "): " << describe(a) << " instead of "
                      << describe(e);
        }
    }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ in the box (" << box.x << ", "
                                         << box.y << ") " << box.w << " x " << box.h << "; "
                                         << first.str();
}

// Compares a box of the screen with what `paint` draws over the bare
// background on a separate 1024 x 768 bitmap.
inline ::testing::AssertionResult looksLikePainting(const Box& box,
                                                    const std::function<void()>& paint,
                                                    int tolerance = 6) {
    ALLEGRO_BITMAP* screen = scripted::screen();
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* painting = al_create_bitmap(1024, 768);
    al_set_new_bitmap_flags(flags);
    al_set_target_bitmap(painting);
    al_draw_bitmap(media.backgroundBitmap, 0, 0, 0);
    paint();
    platform::targetScreen();
    ::testing::AssertionResult result = sameBox(screen, painting, box.x, box.y, box, tolerance);
    al_destroy_bitmap(painting);
    return result;
}

// Compares a box of the screen with tests/reference/<name>.png. With
// ODSLONA_UPDATE_REFERENCES=1 in the environment the image is written from
// the screen instead (look at it before keeping it).
inline ::testing::AssertionResult matchesReferenceImage(const std::string& name, const Box& box,
                                                        int tolerance = 4) {
    const std::string path = std::string(ODSLONA_SOURCE_DIR) + "/tests/reference/" + name + ".png";
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    const char* update = std::getenv("ODSLONA_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        ALLEGRO_BITMAP* part = al_create_bitmap(box.w, box.h);
        al_set_target_bitmap(part);
        al_draw_bitmap_region(scripted::screen(), box.x, box.y, box.w, box.h, 0, 0, 0);
        const bool saved = al_save_bitmap(path.c_str(), part);
        al_destroy_bitmap(part);
        al_set_new_bitmap_flags(flags);
        platform::targetScreen();
        if (!saved) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    ALLEGRO_BITMAP* reference = al_load_bitmap(path.c_str());
    al_set_new_bitmap_flags(flags);
    if (!reference)
        return ::testing::AssertionFailure()
               << "no reference image " << path << " (ODSLONA_UPDATE_REFERENCES=1 writes it)";
    ::testing::AssertionResult result =
        al_get_bitmap_width(reference) == box.w && al_get_bitmap_height(reference) == box.h
            ? sameBox(scripted::screen(), reference, 0, 0, box, tolerance)
            : ::testing::AssertionFailure() << path << " does not have the box's size";
    al_destroy_bitmap(reference);
    return result;
}
