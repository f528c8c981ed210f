// On the real display, every kind of frame looks the same whether its draws
// go out in batches or one by one, and a kept frame (a help screen's, the
// final's backdrop), copied, looks like the frame drawn whole. A batch is drawn with the state in force
// when it ends, so a blender changed inside one, or a clear or a change of
// target, shows here as pixels that differ. (The scripted screen is a memory
// bitmap, where nothing is batched: only the real display can tell.)
//
// Run from the folder that holds media/, with an X display
// (tests/display/withDisplay.sh starts Xvfb). The game's files go to a
// private folder of links to that media.
#include "core/gameState.h"
#include "core/media.h"
#include "data/loadData.h"
#include "help/help.h"
#include "platform/letterbox.h"
#include "platform/platform.h"
#include "render/render.h"
#include "rounds/rounds.h"
#include "shell/mediaLifecycle.h"
#include "support/isolation.h"
#include "turn/turn.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A copy of what the back buffer holds now, in memory.
ALLEGRO_BITMAP* grabScreen() {
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* copy = al_clone_bitmap(platform::backBuffer());
    al_set_new_bitmap_flags(flags);
    return copy;
}

struct Difference {
    int pixels = 0;
    int firstX = -1;
    int firstY = -1;
};

Difference compare(ALLEGRO_BITMAP* a, ALLEGRO_BITMAP* b, int tolerance) {
    Difference d;
    ALLEGRO_LOCKED_REGION* ra = al_lock_bitmap(a, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
    ALLEGRO_LOCKED_REGION* rb = al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < gameScreenHeight; ++y) {
        const auto* pa = static_cast<const unsigned char*>(ra->data) + y * ra->pitch;
        const auto* pb = static_cast<const unsigned char*>(rb->data) + y * rb->pitch;
        for (int x = 0; x < gameScreenWidth; ++x) {
            bool same = true;
            for (int c = 0; c < 3; ++c) same = same && std::abs(pa[4 * x + c] - pb[4 * x + c]) <= tolerance;
            if (same) continue;
            if (d.pixels++ == 0) {
                d.firstX = x;
                d.firstY = y;
            }
        }
    }
    al_unlock_bitmap(a);
    al_unlock_bitmap(b);
    return d;
}

void dealNormalRound() {
    game.gamePhase = phaseNormal;
    game.roundNumber = 3;
    setupRound();
    // Some cells taken, so that the picture shows between tiles.
    for (int i = 0; i < boardCells; i += 4) game.boardLetters[i] = emptyCell;
}

void dealFinal() {
    game.roundNumber = 12;
    game.gamePhase = phaseFinal;
    chooseFinalWords();
    setupRound();
    game.columnFound[1] = 1;
    game.foundFinalWords[1] = game.finalWords[1];
}

std::unique_ptr<KeptHelpFrame> keptRules;
std::unique_ptr<KeptFrame> keptUnder;

struct FrameCase {
    const char* name;
    std::function<void()> setUp;
    std::function<void()> draw;
    // Drawn to the screen both times, a frame must come out the same to a
    // level. A bitmap is drawn upside down to the screen, and a scaled
    // gradient's rows may then take the next texel: a few levels.
    int tolerance = 1;
};

FrameCase keptBackdrop(const char* name, TurnMode turnMode) {
    return {name,
            [] {
                dealFinal();
                // A new kept bitmap: the batched frame draws it afresh.
                if (media.finalBackdrop) al_destroy_bitmap(media.finalBackdrop);
                media.finalBackdrop = nullptr;
            },
            [turnMode] {
                setFinalBackdropKept(drawingBatched());
                int seconds = 20;
                drawTurnScreen(turnMode, 60, seconds, 3);
                setFinalBackdropKept(true);
            },
            12};
}

const FrameCase frames[] = {
    {"the game screen", dealNormalRound, [] { drawGameScreen(modeTyping, 30, 42); }},
    {"a turn with letters typed",
     [] {
         dealNormalRound();
         for (int i = 0; i < 6; ++i) game.typedLetters[i] = game.boardLetters[i + 1];
     },
     [] {
         int seconds = 42;
         drawTurnScreen(modeTyping, 40, seconds, 6);
         drawTypingCursor(modeTyping, 6, "", true);
     }},
    {"the answer box", dealNormalRound,
     [] {
         int seconds = 42;
         drawTurnScreen(modeAnswering, 40, seconds, 0);
         drawTypingCursor(modeAnswering, 0, "ża", false);
     }},
    {"the final", dealFinal,
     [] {
         int seconds = 20;
         drawTurnScreen(modeTyping, 60, seconds, 3);
     }},
    {"the final's time up", dealFinal, [] { drawGameScreen(modeFinalTimeUp, 0, 90); }},
    {"the falling pieces", dealFinal, [] { drawResultShowerFrame(modeFinalScoring, maxFallingPieces, 17); }},
    // Drawn whole, one by one; then over the final's screen kept in a
    // bitmap and copied, in batches.
    {"the falling pieces over the kept screen",
     [] {
         dealFinal();
         keptUnder.reset();
     },
     [] {
         if (!keptUnder) {
             drawResultShowerFrame(modeFinalScoring, maxFallingPieces, 17);
             keptUnder = std::make_unique<KeptFrame>();
         } else {
             drawResultShowerFrame(modeFinalScoring, maxFallingPieces, 17, keptUnder.get());
         }
     },
     12},
    // Drawn whole, one by one; then with the final's backdrop drawn afresh
    // into its kept bitmap, in batches, and copied from there.
    keptBackdrop("the final with its backdrop kept", modeTyping),
    keptBackdrop("the final's time up with its backdrop kept", modeFinalTimeUp),
    {"the rules", dealNormalRound, [] { drawRulesFrame(modeTyping, 42, 30); }},
    {"the information", dealNormalRound, [] { drawInfoFrame(modeTyping, 42, 30); }},
    // Drawn whole, one by one, to the screen; then drawn in batches into
    // the kept bitmap and copied from there.
    {"the rules kept and copied",
     [] {
         dealNormalRound();
         keptRules.reset();
     },
     [] {
         if (!keptRules) {
             drawRulesFrame(modeTyping, 42, 30);
             keptRules = std::make_unique<KeptHelpFrame>(HelpPage::rules);
         } else {
             keptRules->draw(modeTyping, 42, 30);
         }
     },
     12},
};

void PrintTo(const FrameCase& frame, std::ostream* os) { *os << frame.name; }

class BatchedFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(BatchedFrames, LookTheSameAsDrawnOneByOne) {
    const FrameCase& frame = GetParam();
    frame.setUp();
    platform::targetScreen();

    setDrawingBatched(false);
    al_clear_to_color(al_map_rgb(255, 0, 255));
    frame.draw();
    ALLEGRO_BITMAP* single = grabScreen();
    platform::flip();

    setDrawingBatched(true);
    al_clear_to_color(al_map_rgb(0, 255, 0));
    frame.draw();
    ALLEGRO_BITMAP* batched = grabScreen();
    platform::flip();

    ASSERT_TRUE(single && batched);
    const Difference d = compare(single, batched, frame.tolerance);
    EXPECT_EQ(d.pixels, 0) << frame.name << ": first difference at (" << d.firstX << ", " << d.firstY << ")";
    al_destroy_bitmap(single);
    al_destroy_bitmap(batched);
    game.gamePhase = phaseNormal;
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfFrame, BatchedFrames, ::testing::ValuesIn(frames),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "no X display: run tests/display/withDisplay.sh\n");
        return 1;
    }
    const std::unique_ptr<PrivatePlayFolder> play = enterPlayFolder(".");
    if (!play) return 1;
    std::string problem;
    if (!platform::startLibrary() || !initMedia(displayWindow, &problem)) {
        std::fprintf(stderr, "the game's media cannot be brought up: %s\n", problem.c_str());
        return 1;
    }
    loadData();
    layoutBoard();
    const int status = RUN_ALL_TESTS();
    keptRules.reset();
    keptUnder.reset();
    destroyMedia();
    return status;
}
