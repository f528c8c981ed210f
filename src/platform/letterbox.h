// Where the 1024 x 768 game screen lies on a display of another size:
// scaled to fit, centred between black bars. Pure arithmetic, so that the
// mapping of the pointer can be checked without a display.
#pragma once

#include <algorithm>
#include <cmath>

struct Letterbox {
    float scale = 1.0f;
    int offsetX = 0;
    int offsetY = 0;
};

constexpr int gameScreenWidth = 1024;
constexpr int gameScreenHeight = 768;

inline Letterbox fitGameScreen(int realWidth, int realHeight) {
    Letterbox box;
    box.scale = std::min(static_cast<float>(realWidth) / gameScreenWidth,
                         static_cast<float>(realHeight) / gameScreenHeight);
    box.offsetX = static_cast<int>((realWidth - gameScreenWidth * box.scale) / 2);
    box.offsetY = static_cast<int>((realHeight - gameScreenHeight * box.scale) / 2);
    return box;
}

// A display pixel to the game screen's pixel under its middle. The bars map
// outside 0..1023 x 0..767, where no button lies.
inline int toGameX(const Letterbox& box, int realX) {
    return static_cast<int>(std::floor((realX + 0.5f - box.offsetX) / box.scale));
}
inline int toGameY(const Letterbox& box, int realY) {
    return static_cast<int>(std::floor((realY + 0.5f - box.offsetY) / box.scale));
}

// A game screen pixel to the display pixel that shows it (its middle, so
// that mapping back lands on the same game pixel).
inline int toRealX(const Letterbox& box, int gameX) {
    return static_cast<int>(std::floor((gameX + 0.5f) * box.scale)) + box.offsetX;
}
inline int toRealY(const Letterbox& box, int gameY) {
    return static_cast<int>(std::floor((gameY + 0.5f) * box.scale)) + box.offsetY;
}

// The window's inside on a desktop: the game screen's own size when it fits
// the work area with the window's frame around it, else the largest 4:3
// size that does (a whole number of 4 x 3 steps, so that no bar shows),
// never below a quarter of the screen's width.
struct WindowSize {
    int width = gameScreenWidth;
    int height = gameScreenHeight;
};

inline WindowSize fitWindow(int workWidth, int workHeight, int frameWidth, int frameHeight) {
    const int roomWidth = workWidth - frameWidth;
    const int roomHeight = workHeight - frameHeight;
    constexpr int fullSteps = gameScreenWidth / 4;
    constexpr int leastSteps = fullSteps / 4;
    const int steps = std::max(leastSteps, std::min({fullSteps, roomWidth / 4, roomHeight / 3}));
    return WindowSize{4 * steps, 3 * steps};
}
