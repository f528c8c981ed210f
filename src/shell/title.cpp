#include "shell/title.h"

#include "render/controlKeys.h"
#include "platform/platform.h"
#include "core/layout.h"
#include "core/media.h"
#include "render/fade.h"
#include "render/pace.h"
#include "render/sound.h"
#include "shell/mediaLifecycle.h"

#include <cmath>

namespace {

struct LogoPiece {
    SheetRegion region;
    bool fromLeft;  // pieces 1 and 3 come from the upper left, 2 and 4 from the right
};

const LogoPiece pieces[4] = {{layout::logoBackdropLeft, true},
                             {layout::logoBackdropRight, false},
                             {layout::logoFirstLine, true},
                             {layout::logoSecondLine, false}};

// Step k of a piece's flight (0..100): it comes in 4 pixels a step across
// and 2 down, and shrinks from twice its height to its own.
void drawPiece(const LogoPiece& piece, int k) {
    const SheetRegion& r = piece.region;
    const float x = piece.fromLeft ? 4.0f * k - 150 : 800.0f - 4 * k;
    const float y = piece.fromLeft ? 2.0f * k - 50 : 2.0f * k + 50;
    al_draw_scaled_bitmap(media.logoSheet, r.x, r.y, r.w, r.h, x, y, r.w, 810.0f - 4 * k, 0);
}

// Frame i of the fly-in (i < 0: the empty screen before it).
void drawFlyIn(int i) {
    al_clear_to_color(al_map_rgb(0, 5, 5));
    const int k = i % 100;
    for (int n = 0; n < 4 && i >= 0; ++n) {
        const int start = 100 * n;
        if (i >= start + 100)
            drawPiece(pieces[n], 100);  // resting place
        else if (i > start || (n == 0 && i == start))
            drawPiece(pieces[n], k);
    }
    if (i >= 351)
        al_draw_text(media.fontBold28, al_map_rgb(122, 122, 22), layout::versionText.x, layout::versionText.y,
                     ALLEGRO_ALIGN_LEFT, "v.1.1 (2021)");
}

// The darkening's veils cover the middle of the screen only.
constexpr ScreenRect darkenedArea{100, 100, 800, 600};

}  // namespace

bool showTitle(std::string* problem) {
    // The tune starts with the rest of the media, right after the first
    // frame (or at once when Escape cuts the fly-in before it).
    bool complete = false;
    auto completeAndPlay = [&] {
        complete = true;
        if (!completeMedia(problem)) return false;
        playSound(soundTitle, 1.0f);
        return true;
    };
    int lastFrame = -1;
    Pace pace;
    for (int i = 0; i < 500; ++i) {
        if (!pace.step(0.003, i == 499)) continue;
        platform::takeKeyboardSnapshot();
        readSoundKey();
        if (platform::keyDown(ALLEGRO_KEY_ESCAPE)) break;
        drawFlyIn(i);
        lastFrame = i;
        platform::flip();
        if (i == 0) {
            if (!completeAndPlay()) return false;
            // The fly-in's time begins once the media is in, with this
            // first frame's rest.
            pace = Pace();
            pace.step(0.003, true);
        }
        pace.restAfterStep();
    }
    if (!complete && !completeAndPlay()) return false;
    platform::rest(1.0);
    // The fly-in's last frame, kept: the darkening lays its veils over it.
    al_set_target_bitmap(media.screenCopy);
    drawFlyIn(lastFrame);
    const int darkeningFrames = 44;
    fadeToBlack(media.screenCopy, {darkeningFrames, coverOfRisingVeils, 0.05, darkenedArea, nullptr});
    // What the screen shows now, for a fade-out that may follow at once.
    al_set_target_bitmap(media.screenCopy);
    drawBlackVeil(coverOfRisingVeils(darkeningFrames - 1), darkenedArea);
    platform::targetScreen();
    return true;
}
