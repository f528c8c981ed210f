// The keys a family needs besides the letters, on the scripted platform:
// F2 (or Pause) stops every clock in every phase and shows "PAUZA" over a
// still screen until F2 again, which goes on exactly where it stood; F3
// switches the sound off and on with a mark on screen; no letter does
// either. And the turn's clock lengthened with --turn-time, its bar filling
// at the matching pace.
#include "core/gameState.h"
#include "core/layout.h"
#include "core/loopState.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "shell/commandLine.h"
#include "support/fixture.h"
#include "support/gameRun.h"
#include "support/screenProbe.h"
#include "turn/turn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// 35 letters: kotek łódka żabka domek lampa pies okno, and n y.
const char* const testBoard = "kotekłódkażabkadomeklampapiesoknony";

// "PAUZA" is drawn near white; the mark of the muted sound in orange.
const int pauseWhite[3] = {230, 230, 230};
const int muteOrange[3] = {200, 120, 60};
const Box pauseWord{430, 248, 200, 48};
const Box muteWord{860, 572, 140, 26};

int pausePixels(ALLEGRO_BITMAP* screen) { return countNear(screen, pauseWord, pauseWhite, 20); }

// Frames are drawn blind but for the first drawn whole after each of the
// moments, which `look` sees (the back buffer of a frame is chosen at the
// flip before it).
void lookAfter(std::vector<double> moments, std::function<void(ALLEGRO_BITMAP*, double)> look) {
    auto previous = std::make_shared<double>(-1.0);
    auto next = std::make_shared<size_t>(0);
    scripted::drawBlindUntil(moments.front());
    scripted::onFlip([=](ALLEGRO_BITMAP* screen, long, double now) {
        const bool real = *next < moments.size() && *previous >= moments[*next];
        *previous = now;
        if (!real) return;
        look(screen, now);
        ++*next;
        scripted::drawBlindUntil(*next < moments.size() ? moments[*next] : 1e9);
    });
}

class Controls : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FixtureOptions options;
        options.words = FixtureOptions::defaultWords();
        session_ = std::make_unique<MediaSession>(options);
    }
    static void TearDownTestSuite() { session_.reset(); }

    void SetUp() override {
        freshStateKeepingMedia();
        loop = LoopState();
        dealBoard(testBoard);
        game.roundNumber = 1;
        game.roundStatus[1] = markInPlay;
        game.pictureFields[2] = "Co to jest?";
        game.pictureFields[3] = "Konik";
        game.pictureFields[4] = "konik";
        game.pictureFields[5] = "konik";
        loop.roundActive = 1;
        loop.roundSeconds = 30;
        platform::targetScreen();
    }
    void TearDown() override {
        scripted::onFlip(nullptr);
        scripted::onRest(nullptr);
    }

    LoopState loop;
    static std::unique_ptr<MediaSession> session_;
};
std::unique_ptr<MediaSession> Controls::session_;

// --- the pause in each phase -----------------------------------------------

enum class Phase { betweenTurns, typing, answering, final };

struct PauseCase {
    const char* name;
    Phase phase;
    // Texts typed at moments after the start; those after the pause begins
    // come later by the pause's length in the paused run.
    std::vector<std::pair<double, std::string>> typed;
    double pauseAt;
    int pauseKey;  // F2 or Pause; F2 always goes on
    // Virtual seconds the baseline runs (between turns only: a turn runs to
    // its end).
    double runFor;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

// What a run left, and what its clocks did while it was paused.
struct Outcome {
    double took = 0;
    int turnTicks = 0, roundSeconds = 0, answerBonus = 0, score = 0;
    TurnMode turnMode = modeTyping;
    GamePhase phase = phaseNormal;
    // Every rest within the pause: the game's clocks then.
    std::vector<int> ticksInPause, secondsInPause;
    std::vector<double> gameClockInPause;
    // Frames flipped within the pause, and how many of them show "PAUZA".
    int flipsInPause = 0, pauseShown = 0;
    // Frames flipped after the pause, and how many of them show "PAUZA".
    int flipsAfter = 0, pauseAfter = 0;
};

class PauseInPhase : public Controls, public ::testing::WithParamInterface<PauseCase> {
protected:
    static constexpr double pauseFor = 70.0;

    Outcome play(const PauseCase& c, bool paused) {
        if (c.phase == Phase::final) {
            game.gamePhase = phaseFinal;
            game.roundNumber = finalRound;
        }
        const double t0 = scripted::clock();
        const double pauseStart = t0 + c.pauseAt, pauseEnd = pauseStart + pauseFor;
        for (const auto& [at, text] : c.typed) {
            const double shift = paused && at > c.pauseAt ? pauseFor : 0;
            scripted::typeText(text, t0 + at + shift, 0.2);
        }
        if (paused) {
            scripted::pressKey(c.pauseKey, pauseStart);
            scripted::pressKey(ALLEGRO_KEY_F2, pauseEnd);
        }
        // Drawn only around the pause, on a display that keeps what it
        // shows (so that a still screen needs no more frames).
        scripted::showLastFrame(paused);
        scripted::drawBlindUntil(paused ? pauseStart - 2.5 : 1e9);
        Outcome run;
        // Within the pause, leaving out the frames of the presses.
        const auto inPause = [&](double at) { return paused && at > pauseStart + 0.1 && at < pauseEnd - 0.05; };
        scripted::onRest([&](double at) {
            if (!inPause(at)) return;
            run.ticksInPause.push_back(loop.turnTicks);
            run.secondsInPause.push_back(loop.roundSeconds);
            run.gameClockInPause.push_back(platform::now());
        });
        scripted::onFlip([&](ALLEGRO_BITMAP* screen, long, double at) {
            if (!paused || at < pauseStart - 2.5) return;
            const bool shows = pausePixels(screen) > 40;
            if (at >= pauseStart && at < pauseEnd) {
                ++run.flipsInPause;
                run.pauseShown += shows;
            } else if (at >= pauseEnd) {
                ++run.flipsAfter;
                run.pauseAfter += shows;
                // A few frames after the pause are enough to look at.
                if (at > pauseEnd + 1.0) scripted::drawBlindUntil(1e9);
            }
        });
        if (c.phase == Phase::betweenTurns) {
            LoopDriver driver;
            driver.loop.roundActive = 1;
            driver.loop.roundSeconds = 30;
            driver.loop.lastTick = platform::now();
            const double until = t0 + c.runFor + (paused ? pauseFor : 0);
            EXPECT_TRUE(driver.runUntil([until] { return scripted::clock() >= until; }, until - t0 + 5));
            // The loop's own values are the ones to look at here.
            loop = driver.loop;
            run.roundSeconds = driver.loop.roundSeconds;
        } else {
            playTurn(loop);
            run.roundSeconds = loop.roundSeconds;
        }
        run.took = scripted::clock() - t0;
        run.turnTicks = loop.turnTicks;
        run.turnMode = loop.turnMode;
        run.answerBonus = game.answerBonus;
        run.score = game.players[0].score;
        run.phase = game.gamePhase;
        scripted::onRest(nullptr);
        scripted::onFlip(nullptr);
        return run;
    }
};

TEST_P(PauseInPhase, StopsEveryClockShowsPauzaAndGoesOnExactlyWhereItStood) {
    const PauseCase& c = GetParam();
    const Outcome baseline = play(c, false);
    // The same again, from the same start, with the pause in it.
    SetUp();
    const Outcome paused = play(c, true);
    ASSERT_FALSE(scripted::timedOut());

    // Nothing moved while paused: not the turn's clock, not the round's,
    // not the game's clock they are kept by.
    ASSERT_GT(paused.gameClockInPause.size(), 10u);
    for (size_t i = 1; i < paused.gameClockInPause.size(); ++i) {
        EXPECT_EQ(paused.ticksInPause[i], paused.ticksInPause[0]);
        EXPECT_EQ(paused.secondsInPause[i], paused.secondsInPause[0]);
        EXPECT_EQ(paused.gameClockInPause[i], paused.gameClockInPause[0]);
    }
    // "PAUZA" over a still screen: drawn once, not frame after frame, and
    // gone once the game goes on.
    EXPECT_GE(paused.pauseShown, 1);
    EXPECT_EQ(paused.pauseShown, paused.flipsInPause);
    EXPECT_LE(paused.flipsInPause, 2);
    EXPECT_EQ(paused.pauseAfter, 0);
    if (c.phase != Phase::betweenTurns) {
        EXPECT_GT(paused.flipsAfter, 0);
    }

    // Afterwards the game is where the baseline is, the pause's length
    // later: the same clocks, the same bonus on offer, the same outcome.
    EXPECT_NEAR(paused.took, baseline.took + pauseFor, 0.05);
    EXPECT_EQ(paused.turnTicks, baseline.turnTicks);
    EXPECT_EQ(paused.roundSeconds, baseline.roundSeconds);
    EXPECT_EQ(paused.answerBonus, baseline.answerBonus);
    EXPECT_EQ(paused.turnMode, baseline.turnMode);
    EXPECT_EQ(paused.score, baseline.score);
    EXPECT_EQ(paused.phase, baseline.phase);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, PauseInPhase,
    ::testing::Values(
        // The round's clock between turns: 70 s of pause would have taken
        // the bonus on offer from 150 down to 100.
        PauseCase{"between_turns", Phase::betweenTurns, {}, 5.0, ALLEGRO_KEY_F2, 20.0},
        PauseCase{"between_turns_pause_key", Phase::betweenTurns, {}, 5.0, ALLEGRO_KEY_PAUSE, 20.0},
        // A turn left to run out of time, paused with letters typed.
        PauseCase{"typing", Phase::typing, {{1.0, "kot"}}, 6.0, ALLEGRO_KEY_F2, 0},
        PauseCase{"typing_pause_key", Phase::typing, {{1.0, "kot"}}, 6.0, ALLEGRO_KEY_PAUSE, 0},
        // The answer's clock runs while the answer is empty; the answer
        // comes after the pause and wins the bonus of the round's time.
        PauseCase{"answering", Phase::answering, {{0.2, "kotek\r"}, {20.0, "konik\r"}}, 12.0, ALLEGRO_KEY_F2, 0},
        // The final's clock, run out.
        PauseCase{"final", Phase::final, {}, 30.0, ALLEGRO_KEY_F2, 0}));

TEST_F(Controls, EscapeInThePauseEndsTheTurnAtOnce) {
    scripted::drawBlindUntil(1e9);
    const double t0 = scripted::clock();
    scripted::pressKey(ALLEGRO_KEY_F2, t0 + 3.0);
    scripted::pressKey(ALLEGRO_KEY_ESCAPE, t0 + 8.0, 1.0);
    playTurn(loop);
    EXPECT_LT(scripted::clock() - t0, 8.5);
    EXPECT_FALSE(platform::clockPaused());
    EXPECT_LT(loop.turnTicks, 122);
}

// --- letters neither pause nor mute ------------------------------------------

TEST_F(Controls, NoLetterOrOtherTypedKeyPausesOrMutes) {
    const double t0 = scripted::clock();
    bool everPaused = false, everMuted = false;
    scripted::onRest([&](double) {
        everPaused = everPaused || platform::clockPaused();
        everMuted = everMuted || platform::soundMuted();
    });
    scripted::drawBlindUntil(1e9);
    // Every key a player types: letters, Polish letters, digits, space,
    // punctuation; and the keys that sit by F2 and F3.
    scripted::typeText("aąbcćdeęfghijklłmnńoóprsśtuwyzźżqvx 0123456789.,-pPfF", t0 + 0.5, 0.15);
    for (int key : {ALLEGRO_KEY_F1, ALLEGRO_KEY_F4, ALLEGRO_KEY_P, ALLEGRO_KEY_M})
        scripted::pressKey(key, t0 + 10.0 + key * 0.01);
    playTurn(loop);
    EXPECT_FALSE(everPaused);
    EXPECT_FALSE(everMuted);
    // The turn ran its usual course.
    EXPECT_EQ(loop.turnTicks, 122);
    EXPECT_NEAR(scripted::clock() - t0, 122 * 0.16, 0.4);
}

// --- the sound off and on -----------------------------------------------------

TEST_F(Controls, F3SwitchesTheSoundOffAndOnWithAMarkOnScreen) {
    const double t0 = scripted::clock();
    // F3 held a whole second counts once; then "ko" unheard, F3 again, "t"
    // heard.
    scripted::pressKey(ALLEGRO_KEY_F3, t0 + 1.0, 1.0);
    scripted::typeText("ko", t0 + 3.0);
    scripted::pressKey(ALLEGRO_KEY_F3, t0 + 4.0);
    scripted::typeText("t", t0 + 5.0);
    scripted::pressKey(ALLEGRO_KEY_ESCAPE, t0 + 6.0, 0.5);
    // The mark in frames before F3, while the sound is off, and after it
    // is back.
    std::vector<bool> marked;
    lookAfter({t0 + 0.5, t0 + 2.0, t0 + 3.5, t0 + 5.5}, [&](ALLEGRO_BITMAP* screen, double) {
        marked.push_back(countNear(screen, muteWord, muteOrange, 20) > 15);
    });
    playTurn(loop);

    std::vector<std::pair<double, bool>> clicks;
    for (const scripted::PlayedSound& s : scripted::sounds())
        if (s.index == soundClick) clicks.push_back({s.at - t0, s.muted});
    // The turn's opening click, then the three letters.
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_FALSE(clicks[0].second);
    EXPECT_TRUE(clicks[1].second) << clicks[1].first;
    EXPECT_TRUE(clicks[2].second) << clicks[2].first;
    EXPECT_FALSE(clicks[3].second) << clicks[3].first;
    EXPECT_FALSE(platform::soundMuted());

    EXPECT_EQ(marked, (std::vector<bool>{false, true, true, false}));
}

TEST_F(Controls, TheCommandLineSetsUpPlayersNamesClockAndSound) {
    const char* argv[] = {"odslona", "--names", "Ala,Tomek,Babcia,Dziadek", "--turn-time", "30.5", "--mute"};
    applyCommandLine(readCommandLine(6, argv));
    EXPECT_EQ(game.playerCount, 4);
    EXPECT_EQ(game.players[0].name, "Ala");
    EXPECT_EQ(game.players[3].name, "Dziadek");
    EXPECT_DOUBLE_EQ(game.turnTick * game.turnTimeLimit, 30.5);
    EXPECT_TRUE(platform::soundMuted());
    scripted::drawBlindUntil(1e9);
    playTurn(loop);
    ASSERT_FALSE(scripted::sounds().empty());
    for (const scripted::PlayedSound& s : scripted::sounds()) EXPECT_TRUE(s.muted) << "sound " << s.index;

    // Without options: three players as ever, the usual clock, sound on.
    resetGameState();
    const char* bare[] = {"odslona"};
    applyCommandLine(readCommandLine(1, bare));
    EXPECT_EQ(game.playerCount, 3);
    EXPECT_EQ(game.players[2].name, "gr.C");
    EXPECT_DOUBLE_EQ(game.turnTick, defaultTurnTick);
    EXPECT_FALSE(platform::soundMuted());
}

// --- a longer turn ------------------------------------------------------------

class TurnTime : public Controls, public ::testing::WithParamInterface<double> {};

TEST_P(TurnTime, RunsForItsSecondsWithTheBarFillingAtTheMatchingPace) {
    const double seconds = GetParam();
    game.turnTick = seconds / game.turnTimeLimit;
    const double t0 = scripted::clock();
    // The bar's filled pixels along its middle line, at every flip: the
    // fill is the track's colour changed.
    struct Seen {
        double at;
        int ticks;
        int filled;
    };
    std::vector<Seen> frames;
    Rgb track{-1, -1, -1};
    lookAfter({t0 + 0.05, t0 + 0.25 * seconds, t0 + 0.5 * seconds, t0 + 0.75 * seconds, t0 + 0.95 * seconds},
              [&](ALLEGRO_BITMAP* screen, double at) {
                  const int y = layout::timeBar.y + layout::timeBar.h / 2;
                  const int end = layout::timeBar.x + layout::timeBar.w - 1;
                  if (track.r < 0) track = pixel(screen, end, y);
                  int filled = 0;
                  for (int x = layout::timeBar.x; x < end; ++x) filled += !closeTo(pixel(screen, x, y), track, 8);
                  frames.push_back({at - t0, loop.turnTicks, filled});
              });
    playTurn(loop);
    const double took = scripted::clock() - t0;
    EXPECT_EQ(loop.turnTicks, 122);
    EXPECT_GT(took, seconds);
    EXPECT_LT(took, seconds * 1.02);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames.front().ticks, 0);
    for (const Seen& f : frames) {
        // The clock's pace: a tick each turnTick seconds.
        EXPECT_NEAR(f.ticks, f.at / game.turnTick, 1.5) << "at " << f.at;
        // The bar shows those ticks, 1.5 pixels each.
        EXPECT_NEAR(f.filled, layout::timeBarPixelsPerTick * f.ticks, 3) << "at " << f.at;
    }
}

INSTANTIATE_TEST_SUITE_P(Seconds, TurnTime, ::testing::Values(defaultTurnSeconds, 30.0, 60.0));

}  // namespace
