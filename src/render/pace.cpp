#include "render/pace.h"

#include "platform/platform.h"

#include <algorithm>

Pace::Pace() : stepEnds_(platform::now()) {}

bool Pace::step(double rest, bool last) {
    rest_ = rest;
    stepEnds_ += rest + paceFrameSeconds;
    drawn_ = last || platform::now() < stepEnds_;
    return drawn_;
}

void Pace::restAfterStep() const {
    // Every drawn frame ends in a rest, even an empty one.
    platform::rest(std::clamp(stepEnds_ - platform::now(), 0.0, rest_));
}
