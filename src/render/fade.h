// Fading to black: the title's darkening, the finalist's announcement, the
// result screen and the game's end all lay black veils over a kept picture
// of the screen, frame after frame, the same way.
#pragma once

#include "core/geometry.h"

#include <allegro5/allegro.h>

#include <functional>

// How dark the veils laid so far make what lies under them, 0 (clear) to 1
// (black). Each veil lets through what the one before left, less its alpha.
// `veils` veils of alpha alpha / 255 each:
double coverOfEqualVeils(int alpha, int veils);
// The veils 0 .. last, veil m of alpha m / 255 (a fade that speeds up):
double coverOfRisingVeils(int last);

// The whole 1024 x 768 screen.
extern const ScreenRect wholeScreen;

// One black veil of the given cover over an area of the current target: the
// elements sheet's opaque swatch, tinted black.
void drawBlackVeil(double cover, const ScreenRect& area = wholeScreen);

struct Fade {
    int frames;
    // The cover of frame f (from 0), as one of the two above gives it.
    std::function<double(int frame)> coverAt;
    // Seconds rested after each frame's flip.
    double rest;
    ScreenRect area = wholeScreen;
    // Drawn over each frame's veil, if given (the announcement's band).
    std::function<void(int frame)> overFrame;
};

// Fades the screen kept in `kept` to black: frame f draws it whole with the
// cover of frame f laid at once (a flip need not keep the frame before),
// then flips and rests, at the pace of the clock (render/pace.h). Draws on
// the screen.
void fadeToBlack(ALLEGRO_BITMAP* kept, const Fade& fade);
