// The pace of an animation of fixed steps (the deal, the fades, a count of
// points), kept by the clock rather than by its frames.
//
// Each step may take its rest and one frame at the usual 60 Hz. On a display
// that keeps up, every step is drawn and rests as long as it always did. On
// one that takes longer over a frame (a very large desktop drawn in
// software), a step whose time has already passed is not drawn, so the
// animation lasts its own time and about one frame more, and the screen
// that follows reads its keys that much sooner.
#pragma once

class Pace {
public:
    // The first step's time begins now.
    Pace();
    // Opens the next step's time of `rest` seconds (plus a frame); whether
    // its frame is to be drawn: it has time left, or it is the `last`.
    bool step(double rest, bool last = false);
    // After a drawn step: rests its rest, or what is left of its time when
    // less.
    void restAfterStep() const;
    // Whether the step opened last is drawn: a loop that stops early shows
    // its last state once more when it was not.
    bool drewStep() const { return drawn_; }

private:
    double stepEnds_;
    double rest_ = 0;
    bool drawn_ = true;
};

// The time a step may take beyond its rest: one frame at 60 Hz.
constexpr double paceFrameSeconds = 1.0 / 60.0;
