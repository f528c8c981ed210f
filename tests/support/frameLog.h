// Watches the frames a blocking screen flips: the time of each, and a look
// at the frames a test chooses. The others are drawn blind, which keeps a
// screen of thousands of frames quick to test.
#pragma once

#include "platform/platform.h"
#include "platform/scripted.h"

#include <allegro5/allegro.h>

#include <functional>
#include <vector>

class FrameLog {
public:
    // Frames are counted from 1 at the construction. `see` chooses the
    // frames drawn for real; `look` is called after every flip, with the
    // screen for a frame drawn for real and nullptr for one drawn blind.
    using Look = std::function<void(long frame, double at, ALLEGRO_BITMAP* screen)>;
    explicit FrameLog(std::function<bool(long frame)> see = nullptr, Look look = nullptr)
        : see_(std::move(see)), look_(std::move(look)), first_(scripted::frameCount()) {
        prepare(1);
        scripted::onFlip([this](ALLEGRO_BITMAP* screen, long frame, double at) {
            const long n = frame - first_;
            times.push_back(at);
            if (look_) look_(n, at, drawnForReal_ ? screen : nullptr);
            prepare(n + 1);
        });
    }
    ~FrameLog() {
        scripted::onFlip(nullptr);
        scripted::drawBlindUntil(0);
        platform::targetScreen();
    }
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    std::vector<double> times;

private:
    bool seen(long n) const { return !see_ || see_(n); }
    // Decides, before frame n is drawn, whether it is drawn for real.
    void prepare(long n) {
        drawnForReal_ = seen(n);
        scripted::drawBlindUntil(drawnForReal_ ? 0.0 : 1e12);
        platform::targetScreen();
    }

    std::function<bool(long)> see_;
    Look look_;
    long first_;
    bool drawnForReal_ = true;
};

// A memory copy of a bitmap, for a test to look at after the frame is gone.
inline ALLEGRO_BITMAP* copyOfBitmap(ALLEGRO_BITMAP* bitmap) {
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* copy = al_clone_bitmap(bitmap);
    al_set_new_bitmap_flags(flags);
    return copy;
}
