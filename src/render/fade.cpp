/*
 * Computes how dark stacked black veils become and plays a fade by redrawing a kept picture each
 * frame with one veil of that frame's cover.
 */
#include "render/fade.h"

#include "core/layout.h"
#include "core/media.h"
#include "render/pace.h"
#include "render/regions.h"
#include "platform/letterbox.h"
#include "platform/platform.h"

#include <cmath>

const ScreenRect wholeScreen{0, 0, gameScreenWidth, gameScreenHeight};

// Alpha 128 over 2 veils lets through (1 - 0.502)^2, about 0.25, so the cover is about 0.75.
double coverOfEqualVeils(int alpha, int veils) {
    return 1.0 - std::pow(1.0 - alpha / 255.0, veils);
}

// Veil 0 lets everything through, so last = 0 gives a cover of 0.
double coverOfRisingVeils(int last) {
    double clear = 1.0;
    for (int m = 0; m <= last; ++m) clear *= 1.0 - m / 255.0;
    return 1.0 - clear;
}

void drawBlackVeil(double cover, const ScreenRect& area) {
    tintRegion(media.elementsSheet, al_map_rgba_f(0, 0, 0, static_cast<float>(cover)), layout::blackSwatch, area);
}

void fadeToBlack(ALLEGRO_BITMAP* kept, const Fade& fade) {
    platform::targetScreen();
    Pace pace;
    for (int f = 0; f < fade.frames; ++f) {
        // A frame whose time has passed is neither drawn nor rested after; the last frame is
        // always drawn.
        if (!pace.step(fade.rest, f == fade.frames - 1)) continue;
        al_draw_bitmap(kept, 0, 0, 0);
        drawBlackVeil(fade.coverAt(f), fade.area);
        if (fade.overFrame) fade.overFrame(f);
        platform::flip();
        pace.restAfterStep();
    }
}
