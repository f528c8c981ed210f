// Enter on a word the turn cannot take says why in the strip, in place of
// "wpisz słowo", for two seconds: a word too short to judge (the word stays
// to be made longer), and in the final a word not in the base or one that
// fits no column.
#include "core/gameState.h"
#include "core/loopState.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "support/fixture.h"
#include "support/frameLog.h"
#include "support/gameRun.h"
#include "support/screenProbe.h"
#include "turn/turn.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Columns of five: kotek łódka żabka domek lampa, then "pieso" "knony".
const char* const testBoard = "kotekłódkażabkadomeklampapiesoknony";
// The message line under the board, clear of the final's two figures.
const Box messageLine{340, 480, 380, 36};

struct NoticeCase {
    const char* name;
    bool final;
    const char* typed;   // with its Enter
    const char* notice;  // "" when Enter shows none
    const char* left;    // what stays typed
};

void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class StripNotice : public ::testing::TestWithParam<NoticeCase> {
protected:
    static void SetUpTestSuite() {
        FixtureOptions options;
        options.words = FixtureOptions::defaultWords();
        session_ = std::make_unique<MediaSession>(options);
    }
    static void TearDownTestSuite() { session_.reset(); }
    void SetUp() override {
        freshStateKeepingMedia();
        dealBoard(testBoard);
        game.roundNumber = GetParam().final ? finalRound : 1;
        game.gamePhase = GetParam().final ? phaseFinal : phaseNormal;
        loop.roundActive = 1;
    }
    void TearDown() override { scripted::onFlip(nullptr); }
    LoopState loop;
    static std::unique_ptr<MediaSession> session_;
};
std::unique_ptr<MediaSession> StripNotice::session_;

TEST_P(StripNotice, SaysWhyEnterTookNoWordForTwoSeconds) {
    const NoticeCase& c = GetParam();
    const double t0 = scripted::clock();
    const double enterAt = scripted::typeText(c.typed, t0 + 0.5, 0.2);
    scripted::pressKey(ALLEGRO_KEY_ESCAPE, enterAt + 4.0, 0.5);
    // The message line in the first frames after Enter (and after the
    // final's second of seeking a column), and three seconds later.
    std::vector<ALLEGRO_BITMAP*> seen;
    std::vector<double> moments{enterAt + 1.5, enterAt + 3.5};
    auto previous = std::make_shared<double>(-1.0);
    scripted::drawBlindUntil(moments[0]);
    scripted::onFlip([&, previous](ALLEGRO_BITMAP* screen, long, double now) {
        const bool real = seen.size() < moments.size() && *previous >= moments[seen.size()];
        *previous = now;
        if (!real) return;
        seen.push_back(copyOfBitmap(screen));
        scripted::drawBlindUntil(seen.size() < moments.size() ? moments[seen.size()] : 1e9);
    });
    playTurn(loop);
    scripted::onFlip(nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(loop.typedText, c.left);
    EXPECT_EQ(game.missCount, 0) << "Enter on a word not taken costs no turn";

    // Against the strip as the turn draws it with that notice, and without.
    scripted::drawBlindUntil(0);
    platform::targetScreen();
    drawTurnScreen(modeTyping, 0, 0, 0, *c.notice ? c.notice : nullptr);
    EXPECT_TRUE(sameBox(seen[0], scripted::screen(), messageLine.x, messageLine.y, messageLine, 12));
    drawTurnScreen(modeTyping, 0, 0, 0);
    EXPECT_TRUE(sameBox(seen[1], scripted::screen(), messageLine.x, messageLine.y, messageLine, 12));
    if (*c.notice) {
        EXPECT_FALSE(sameBox(seen[0], scripted::screen(), messageLine.x, messageLine.y, messageLine, 12));
    }
    for (ALLEGRO_BITMAP* b : seen) al_destroy_bitmap(b);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StripNotice,
    ::testing::Values(
        NoticeCase{"two_letters", false, "ko\r", "Za krótkie słowo", "ko"},
        NoticeCase{"three_letters_none_polish", false, "kot\r", "Za krótkie słowo", "kot"},
        NoticeCase{"enter_alone", false, "\r", "", ""},
        NoticeCase{"final_too_short", true, "kot\r", "Za krótkie słowo", "kot"},
        NoticeCase{"final_not_in_base", true, "kotki\r", "Nie znam tego słowa", ""},
        // In the base, but six letters: no column of five holds it.
        NoticeCase{"final_fits_no_column", true, "kanapa\r", "Nie pasuje do żadnej kolumny", ""},
        NoticeCase{"final_in_base_wrong_letters", true, "okno\r", "Nie pasuje do żadnej kolumny", ""}));

}  // namespace
