#include "render/controlKeys.h"

#include "core/layout.h"
#include "core/media.h"
#include "core/trace.h"
#include "platform/platform.h"
#include "render/regions.h"
#include "render/screenPrint.h"

namespace {

// Whether each key was down at the last look: a key counts when it goes
// down, not for every frame it is held.
bool pauseKeyWasDown = false;
bool soundKeyWasDown = false;
bool pauseWanted = false;

bool pauseKeyDown() { return platform::keyDown(ALLEGRO_KEY_F2) || platform::keyDown(ALLEGRO_KEY_PAUSE); }

// True when the key went down since the last look.
bool wentDown(bool down, bool& wasDown) {
    const bool pressed = down && !wasDown;
    wasDown = down;
    return pressed;
}

void drawPauseFrame(const std::function<void()>& drawStill) {
    drawStill();
    tintRegion(media.elementsSheet, al_map_rgba(0, 0, 0, 200), layout::blackSwatch, layout::pauseBand);
    drawText(media.fontRegular40, al_map_rgb(230, 230, 230), layout::pauseText, ALLEGRO_ALIGN_CENTRE, "PAUZA");
    drawText(media.fontBold20, al_map_rgb(170, 170, 170), layout::pauseHint, ALLEGRO_ALIGN_CENTRE,
             "F2 - dalej");
}

}  // namespace

void readSoundKey() {
    if (wentDown(platform::keyDown(ALLEGRO_KEY_F3), soundKeyWasDown)) platform::muteSound(!platform::soundMuted());
}

void readControlKeys() {
    readSoundKey();
    if (wentDown(pauseKeyDown(), pauseKeyWasDown)) pauseWanted = true;
}

bool pauseAsked() { return pauseWanted; }

void forgetControlKeys() {
    pauseKeyWasDown = false;
    soundKeyWasDown = false;
    pauseWanted = false;
}

bool holdPauseBeforeFlip(const std::function<void()>& drawStill) {
    if (!pauseWanted) return false;
    pauseWanted = false;
    platform::pauseClock(true);
    traceState("paused");
    bool drawnOnce = false;
    while (true) {
        // The still frame is drawn again only when it changes (the mute
        // mark) or the display lost it.
        ScreenPrint print;
        print.add(std::string("the pause")).add(platform::soundMuted());
        if (!drawnOnce || !screenShows(print)) {
            drawPauseFrame(drawStill);
            platform::flip();
            noteFlipped(print);
            drawnOnce = true;
        }
        platform::rest(0.02);
        platform::takeKeyboardSnapshot();
        readSoundKey();
        ALLEGRO_EVENT typed;
        while (platform::nextKeyEvent(&typed)) {
        }
        if (platform::keyDown(ALLEGRO_KEY_ESCAPE)) break;
        if (wentDown(pauseKeyDown(), pauseKeyWasDown)) break;
    }
    platform::pauseClock(false);
    traceState("going on");
    // The frame the caller is about to flip, whole again; the display no
    // longer shows what the caller last flipped.
    drawStill();
    noteFlipped(ScreenPrint().add(std::string("after the pause")));
    return true;
}

void drawMuteMark() {
    if (!platform::soundMuted()) return;
    drawText(media.fontBold20, al_map_rgb(200, 120, 60), layout::muteMark, ALLEGRO_ALIGN_CENTRE, "bez dźwięku");
}
