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

// `most` holds the scale below what would fit (see affordableScale).
inline Letterbox fitGameScreen(int realWidth, int realHeight, float most = 1e9f) {
    Letterbox box;
    box.scale = std::min({static_cast<float>(realWidth) / gameScreenWidth,
                          static_cast<float>(realHeight) / gameScreenHeight, most});
    box.offsetX = static_cast<int>((realWidth - gameScreenWidth * box.scale) / 2);
    box.offsetY = static_cast<int>((realHeight - gameScreenHeight * box.scale) / 2);
    return box;
}

// Showing a scaled frame takes time that grows with the area it covers. On
// a very large desktop drawn in software one frame took a third of a second
// to seconds, and no key is read while it is shown. So the frames shown are
// timed: once they take longer than the budget, the scale is lowered in
// proportion to the area, never below the game's own size, and the game
// stands smaller in the middle of the screen, answering its keys. Frames
// far within the budget take the scale back up towards the fit, so that a
// spell of a busy machine does not leave the game small for good.
constexpr double presentBudgetSeconds = 0.1;
constexpr double presentAmpleSeconds = presentBudgetSeconds / 4;
// The first frames of a display may be slow for reasons of their own (the
// window being mapped, the sheets going to the graphics card); the scale is
// judged on the median of the frames after them.
constexpr int presentsNotJudged = 3;
constexpr int presentsJudged = 5;
// Past this, two frames in a row are enough to judge (one may be a hitch).
constexpr double presentGlaringSeconds = 1.0;

// The scale to draw at after frames took `seconds` each (their median) at
// `scale`, where `fit` is the scale that fills the display.
inline float affordableScale(float scale, double seconds, float fit) {
    if (seconds < presentAmpleSeconds && scale < fit) return std::min(fit, scale * 1.1f);
    if (scale <= 1.0f || !(seconds > presentBudgetSeconds)) return scale;
    const float lowered = scale * static_cast<float>(std::sqrt(presentBudgetSeconds / seconds));
    // A step of at least a twentieth, so that a frame just over the budget
    // does not lead to a string of steps too small to tell.
    return std::max(1.0f, std::min(lowered, scale * 0.95f));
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
