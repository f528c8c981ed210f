// Turns played on the scripted platform: the outcome values each way a turn
// ends leaves for the loop, the scores and the sounds; typing; the clocks;
// the taking of an accepted word's tiles; the answer and its bonus; the log
// of words the base did not know.
#include "core/gameState.h"
#include "core/loopState.h"
#include "platform/scripted.h"
#include "support/fixture.h"
#include "support/gameRun.h"
#include "support/screenProbe.h"
#include "turn/turn.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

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

std::vector<TileCode> codesOf(const std::string& utf8) {
    std::vector<TileCode> out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const TileCode polish = polishLetterAt(utf8, i);
        out.push_back(polish >= 0 ? polish : utf8[i] - 'a');
        if (polish >= 0) ++i;
    }
    return out;
}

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
        game.currentPlayer = 1;
        game.missCount = 1;
        game.scores[0] = 10;
        game.scores[1] = 20;
        game.scores[2] = 30;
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

    static void dealBoard(const std::string& letters) {
        const std::vector<TileCode> codes = codesOf(letters);
        for (int i = 0; i < boardCells; ++i) {
            game.boardLetters[i] = i < static_cast<int>(codes.size()) ? codes[i] : emptyCell;
            game.cellValues[i] = game.boardLetters[i];
            game.tileState[i] = 0;
        }
    }

    // Plays one turn from now, with `keys` typed from 0.2 s on (0.3 s
    // apart) and `answer` typed from 9 s on, when the answer mode of an
    // accepted word has begun. Returns the virtual seconds the turn took.
    double play(const std::string& keys, const std::string& answer = "") {
        const double t0 = scripted::clock();
        scripted::typeText(keys, t0 + 0.2);
        if (!answer.empty()) scripted::typeText(answer, t0 + 9.0);
        playTurn(loop.typedCount, loop.submittedLength, loop.turnMode, loop.missingLetter, loop.turnTicks,
                 loop.missingPos, loop.roundSeconds, loop.typedText);
        return scripted::clock() - t0;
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
    EXPECT_EQ(std::vector<int>(game.scores, game.scores + 3), std::vector<int>(o.scores, o.scores + 3));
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
