// Helpers for tests that play the game on the scripted platform.
#pragma once

#include <allegro5/allegro.h>

#include <string>

// Fresh game state, empty media record and a fresh script (clock at 0),
// with a safety limit on virtual time.
void freshGame(double timeLimit = 600.0);

// Starts the media in a window without the title or the loop, as after
// start-up: the data loaded and the board laid out.
void startMediaForTest();

// The colour of one screen pixel, as 0..255 components.
struct Rgb {
    int r, g, b;
};
Rgb pixel(ALLEGRO_BITMAP* bitmap, int x, int y);
Rgb screenPixel(int x, int y);
bool closeTo(const Rgb& c, const int expected[3], int tolerance = 12);
bool closeTo(const Rgb& c, const Rgb& expected, int tolerance = 12);
std::string describe(const Rgb& c);
