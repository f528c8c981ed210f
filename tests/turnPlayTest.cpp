// Turns played on the scripted platform: the outcome values each way a turn
// ends leaves for the loop, the scores and the sounds; typing; the clocks;
// the taking of an accepted word's tiles; the answer and its bonus; the log
// of words the base did not know.
#include "core/gameState.h"
#include "core/geometry.h"
#include "core/layout.h"
#include "core/media.h"
#include "core/loopState.h"
#include "platform/scripted.h"
#include "support/fixture.h"
#include "support/gameRun.h"
#include "support/screenProbe.h"
#include "turn/turn.h"

#include <gtest/gtest.h>

#include <allegro5/allegro_font.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Where the log lies when the game plays from the folder that holds media/,
// as these tests do.
const char* const newWordsPath = "nowe_slowa.txt";

// 35 letters: kotek łódka żabka domek lampa pies okno, and n y. No u, w, c
// or r lies on it.
const char* const testBoard = "kotekłódkażabkadomeklampapiesoknony";

FixtureOptions turnFixture() {
    FixtureOptions options;
    options.words = FixtureOptions::defaultWords();
    for (const char* word : {"kot", "żuk", "kotki"}) options.words.push_back(word);
    options.words.erase(std::find(options.words.begin(), options.words.end(), "kotki"));
    options.words.push_back("dama");
    return options;
}

std::vector<TileCode> codesOf(const std::string& utf8) { return tileCodes(utf8); }

// "7:1" for samples[7] at gain 1; looped samples end in "~".
std::vector<std::string> soundsPlayed() {
    std::vector<std::string> out;
    for (const scripted::PlayedSound& s : scripted::sounds()) {
        std::string text = std::to_string(s.index) + ":" + std::to_string(s.gain).substr(0, 3);
        if (s.speed != 1.0f) text += "x" + std::to_string(s.speed).substr(0, 3);
        if (s.mode == ALLEGRO_PLAYMODE_LOOP) text += "~";
        out.push_back(text);
    }
    return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<std::string> times(int n, const std::string& sound) { return std::vector<std::string>(n, sound); }

const std::string click = "7:1.0";
const std::string start = click;

class Turn : public ::testing::Test {
protected:
    static void SetUpTestSuite() { session_ = std::make_unique<MediaSession>(turnFixture()); }
    static void TearDownTestSuite() { session_.reset(); }

    void SetUp() override {
        freshStateKeepingMedia();
        std::remove(newWordsPath);
        dealBoard(testBoard);
        game.roundNumber = 1;
        game.roundStatus[1] = markInPlay;
        game.pictureFields[2] = "Co to jest?";
        game.pictureFields[3] = "Konik morski";
        game.pictureFields[4] = "konik morski";
        game.pictureFields[5] = "konik";
        game.extraAnswers = {"pławikonik"};
        game.currentPlayer = 1;
        game.missCount = 1;
        game.players[0].score = 10;
        game.players[1].score = 20;
        game.players[2].score = 30;
        loop.roundActive = 1;
        loop.roundSeconds = 30;
        // Leftovers of a last turn, which a turn sets anew.
        loop.typedCount = 3;
        loop.submittedLength = 3;
        loop.missingLetter = 5;
        loop.missingPos = 1;
        loop.turnTicks = 77;
        loop.typedText = "abc";
        scripted::drawBlindUntil(1e9);
        platform::targetScreen();
    }
    void TearDown() override { scripted::onFlip(nullptr); }

    // Plays one turn from now, with `keys` typed from 0.2 s on (0.3 s
    // apart) and `answer` typed from 9 s on, when the answer mode of an
    // accepted word has begun. Returns the virtual seconds the turn took.
    double play(const std::string& keys, const std::string& answer = "") {
        const double t0 = scripted::clock();
        scripted::typeText(keys, t0 + 0.2);
        if (!answer.empty()) scripted::typeText(answer, t0 + 9.0);
        playTurn(loop);
        return scripted::clock() - t0;
    }

    // Plays one turn whose keys were scripted by the test, with `keys`
    // typed from `at` on.
    void playTypedAfter(double at, const std::string& keys) {
        scripted::typeText(keys, at);
        playTurn(loop);
    }

    LoopState loop;
    static std::unique_ptr<MediaSession> session_;
};
std::unique_ptr<MediaSession> Turn::session_;

// --- each way a turn ends --------------------------------------------------

struct Outcome {
    const char* name;
    const char* keys;
    const char* answer;
    TurnMode turnMode;
    int typedCount, submittedLength;
    const char* missing;  // the first missing letter, "" for none
    int missingPos, missCount, currentPlayer;
    int scores[3];
    const char* typedText;
    std::vector<std::string> sounds;
    int stops;           // times every sound was stopped
    const char* logged;  // what "nowe_slowa.txt" holds afterwards
};

void PrintTo(const Outcome& o, std::ostream* os) { *os << o.name; }

class TurnOutcome : public Turn, public ::testing::WithParamInterface<Outcome> {};

TEST_P(TurnOutcome, LeavesItsValuesScoresSoundsAndLog) {
    const Outcome& o = GetParam();
    play(o.keys, o.answer);
    EXPECT_EQ(loop.turnMode, o.turnMode);
    EXPECT_EQ(loop.typedCount, o.typedCount);
    EXPECT_EQ(loop.submittedLength, o.submittedLength);
    EXPECT_EQ(loop.missingLetter, *o.missing ? codesOf(o.missing)[0] + 1 : 0);
    EXPECT_EQ(loop.missingPos, o.missingPos);
    EXPECT_EQ(game.missCount, o.missCount);
    EXPECT_EQ(game.currentPlayer, o.currentPlayer);
    EXPECT_EQ(playerScores(), std::vector<int>(o.scores, o.scores + 3));
    EXPECT_EQ(loop.typedText, o.typedText);
    EXPECT_EQ(soundsPlayed(), o.sounds);
    EXPECT_EQ(scripted::stopCount(), o.stops);
    EXPECT_EQ(readFile(newWordsPath), o.logged);
    EXPECT_FALSE(scripted::timedOut());
}

const std::vector<std::string> marks5 = times(5, "1:0.7");
const std::string take = "2:1.0";
const std::string answerMusic = "9:0.4~";
const std::string buzzer = "10:1.0";
const std::string right = "4:1.0";
const std::string timeUp = "6:1.0";

INSTANTIATE_TEST_SUITE_P(
    Ends, TurnOutcome,
    ::testing::Values(
        Outcome{"not_in_base", "koty\r", "", modeTyping, 4, 4, "", 99, 2, 2, {10, 20, 30}, "koty",
                times(5, click) + std::vector<std::string>{buzzer}, 0, "koty\n"},
        Outcome{"not_in_base_with_polish_letters", "żółtko\r", "", modeTyping, 6, 6, "", 99, 2, 2,
                {10, 20, 30}, "żółtko", times(7, click) + std::vector<std::string>{buzzer}, 0, "żółtko\n"},
        // In the base, but no w lies on the board: the fourth letter.
        Outcome{"letter_missing", "żółw\r", "", modeWordAccepted, 4, 4, "w", 3, 2, 2, {10, 20, 30}, "żółw",
                times(5, click) + std::vector<std::string>{"3:1.0"}, 0, ""},
        // Three letters and four bytes are judged: no u on the board.
        Outcome{"three_letters_one_polish", "żuk\r", "", modeWordAccepted, 3, 3, "u", 1, 2, 2,
                {10, 20, 30}, "żuk", times(4, click) + std::vector<std::string>{"3:1.0"}, 0, ""},
        // Five points for the word, then a wrong answer passes the turn.
        Outcome{"accepted_then_wrong_answer", "kotek\r", "konik morsk\r", modeAnswering, 0, 5, "", 99, 0, 2,
                {10, 25, 30}, "konik morsk",
                times(6, click) + marks5 + std::vector<std::string>{take, answerMusic} + times(11, click) +
                    std::vector<std::string>{buzzer},
                1, ""},
        Outcome{"accepted_then_empty_answer", "dama\r", "\r", modeAnswering, 0, 4, "", 99, 0, 2,
                {10, 24, 30}, "",
                times(5, click) + times(4, "1:0.7") + std::vector<std::string>{take, answerMusic, buzzer}, 1, ""},
        // The round is 30 s old: 150 points, one click each, and the same
        // player keeps the turn for the next round.
        Outcome{"accepted_then_right_answer", "łódka\r", "konik\r", modeAnswerGuessed, 0, 5, "", 99, 0, 1,
                {10, 175, 30}, "konik",
                times(6, click) + marks5 + std::vector<std::string>{take, answerMusic} + times(5, click) +
                    std::vector<std::string>{right} + times(150, "7:0.5x0.5"),
                1, ""},
        // A further answer of the record, typed without its Polish letter.
        Outcome{"accepted_then_further_answer", "łódka\r", "plawikonik\r", modeAnswerGuessed, 0, 5, "", 99, 0, 1,
                {10, 175, 30}, "plawikonik",
                times(6, click) + marks5 + std::vector<std::string>{take, answerMusic} + times(10, click) +
                    std::vector<std::string>{right} + times(150, "7:0.5x0.5"),
                1, ""},
        // Enter on three plain letters does nothing; the clock runs out.
        // The letters stay counted, but none is shown as submitted.
        Outcome{"time_up_typing", "kot\r", "", modeTyping, 3, 0, "", 99, 2, 2, {10, 20, 30}, "",
                times(4, click) + std::vector<std::string>{timeUp}, 1, ""},
        // Nothing typed for the answer: time up, a miss after the word.
        Outcome{"time_up_answering", "lampa\r", "", modeTyping, 0, 0, "", 99, 1, 2, {10, 25, 30}, "",
                times(6, click) + marks5 + std::vector<std::string>{take, answerMusic, timeUp}, 1, ""},
        // Escape ends the turn at once with everything as it stood.
        Outcome{"escape", "ko\x1b", "", modeTyping, 2, 0, "", 99, 1, 1, {10, 20, 30}, "ko",
                times(3, click), 0, ""},
        Outcome{"escape_answering", "kotek\r", "kon\x1b", modeAnswering, 0, 5, "", 99, 0, 1, {10, 25, 30},
                "kon", times(6, click) + marks5 + std::vector<std::string>{take, answerMusic} + times(3, click),
                0, ""}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// --- typing ------------------------------------------------------------------

struct Typing {
    const char* name;
    const char* keys;  // typed, then Escape
    const char* typedText;
    int clicks;  // beside the turn's opening one
};

void PrintTo(const Typing& t, std::ostream* os) { *os << t.name; }

class TurnTyping : public Turn, public ::testing::WithParamInterface<Typing> {};

TEST_P(TurnTyping, TakesLettersAsSmallGlyphsWithinThirteenBytes) {
    const Typing& t = GetParam();
    play(std::string(t.keys) + "\x1b");
    EXPECT_EQ(loop.typedText, t.typedText);
    const std::vector<TileCode> letters = codesOf(t.typedText);
    ASSERT_EQ(loop.typedCount, static_cast<int>(letters.size()));
    EXPECT_EQ(std::vector<TileCode>(game.typedLetters, game.typedLetters + loop.typedCount), letters);
    EXPECT_EQ(soundsPlayed(), times(1 + t.clicks, click));
    EXPECT_EQ(loop.turnMode, modeTyping);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TurnTyping,
    ::testing::Values(
        Typing{"capitals_are_small", "KOT", "kot", 3},
        Typing{"polish_capitals_are_small", "ŻÓŁW", "żółw", 4},
        // Thirteen bytes hold six Polish letters.
        Typing{"all_nine_polish_letters", "ąćęłńóśźż", "ąćęłńó", 9},
        Typing{"others_do_nothing_and_stay_silent", "k1.é-\t%o", "ko", 2},
        Typing{"space_only_clicks", "ko t", "kot", 4},
        Typing{"backspace_takes_both_bytes_of_a_polish_letter", "kż\b", "k", 3},
        Typing{"delete_erases_too", "kot\x7f", "ko", 4},
        Typing{"erasing_nothing_only_clicks", "\b\x7f", "", 2},
        Typing{"fourteenth_plain_letter_refused", "abcdefghijklmn", "abcdefghijklm", 14},
        Typing{"polish_letter_after_twelve_bytes_refused", "abcdefghijklżm", "abcdefghijklm", 14}),
    [](const ::testing::TestParamInfo<Typing>& info) { return std::string(info.param.name); });

// Eighty letters once ran past the answer box to the screen's edge.
TEST_F(Turn, AnAnswerStopsAtTheEdgeOfItsBox) {
    const auto cursorEnd = [](const std::string& text) {
        return layout::answerCursor(al_get_text_width(media.fontRegular40, text.c_str())).x +
               al_get_text_width(media.fontRegular40, "_");
    };
    const int boxEnd = answerBox.x + answerBox.w;
    for (const char letter : {'w', 'i'}) {
        SCOPED_TRACE(std::string(1, letter));
        SetUp();
        play("kotek\r", std::string(80, letter) + "\x1b");
        ASSERT_EQ(loop.turnMode, modeAnswering);
        const std::string typed = loop.typedText;
        EXPECT_GT(typed.size(), 5u);
        EXPECT_EQ(typed, std::string(typed.size(), letter)) << "letters are refused only at the end";
        EXPECT_LE(cursorEnd(typed), boxEnd);
        EXPECT_GT(cursorEnd(typed + letter), boxEnd) << "it stopped only where the box ends";
    }
}

TEST_F(Turn, AHeldLetterKeyTypesAgainAboutEveryFifthOfASecond) {
    const double t0 = scripted::clock();
    scripted::pressKey(ALLEGRO_KEY_A, t0 + 0.2, 1.0, 'a');
    scripted::typeChar(27, t0 + 2.0);
    play("");
    // At once, then after each 0.2 s wait for the release: 0.2, 0.4, 0.6,
    // 0.8 s; the release at 1.0 s ends the fifth wait.
    EXPECT_EQ(loop.typedText, "aaaaa");
    std::vector<double> at;
    for (const scripted::PlayedSound& s : scripted::sounds()) at.push_back(s.at);
    ASSERT_EQ(at.size(), 6u);
    for (size_t i = 2; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.2, 0.01) << i;
}

// --- the clocks ----------------------------------------------------------------

TEST_F(Turn, RunsOutAfter122TicksOfTheTurnClockWhileTheRoundClockGoesOn) {
    const long framesBefore = scripted::frameCount();
    const double took = play("");
    const long frames = scripted::frameCount() - framesBefore;
    EXPECT_EQ(loop.turnTicks, 122);
    // A tick is counted in the first frame past 0.16 s: a little more.
    EXPECT_GT(took, 122 * 0.16);
    EXPECT_LT(took, 122 * 0.1625);
    EXPECT_EQ(loop.roundSeconds, 30 + 19);
    // About 17,700 passes, nearly all of them unseen and alike: only those
    // that change the screen (a tick, the cursor's blink) are drawn and
    // flipped, or whole rounds could not be tested in seconds.
    EXPECT_LT(frames, 600) << "frames flipped in a turn that ran out of time";
}

// The turn clock as the screen's time bar shows it, at every flip.
struct ClockWatch {
    struct Sample {
        double at;
        TurnMode mode;
        int ticks;
    };
    explicit ClockWatch(const LoopState& loop) {
        scripted::onFlip([this, &loop](ALLEGRO_BITMAP*, long, double at) {
            samples.push_back({at, loop.turnMode, loop.turnTicks});
        });
    }
    ~ClockWatch() { scripted::onFlip(nullptr); }
    std::vector<Sample> in(TurnMode mode) const {
        std::vector<Sample> out;
        for (const Sample& s : samples)
            if (s.mode == mode) out.push_back(s);
        return out;
    }
    std::vector<Sample> samples;
};

TEST_F(Turn, TheClockStandsWhileTilesAreTakenAndIsWoundBackForTheAnswer) {
    ClockWatch watch(loop);
    // "kotek" and Enter at about 15.9 s: some 98 ticks.
    const double t0 = scripted::clock();
    scripted::typeText("kotek\r", t0 + 14.1);
    scripted::typeText("k", t0 + 30.0);
    scripted::typeChar(27, t0 + 31.0);
    playTurn(loop);
    const auto taking = watch.in(modeWordAccepted);
    const auto answering = watch.in(modeAnswering);
    ASSERT_FALSE(taking.empty());
    ASSERT_FALSE(answering.empty());
    const int atEnter = taking.front().ticks;
    EXPECT_GT(atEnter, 90);
    for (const auto& s : taking) EXPECT_EQ(s.ticks, atEnter) << "at " << s.at;
    // Wound back to 60, and the clock, stood still for seconds, counts one
    // tick at once.
    EXPECT_EQ(answering.front().ticks, 61);
    // It runs while the answer is empty, and stands once a letter is typed.
    int atLetter = 0;
    for (const auto& s : answering) {
        if (s.at < t0 + 30.0) atLetter = s.ticks;
        else EXPECT_EQ(s.ticks, atLetter) << "at " << s.at;
    }
    EXPECT_NEAR(atLetter, 61 + (t0 + 30.0 - answering.front().at) / 0.16, 2);
    EXPECT_EQ(loop.typedText, "k");
}

TEST_F(Turn, AnErasedAnswerLetsTheClockRunAgainAndASpaceAloneNeverStopsIt) {
    ClockWatch watch(loop);
    const double t0 = scripted::clock();
    scripted::typeText("kotek\r", t0 + 0.2);
    scripted::typeText("k", t0 + 9.0);
    scripted::typeText("\b", t0 + 40.0);
    scripted::typeText(" ", t0 + 41.0);
    playTurn(loop);
    // The answer mode began near 8 s with about ten ticks; "k" stopped the
    // clock at about 16 ticks for 31 s; from 40 s it ran to 122.
    const auto answering = watch.in(modeAnswering);
    ASSERT_FALSE(answering.empty());
    int atLetter = -1;
    for (const auto& s : answering)
        if (s.at < t0 + 9.0) atLetter = s.ticks;
    ASSERT_GT(atLetter, 0);
    const double end = scripted::clock() - t0;
    EXPECT_NEAR(end, 40.0 + (122 - atLetter) * 0.16, 0.3);
    EXPECT_EQ(loop.turnMode, modeTyping) << "time up";
    EXPECT_EQ(loop.typedText, "");
    EXPECT_EQ(game.missCount, 1);
}

// --- the tiles of an accepted word ---------------------------------------------

TEST_F(Turn, MarksTheTilesOneByOneThenTakesThemForAPointEach) {
    std::vector<std::pair<double, int>> scoreAtFlip;
    scripted::onFlip([&](ALLEGRO_BITMAP*, long, double at) { scoreAtFlip.push_back({at, game.players[1].score}); });
    const double t0 = scripted::clock();
    scripted::typeText("kotek\r", t0 + 0.2);
    scripted::typeChar(27, t0 + 12.0);
    playTurn(loop);
    scripted::onFlip(nullptr);

    std::vector<double> marks;
    double takeAt = 0, musicAt = 0;
    for (const scripted::PlayedSound& s : scripted::sounds()) {
        if (s.index == soundMark) marks.push_back(s.at);
        if (s.index == soundTake) takeAt = s.at;
        if (s.index == soundMusic) musicAt = s.at;
    }
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_NEAR(marks[0], t0 + 0.2 + 5 * 0.3, 0.01) << "the first mark in the frame of Enter";
    for (size_t i = 1; i < marks.size(); ++i) EXPECT_NEAR(marks[i] - marks[i - 1], 0.8, 0.002);
    EXPECT_NEAR(takeAt - marks.back(), 0.8, 0.002);
    // A pause of a second, then one tile a frame, 0.1 s apart.
    std::vector<double> pointAt;
    int last = 20;
    for (const auto& [at, score] : scoreAtFlip) {
        if (score != last) pointAt.push_back(at);
        EXPECT_LE(score - last, 1) << "one point a frame";
        last = score;
    }
    ASSERT_EQ(pointAt.size(), 5u);
    EXPECT_NEAR(pointAt[0] - takeAt, 1.0, 0.002);
    for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(pointAt[i] - pointAt[i - 1], 0.1, 0.002);
    // The frame of the last tile pauses 0.3 s and starts the answer's music.
    EXPECT_NEAR(pointAt[4] - pointAt[3], 0.1 + 0.3, 0.002);
    EXPECT_NEAR(musicAt, pointAt[4], 0.001);
    EXPECT_EQ(game.players[1].score, 25);

    // Each letter took its own tile: the five cells emptied hold k o t e k.
    std::vector<TileCode> taken;
    const std::vector<TileCode> dealt = codesOf(testBoard);
    for (int i = 0; i < boardCells; ++i) {
        if (game.boardLetters[i] == emptyCell) taken.push_back(dealt[i]);
        EXPECT_EQ(game.tileState[i], 0) << "cell " << i;
        EXPECT_EQ(game.unmarkedLetters[i] == emptyCell, game.boardLetters[i] == emptyCell) << "cell " << i;
    }
    std::vector<TileCode> word = codesOf("kotek");
    std::sort(taken.begin(), taken.end());
    std::sort(word.begin(), word.end());
    EXPECT_EQ(taken, word);
}

// While the tiles are marked and taken, letters, Backspace, Delete and Enter
// change nothing, so the word's tiles all go and its points are all paid.
TEST_F(Turn, KeysWhileTheTilesAreTakenChangeNothing) {
    const double t0 = scripted::clock();
    scripted::typeText("kotek\r", t0 + 0.2);
    scripted::typeText("ab\b\b\b\x7f\rż", t0 + 2.0, 0.25);
    scripted::typeText("nie\r", t0 + 9.0);
    playTurn(loop);
    EXPECT_EQ(loop.turnMode, modeAnswering);
    EXPECT_EQ(loop.typedText, "nie") << "the answer, not what was typed before it";
    EXPECT_EQ(game.players[1].score, 25);
    EXPECT_EQ(loop.submittedLength, 5);
    EXPECT_EQ(std::count(game.tileState, game.tileState + boardCells, 1), 0);
    EXPECT_EQ(std::count(game.boardLetters, game.boardLetters + boardCells, emptyCell), 5);
    EXPECT_EQ(std::count(game.unmarkedLetters, game.unmarkedLetters + boardCells, emptyCell), 5);
}

// --- the answer and its bonus --------------------------------------------------

struct Answer {
    const char* name;
    const char* keys;
    int roundSecondsBefore;
    bool right;
    int bonus;
};

void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

class TurnAnswer : public Turn, public ::testing::WithParamInterface<Answer> {};

TEST_P(TurnAnswer, ARightAnswerPaysTheBonusOfTheMinutePointByPoint) {
    const Answer& a = GetParam();
    loop.roundSeconds = a.roundSecondsBefore;
    const double t0 = scripted::clock();
    play("okno\r", a.keys);
    // Enter is the last key of the answer.
    const double enterAt = t0 + 9.0 + 0.3 * (codesOf(a.keys).size() - 1);
    int bonusClicks = 0;
    for (const scripted::PlayedSound& s : scripted::sounds())
        bonusClicks += s.index == soundClick && s.gain == 0.5f && s.speed == 0.5f;
    if (!a.right) {
        EXPECT_EQ(loop.turnMode, modeAnswering);
        EXPECT_EQ(game.currentPlayer, 2);
        EXPECT_EQ(game.players[1].score, 24);
        EXPECT_EQ(bonusClicks, 0);
        EXPECT_EQ(game.roundStatus[1], markInPlay);
        return;
    }
    EXPECT_EQ(loop.turnMode, modeAnswerGuessed);
    EXPECT_EQ(game.currentPlayer, 1) << "the same player keeps the turn";
    EXPECT_EQ(game.players[1].score, 20 + 4 + a.bonus);
    EXPECT_EQ(std::vector<int>({game.players[0].score, game.players[2].score}), std::vector<int>({10, 30}));
    EXPECT_EQ(bonusClicks, a.bonus);
    EXPECT_EQ(game.roundStatus[1], markAnswered);
    EXPECT_EQ(game.answerBonus, 0);
    EXPECT_EQ(game.missCount, 0);
    // A cell emptied with each of the first 35 points; with no bonus the
    // board keeps its tiles but for the word's.
    const int emptied = static_cast<int>(std::count(game.boardLetters, game.boardLetters + boardCells, emptyCell));
    EXPECT_EQ(emptied, a.bonus >= boardCells ? boardCells : 4);
    // 0.04 s a step for the first 35, 0.02 s after, and a second at the end.
    double rests = 1.0;
    for (int i = 0; i < a.bonus; ++i) rests += (i < 35 ? 0.04 : 0.02) + 0.0001;
    EXPECT_NEAR(scripted::clock() - enterAt, rests, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, TurnAnswer,
    ::testing::Values(
        // The second space in a row and the last space are dropped.
        Answer{"first_form_spaces_tidied", "konik  morski \r", 5, true, 150},
        Answer{"second_form_second_minute", "konik\r", 70, true, 100},
        Answer{"third_minute", "konik\r", 130, true, 50},
        Answer{"after_three_minutes_no_bonus", "konik\r", 190, true, 0},
        Answer{"wrong", "konika\r", 5, false, 0},
        Answer{"capital_is_a_small_letter", "Konik\r", 5, true, 150},
        Answer{"empty", " \r", 5, false, 0}),
    [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

// --- the board nearly empty, the log -------------------------------------------

TEST_F(Turn, WithThreeLettersOrFewerLeftTheTurnEndsInItsFirstFrameAndTheRoundCloses) {
    for (int left : {3, 4}) {
        SCOPED_TRACE(std::to_string(left) + " letters left");
        SetUp();
        for (int i = left; i < boardCells; ++i) game.boardLetters[i] = emptyCell;
        const double took = play("\x1b");
        if (left == 3) {
            EXPECT_EQ(game.missCount, 4);
            EXPECT_EQ(scripted::frameCount(), 0) << "the first frame is not flipped";
            EXPECT_LT(took, 0.01);
        } else {
            EXPECT_EQ(game.missCount, 1);
            EXPECT_GT(scripted::frameCount(), 0);
        }
        EXPECT_EQ(loop.turnMode, modeTyping);
        EXPECT_EQ(game.currentPlayer, 1);
    }
}

TEST_F(Turn, LogsEachUnknownWordAsTypedInUtf8EveryTimeItIsSubmitted) {
    writeFile(newWordsPath, "earlier\n");
    play("koty\r");
    play("żółtko\r");
    play("koty\r");
    play("kot\r\x1b");  // three bytes: not judged, not logged
    EXPECT_EQ(readFile(newWordsPath), "earlier\nkoty\n\xC5\xBC\xC3\xB3\xC5\x82tko\nkoty\n");
}

// On the usual Polish layout a player types ż as AltGr+z: the key is Z, the
// character ż. (The X servers here keep their own layout, so the real game
// cannot be shown this under X; the smoke test does where the server lets it.)
TEST_F(Turn, PolishLettersTypedWithAltGrCountAsTheLetterTheyGive) {
    const double t0 = scripted::clock();
    const struct {
        int key;
        int character;
    } altGr[] = {{ALLEGRO_KEY_Z, 0x17C}, {ALLEGRO_KEY_O, 0xF3}, {ALLEGRO_KEY_L, 0x142}};
    double at = t0 + 0.2;
    for (const auto& k : altGr) {
        scripted::pressKey(k.key, at, 0.05, k.character);
        at += 0.3;
    }
    playTypedAfter(at, "tko\r");
    EXPECT_EQ(readFile(newWordsPath), "\xC5\xBC\xC3\xB3\xC5\x82tko\n");
    EXPECT_EQ(loop.submittedLength, 6);
}

TEST_F(Turn, AnUnwritableLogIsNamedOnceAndThePlayGoesOn) {
    mkdir(newWordsPath, 0755);  // a folder in the way: the file cannot be opened
    ::testing::internal::CaptureStderr();
    play("koty\r");
    play("żółtko\r");
    play("koty\r");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    rmdir(newWordsPath);
    EXPECT_EQ(loop.turnMode, modeTyping);
    EXPECT_EQ(game.missCount, 4) << "three more misses";
    size_t count = 0;
    for (size_t at = errors.find(newWordsPath); at != std::string::npos; at = errors.find(newWordsPath, at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << errors;
}

}  // namespace

namespace {

// Texts from the catalogue are drawn as they stand: a "%" stays a "%".
TEST_F(Turn, TheAnswerShownWhileTheBonusIsCountedKeepsItsPercentSigns) {
    game.pictureFields[3] = "100% %d %s";
    int payoutFrames = 0;
    bool checked = false;
    scripted::onFlip([&](ALLEGRO_BITMAP*, long, double) {
        if (loop.turnMode != modeAnswerGuessed) return;
        // The first step of the count is drawn blind; the second is looked at.
        if (++payoutFrames == 1) {
            scripted::drawBlindUntil(0);
            return;
        }
        if (payoutFrames == 2) {
            checked = true;
            EXPECT_TRUE(looksLikePainting({244, 20, 572, 45}, [] {
                al_draw_text(media.fontBold28, al_map_rgb(22, 22, 22), 530, 32, ALLEGRO_ALIGN_CENTRE,
                             "100% %d %s");
            }));
            // The figure under the bank counts down in place: 148 after two
            // points, and nothing of the 150 the clock drew beneath it.
            EXPECT_TRUE(looksLikePainting({150, 240, 70, 30}, [] {
                al_draw_text(media.fontBold20, al_map_rgb(20, 200, 80), 215, 245, ALLEGRO_ALIGN_RIGHT, "148");
            }));
            scripted::drawBlindUntil(1e9);
        }
    });
    play("kotek\r", "konik\r");
    scripted::onFlip(nullptr);
    EXPECT_TRUE(checked);
    EXPECT_EQ(payoutFrames, 150);
}

}  // namespace
