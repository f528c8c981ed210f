// The main loop's own values. They live for the whole run; the loop lends
// the turn's outcome values to the turn, which leaves its outcome in them,
// and the loop reads them afterwards to choose the verdict it shows in every
// pass until the next turn.
#pragma once

#include "core/names.h"

#include <allegro5/allegro.h>

#include <string>

struct LoopState {
    // Letters of the current word typed so far; after a turn, above 0 means
    // the turn ended with a word on screen. Written by the turn.
    int typedCount = 0;
    // typedCount at the moment the word was submitted with Enter: the number
    // of letters the verdict shows. Written by the turn.
    int submittedLength = 0;
    // The turn's mode while it runs, its outcome after it returned.
    TurnMode turnMode = modeTyping;
    // 1 + the TileCode of the first submitted letter not on the board; 0 none.
    int missingLetter = 0;
    // The turn clock, in ticks of 0.16 s (0.75 s in the final); the turn is
    // over at turnTimeLimit. Written by the turn.
    int turnTicks = 0;
    // Position (from 0) of that missing letter in the word; noPosition none.
    int missingPos = noPosition;
    // Seconds since the round began: counted by the loop between turns and
    // by the turn during one; zero between rounds.
    int roundSeconds = 0;
    // What was typed in the current turn, UTF-8: the word, or the answer
    // while turnMode is modeAnswering.
    std::string typedText;
    // 1 while a round is in play. startRound sets it, a guessed answer and
    // the end of an unanswered round's closing clear it.
    int roundActive = 0;
    // The next cell (0..34) to empty while a round closes unanswered.
    int clearIndex = 0;
    // Seconds rested after this pass: 0.01, or what the closing of an
    // unanswered round set.
    float frameDelay = 0.01f;
    // Clock time (seconds) at which roundSeconds last advanced.
    double lastTick = 0;
    // Set when Space first started a round in this run; never cleared.
    bool firstRoundStarted = false;
    // Set at the first F11 of the run; never cleared.
    bool displaySwitched = false;
    // Set when that switch could bring up no display at all: the loop ends,
    // and the run with status 1 (the switch's teardown saved the bank).
    bool displayLost = false;
    // A pass has drawn the game screen (the title's frame is gone).
    bool screenDrawn = false;
    // Colours of the start prompt's two lines.
    ALLEGRO_COLOR promptGreen{};
    ALLEGRO_COLOR promptGrey{};
};
