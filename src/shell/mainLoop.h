#pragma once

#include <allegro5/allegro.h>

#include <string>

// The loop's own values, lent to the turn, the clock and the rounds.
struct LoopState {
    int typedCount = 0;
    int submittedLength = 0;
    int turnMode = 0;
    int missingLetter = 0;
    int turnTicks = 0;
    int missingPos = 99;
    int roundSeconds = 0;
    std::string typedText;
    int roundActive = 0;
    int clearIndex = 0;
    float frameDelay = 0.01f;
    double lastTick = 0;
    bool firstRoundStarted = false;
    bool displaySwitched = false;
    // A pass has drawn the game screen (the title's frame is gone).
    bool screenDrawn = false;
    ALLEGRO_COLOR promptGreen{};
    ALLEGRO_COLOR promptGrey{};
};

// The whole program: start-up checks, media, title, data, then one pass of
// the frame loop per frame until the player leaves. Returns the exit status.
int runGame();

// Sets the loop's values to their start and loads the data files.
void startLoop(LoopState& loop);
// What a pass shows between turns: the game screen and the start prompt.
void drawLoopScreen(LoopState& loop);
// Draws that screen into screenCopy, where the fade-out of shutdownMedia
// starts from: a flip need not keep the back buffer.
void keepScreenForFade(LoopState& loop);

// One pass of the frame loop, up to and including the flip (the rest after
// it is the caller's). Returns false when the game is to end.
bool loopPass(LoopState& loop);
