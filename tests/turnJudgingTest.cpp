// The turn's rules without a screen: characters, the word's byte limit,
// the lookup, the board test, the tile a letter marks, the answer, and which
// verdicts a turn's outcome shows.
#include "core/gameState.h"
#include "core/loopState.h"
#include "turn/judging.h"
#include "turn/verdicts.h"
#include "support/gameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct KeyCase {
    int unichar;
    KeyAction action;
    TileCode code;
};

class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, EachCharacterHasOneEffect) {
    const KeyCase& k = GetParam();
    const TypedKey key = readKey(k.unichar);
    EXPECT_EQ(key.action, k.action) << "character " << k.unichar;
    EXPECT_EQ(key.code, k.code) << "character " << k.unichar;
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Keys,
    ::testing::Values(KeyCase{'a', KeyAction::letter, 0}, KeyCase{'z', KeyAction::letter, 25},
                      KeyCase{'Q', KeyAction::letter, 16},  // capitals are small letters
                      KeyCase{261, KeyAction::letter, 26}, KeyCase{260, KeyAction::letter, 26},  // ą Ą
                      KeyCase{243, KeyAction::letter, 31}, KeyCase{211, KeyAction::letter, 31},  // ó Ó
                      KeyCase{380, KeyAction::letter, 34}, KeyCase{379, KeyAction::letter, 34},  // ż Ż
                      KeyCase{378, KeyAction::letter, 33},                                      // ź
                      KeyCase{' ', KeyAction::space, -1}, KeyCase{8, KeyAction::erase, -1},
                      KeyCase{127, KeyAction::erase, -1}, KeyCase{13, KeyAction::enter, -1},
                      KeyCase{0, KeyAction::nothing, -1}, KeyCase{'7', KeyAction::nothing, -1},
                      KeyCase{'.', KeyAction::nothing, -1}, KeyCase{233, KeyAction::nothing, -1},  // é
                      KeyCase{27, KeyAction::nothing, -1}, KeyCase{9, KeyAction::nothing, -1},
                      KeyCase{'%', KeyAction::nothing, -1}));

// The limit is counted in bytes of the UTF-8 word before the new letter is added. Twelve plain
// bytes plus one more makes 13, which fits, and thirteen plus one makes 14, which does not. Code
// 34 (ż) counts as two bytes, so 12 + 2 = 14 fails while 11 + 2 = 13 fits.
TEST(WordLimit, ThirteenBytesWithPolishLettersTakingTwo) {
    const std::string twelve(12, 'a');
    EXPECT_TRUE(letterFits("", 0));
    EXPECT_TRUE(letterFits(twelve, 0)) << "the 13th plain letter";
    EXPECT_FALSE(letterFits(twelve + "a", 0)) << "a 14th";
    EXPECT_FALSE(letterFits(twelve, 34)) << "ż after 12 bytes would make 14";
    EXPECT_TRUE(letterFits(std::string(11, 'a'), 34));
    EXPECT_FALSE(letterFits("żółwżółwżó", 0)) << "ten letters, but 17 bytes already";
}

// findWord takes the array, a count of slots and the word, and returns the slot index or -1. The
// count bounds the search, so with 5 the slot at index 5 is never reached. Matching is exact bytes
// and exact length, so there is no case or accent folding and a prefix does not match.
TEST(WordLookup, SameLengthAndSameBytesWithinTheCountedSlots) {
    const std::string base[] = {"", "kot", "kotek", "żółw", "łódka", "pies"};
    EXPECT_EQ(findWord(base, 6, "kotek"), 2);
    EXPECT_EQ(findWord(base, 6, "żółw"), 3);
    EXPECT_EQ(findWord(base, 6, "zolw"), -1) << "no folding of accents";
    EXPECT_EQ(findWord(base, 6, "Kotek"), -1) << "no folding of case";
    EXPECT_EQ(findWord(base, 6, "kote"), -1) << "a prefix is not the word";
    EXPECT_EQ(findWord(base, 6, "koteki"), -1);
    EXPECT_EQ(findWord(base, 5, "pies"), -1) << "slot wordCount is not searched";
    EXPECT_EQ(findWord(base, 0, "kotek"), -1) << "an empty base finds nothing";
}

// Lets the table cases below be written as UTF-8 strings and turned into tile code vectors.
std::vector<TileCode> codes(const std::string& utf8) { return tileCodes(utf8); }

struct BoardCase {
    const char* name;
    const char* board;  // cells 0.., the rest empty
    const char* word;
    // How many of the word's letters found a tile on the board.
    int matched;
    const char* missing;  // the first missing letter, "" for none
    // Position in the word of the first missing letter, 99 where none is missing.
    int missingPos;
    std::vector<int> struckOut;  // cells the test used
};

class Board : public ::testing::TestWithParam<BoardCase> {};

TEST_P(Board, EachLetterTakesItsOwnTileAndTheFirstMissIsReported) {
    const BoardCase& b = GetParam();
    const std::vector<TileCode> dealt = codes(b.board);
    const std::vector<TileCode> word = codes(b.word);
    // Cells past the dealt ones are set to emptyCell, so testBoard sees only the dealt tiles.
    TileCode board[boardCells];
    std::fill(board, board + boardCells, emptyCell);
    std::copy(dealt.begin(), dealt.end(), board);
    // testBoard writes into board: each matched letter's tile becomes emptyCell, which the loop
    // below checks.
    const BoardTest test = testBoard(board, word.data(), static_cast<int>(word.size()));
    // The missing letter is reported as tile code plus one, so 0 can mean none. For example, "m"
    // is code 12 and is reported as 13.
    const int missingLetter = *b.missing ? codes(b.missing)[0] + 1 : 0;
    EXPECT_EQ(test.matched, b.matched);
    EXPECT_EQ(test.missingLetter, missingLetter);
    EXPECT_EQ(test.missingPos, b.missingPos);
    // accepted(length) is expected true exactly when no letter is missing.
    EXPECT_EQ(test.accepted(static_cast<int>(word.size())), missingLetter == 0);
    // Only dealt cells are checked: a cell listed as used must now be empty, and any other cell
    // must keep its tile.
    for (int cell = 0; cell < static_cast<int>(dealt.size()); ++cell) {
        const bool struck = std::count(b.struckOut.begin(), b.struckOut.end(), cell) > 0;
        EXPECT_EQ(board[cell], struck ? emptyCell : dealt[cell]) << "cell " << cell;
    }
}

// In first_tile_first, board "okot" and word "to" give t cell 3 and o the lower of its cells, 0.
// In mama_one_m, board "maak": m takes 0, a takes 1, the second m is missing at position 2, and
// the last a still takes 2.
INSTANTIATE_TEST_SUITE_P(
    Words, Board,
    ::testing::Values(BoardCase{"all_on_the_board", "koto", "kot", 3, "", 99, {0, 1, 2}},
                      BoardCase{"first_tile_first", "okot", "to", 2, "", 99, {3, 0}},
                      // mama needs two m: with one, the second m is missing.
                      BoardCase{"mama_one_m", "maak", "mama", 3, "m", 2, {0, 1, 2}},
                      BoardCase{"mama_two_m", "mama", "mama", 4, "", 99, {0, 1, 2, 3}},
                      // Two missing: the first is reported, the rest still match.
                      BoardCase{"two_missing", "ak", "tauk", 2, "t", 0, {0, 1}},
                      BoardCase{"polish_letters", "ukż", "żuk", 3, "", 99, {2, 0, 1}},
                      BoardCase{"polish_missing", "zuk", "żuk", 2, "ż", 0, {1, 2}},
                      BoardCase{"missing_last", "żu", "żuk", 2, "k", 2, {0, 1}},
                      BoardCase{"empty_board", "", "a", 0, "a", 0, {}}),
    [](const ::testing::TestParamInfo<BoardCase>& info) { return std::string(info.param.name); });

// cellToMark picks among the cells holding the letter, in ascending cell order, by the draw modulo
// their count. Here m sits in cells 3, 17 and 30: draw 3 gives 3 mod 3 = 0, so cell 3, and
// 2147483647 mod 3 = 1, so cell 17. A letter held by one cell takes it for any draw.
TEST(Marking, ALetterMarksTheDrawnOneOfItsCellsInCellOrder) {
    int values[boardCells];
    std::fill(values, values + boardCells, emptyCell);
    const TileCode m = 12, a = 0, k = 10;
    values[3] = m;
    values[17] = m;
    values[30] = m;
    values[5] = a;
    EXPECT_EQ(cellToMark(values, m, 0), 3);
    EXPECT_EQ(cellToMark(values, m, 1), 17);
    EXPECT_EQ(cellToMark(values, m, 2), 30);
    EXPECT_EQ(cellToMark(values, m, 3), 3) << "the draw wraps";
    EXPECT_EQ(cellToMark(values, m, 2147483647), 17) << "RAND_MAX-sized draws";
    EXPECT_EQ(cellToMark(values, a, 12345), 5);
    EXPECT_EQ(cellToMark(values, k, 0), -1) << "no cell holds the letter";
}

// The answer as the box holds it after each character, then as submitted.
std::string typeAnswer(const std::string& keys) {
    // tidyAnswer runs after each character, as the input box does, so the collapsing of spaces is
    // tested as it happens while typing, before submittedAnswer runs once.
    std::string answer;
    for (char c : keys) {
        answer += c;
        tidyAnswer(answer);
    }
    return submittedAnswer(answer);
}

// Expected here: a leading space is removed at once, a run of spaces collapses to one as it is
// typed, and a single trailing space is dropped on submission.
TEST(Answer, SpacesAreTidiedAsTypedAndOneTrailingSpaceDropped) {
    EXPECT_EQ(typeAnswer("czajnik"), "czajnik");
    EXPECT_EQ(typeAnswer("czajnik "), "czajnik");
    EXPECT_EQ(typeAnswer(" czajnik"), "czajnik") << "a first space is dropped at once";
    EXPECT_EQ(typeAnswer("   "), "");
    EXPECT_EQ(typeAnswer("konik  morski "), "konik morski");
    EXPECT_EQ(typeAnswer("konik    morski  "), "konik morski");
    // Only what the frames tidy goes: one trailing space on submission.
    EXPECT_EQ(submittedAnswer("most  "), "most ");
    // An empty answer stays empty on submission.
    EXPECT_EQ(submittedAnswer(""), "");
}

// answerIsRight(typed, first form, second form) is true when the typed text equals either form
// byte for byte. So "lódź", with only one Polish letter written plain, matches neither.
TEST(Answer, RightOnlyInEitherAcceptedFormByteForByte) {
    EXPECT_TRUE(answerIsRight("konik morski", "konik morski", "konik"));
    EXPECT_TRUE(answerIsRight("konik", "konik morski", "konik"));
    EXPECT_TRUE(answerIsRight("łódź", "lodz", "łódź"));
    EXPECT_FALSE(answerIsRight("lódź", "lodz", "łódź"));
    EXPECT_FALSE(answerIsRight("konik morsk", "konik morski", "konik"));
    EXPECT_FALSE(answerIsRight("", "czajnik", "czajnik"));
    // A record with an empty form must not pay for an empty answer.
    EXPECT_FALSE(answerIsRight("", "czajnik", ""));
}

// A record's further answers count as written and with every Polish letter
// written plain, never half of them, and never for an empty answer.
struct FurtherAnswerCase {
    // The text as the player typed it.
    const char* typed;
    // Whether answerIsRight should accept it.
    bool right;
};

// Lets gtest print the typed text in failure messages instead of the struct's raw bytes.
void PrintTo(const FurtherAnswerCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class AnswerWithFurtherForms : public ::testing::TestWithParam<FurtherAnswerCase> {};

TEST_P(AnswerWithFurtherForms, CountAsWrittenOrWithoutPolishLetters) {
    const FurtherAnswerCase& c = GetParam();
    // The further forms include an empty one, so the "" case checks that an empty entry in the
    // list does not make an empty answer right.
    const std::vector<std::string> extra = {"parasolka", "żółta łódź", ""};
    EXPECT_EQ(answerIsRight(c.typed, "parasol", "parasol", extra), c.right) << c.typed;
}

// "zolta lodz" has every Polish letter written plain and counts, while "zółta łodź" has only some
// of them plain and does not. Partial text ("żółta", "parasolk") is refused.
INSTANTIATE_TEST_SUITE_P(Cases, AnswerWithFurtherForms,
                         ::testing::Values(FurtherAnswerCase{"parasol", true},
                                           FurtherAnswerCase{"parasolka", true},
                                           FurtherAnswerCase{"żółta łódź", true},
                                           FurtherAnswerCase{"zolta lodz", true},
                                           FurtherAnswerCase{"zółta łodź", false},
                                           FurtherAnswerCase{"żółta", false},
                                           FurtherAnswerCase{"parasolk", false},
                                           FurtherAnswerCase{"", false}));

// bonusStepRest gives 0.04 for steps 0 through 34 and 0.02 from step 35. Step 149 is the highest
// step checked.
TEST(Answer, TheFirstThirtyFiveBonusStepsAreSlower) {
    EXPECT_DOUBLE_EQ(bonusStepRest(0), 0.04);
    EXPECT_DOUBLE_EQ(bonusStepRest(34), 0.04);
    EXPECT_DOUBLE_EQ(bonusStepRest(35), 0.02);
    EXPECT_DOUBLE_EQ(bonusStepRest(149), 0.02);
}

// The outcome a turn left, and what every pass then shows.
struct VerdictCase {
    const char* name;
    // These ints fill LoopState and game.missCount. turnMode is cast to TurnMode, and the cases
    // use the values 0 to 3.
    int typedCount, turnMode, turnTicks, missingLetter, missCount, roundActive;
    const char* typedText;
    Verdicts shown;
};

class VerdictChoice : public ::testing::TestWithParam<VerdictCase> {
protected:
    // game is shared global state, so it is reset for every case to keep missCount and the answers
    // from leaking between cases. Picture fields 4 and 5 and the extra answer are the forms that
    // the answer cases are judged against.
    void SetUp() override {
        resetGameState();
        game.pictureFields[4] = "czajnik";
        game.pictureFields[5] = "czajniczek";
        game.extraAnswers = {"imbryk"};
    }
};

// From the table: wordNotFound shows at 40 and 89 ticks but not at 90. A fourth miss (missCount 4)
// shows closeRound instead of wordNotFound. 122 ticks shows timeUp. Mode 2 shows answerVerdict
// even for empty text. Mode 3 with the round inactive shows nothing, whichever form was guessed.
// missCount 4 with an active round and zero ticks still shows closeRound.
TEST_P(VerdictChoice, FollowsTheOutcomeValues) {
    const VerdictCase& v = GetParam();
    LoopState loop;
    loop.typedCount = v.typedCount;
    loop.turnMode = static_cast<TurnMode>(v.turnMode);
    loop.turnTicks = v.turnTicks;
    loop.missingLetter = v.missingLetter;
    loop.roundActive = v.roundActive;
    loop.typedText = v.typedText;
    // missCount is read from game, not from the loop.
    game.missCount = v.missCount;
    // chooseVerdicts reads both the loop set here and the game state prepared in SetUp.
    const Verdicts got = chooseVerdicts(loop);
    EXPECT_EQ(got.typedWord, v.shown.typedWord);
    EXPECT_EQ(got.wordNotFound, v.shown.wordNotFound);
    EXPECT_EQ(got.missingLetter, v.shown.missingLetter);
    EXPECT_EQ(got.timeUp, v.shown.timeUp);
    EXPECT_EQ(got.closeRound, v.shown.closeRound);
    EXPECT_EQ(got.answerVerdict, v.shown.answerVerdict);
}

//                                word   notFound missing timeUp close answer
INSTANTIATE_TEST_SUITE_P(
    Outcomes, VerdictChoice,
    ::testing::Values(
        VerdictCase{"before_any_turn", 0, 0, 0, 0, 0, 0, "", {false, false, false, false, false, false}},
        VerdictCase{"not_in_base", 5, 0, 40, 0, 1, 1, "kotek", {true, true, false, false, false, false}},
        VerdictCase{"not_in_base_late", 5, 0, 90, 0, 1, 1, "kotek", {true, false, false, false, false, false}},
        VerdictCase{"not_in_base_89", 5, 0, 89, 0, 1, 1, "kotek", {true, true, false, false, false, false}},
        VerdictCase{"not_in_base_fourth", 5, 0, 40, 0, 4, 1, "kotek", {true, false, false, false, true, false}},
        VerdictCase{"letter_missing", 4, 1, 30, 13, 2, 1, "mama", {true, false, true, false, false, false}},
        VerdictCase{"time_up", 3, 0, 122, 0, 1, 1, "", {true, false, false, true, false, false}},
        VerdictCase{"time_up_fourth", 0, 0, 122, 0, 4, 1, "", {false, false, false, true, true, false}},
        VerdictCase{"wrong_answer", 0, 2, 60, 0, 0, 1, "czajnk", {false, false, false, false, false, true}},
        VerdictCase{"empty_answer", 0, 2, 60, 0, 0, 1, "", {false, false, false, false, false, true}},
        VerdictCase{"answer_guessed", 0, 3, 60, 0, 0, 0, "czajniczek", {false, false, false, false, false, false}},
        VerdictCase{"further_answer_guessed", 0, 3, 60, 0, 0, 0, "imbryk", {false, false, false, false, false, false}},
        VerdictCase{"round_closed", 0, 0, 30, 0, 4, 0, "", {false, false, false, false, false, false}},
        VerdictCase{"board_nearly_empty", 0, 0, 0, 0, 4, 1, "", {false, false, false, false, true, false}}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

}  // namespace
