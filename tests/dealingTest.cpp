// Dealing: the seven words, the letters on the board, the pictures of a
// game and the choice of the finalist. Every random choice goes through
// rand, so each property is checked over a run of fixed srand values.
#include "rounds/rounds.h"
#include "core/gameState.h"
#include "core/geometry.h"
#include "core/media.h"
#include "data/catalogue.h"
#include "shell/mediaLifecycle.h"
#include "support/fixture.h"
#include "data/wordBase.h"
#include "support/gameRun.h"
#include "support/isolation.h"
#include "support/screenProbe.h"

#include <gtest/gtest.h>

#include <allegro5/allegro_font.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int runs = 100;

std::vector<int> codesOf(const std::string& oneByte) {
    std::vector<int> codes;
    for (char b : oneByte) codes.push_back(tileCodeOfOneByte(b));
    return codes;
}

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<int> cells(const int* board, int from, int count) {
    return std::vector<int>(board + from, board + from + count);
}

// A word base held directly in the game state, as reading the file gives
// it: slot 0 empty, the words from slot 1 on, and one more (empty) slot
// after the closing separator, so that every word can be drawn.
void useWordBase(const std::vector<std::string>& words) {
    for (std::string& slot : game.wordBase) slot.clear();
    for (size_t i = 0; i < words.size(); ++i) game.wordBase[i + 1] = words[i];
    game.wordCount = static_cast<int>(words.size()) + 1;
}

// --- the one-byte form on the board ---------------------------------------

struct CodesCase {
    const char* oneByte;
    std::vector<int> codes;
};

void PrintTo(const CodesCase& c, std::ostream* os) { *os << '"' << c.oneByte << '"'; }

class OneByteCodes : public ::testing::TestWithParam<CodesCase> {};

TEST_P(OneByteCodes, GiveTheLettersTileCodes) {
    EXPECT_EQ(codesOf(GetParam().oneByte), GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneByteCodes,
    ::testing::Values(CodesCase{"DFIko", {29, 31, 34, 10, 14}},  // łóżko
                      CodesCase{"IFDw", {34, 31, 29, 22}},        // żółw
                      CodesCase{"az", {0, 25}},
                      CodesCase{"ABCDEFGHI", {26, 27, 28, 29, 30, 31, 32, 33, 34}},
                      // The grave accent leaves its cell as it was.
                      CodesCase{"a`b", {0, -1, 1}}));

// --- the seven words ------------------------------------------------------

struct WordCase {
    const char* name;
    const char* word;
    const char* form;  // nullptr: the word never qualifies
    // The other word of the base, always taken, and its one-byte form.
    const char* partner = "kotek";
    const char* partnerForm = "kotek";
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class FinalWordDraws : public ::testing::TestWithParam<WordCase> {};

// The word under test shares the base with a five-letter partner, so that
// seven words can always be found; over many draws it is taken exactly when
// it has five letters, and then with its one-byte form.
TEST_P(FinalWordDraws, TakeAWordExactlyWhenItHasFiveLetters) {
    const WordCase& c = GetParam();
    resetGameState();
    useWordBase({c.word, c.partner});
    int taken = 0;
    for (int draw = 1; draw <= runs; ++draw) {
        std::srand(draw);
        chooseFinalWords();
        ASSERT_EQ(game.finalLetters.size(), 35u);
        for (int k = 0; k < 7; ++k) {
            const std::string& word = game.finalWords[k];
            const std::string letters = game.finalLetters.substr(5 * k, 5);
            if (word == c.word) {
                ++taken;
                ASSERT_NE(c.form, nullptr) << "took " << c.name;
                EXPECT_EQ(letters, c.form);
            } else {
                ASSERT_EQ(word, c.partner) << "word " << k;
                EXPECT_EQ(letters, c.partnerForm);
            }
        }
    }
    if (c.form) {
        EXPECT_GT(taken, 0) << c.name << " was never taken";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinalWordDraws,
    ::testing::Values(WordCase{"domek", "domek", "domek"},
                      WordCase{"lodka", "łódka", "DFdka"},
                      WordCase{"lozko", "łóżko", "DFIko"},
                      WordCase{"five Polish letters", "ąćęłń", "ABCDE"},
                      WordCase{"zolw four letters", "żółw", nullptr},
                      WordCase{"zrebie six letters", "źrebię", nullptr},
                      WordCase{"six plain letters", "kotlet", nullptr},
                      // Ć and Ł begin no small Polish letter.
                      WordCase{"capital C acute", "ab\xc4\x86" "de", nullptr},
                      WordCase{"capital L stroke", "\xc5\x81" "odka", nullptr},
                      WordCase{"lone lead byte at the end", "kotk\xc5", nullptr},
                      WordCase{"empty", "", nullptr},
                      // A stray byte must not stand in for the Polish letter
                      // last read while choosing the same seven: after the ó
                      // of łódka, "abĆde" would read as "abFde", five letters.
                      WordCase{"capital C acute after lodka", "ab\xc4\x86" "de", nullptr,
                               "łódka", "DFdka"},
                      WordCase{"capital L stroke after lodka", "\xc5\x81" "odka", nullptr,
                               "łódka", "DFdka"},
                      WordCase{"lone lead byte after lodka", "kotk\xc5", nullptr, "łódka",
                               "DFdka"}));

TEST(FinalWords, ABaseWhoseOnlyFiveLetterWordIsKotekGivesSevenKotek) {
    resetGameState();
    useWordBase({"pies", "żółw", "kotek", "źrebię", "kanapa"});
    for (int draw : {1, 2, 3, 77}) {
        std::srand(draw);
        chooseFinalWords();
        for (int k = 0; k < 7; ++k) EXPECT_EQ(game.finalWords[k], "kotek") << "word " << k;
        std::string seven;
        for (int k = 0; k < 7; ++k) seven += "kotek";
        EXPECT_EQ(game.finalLetters, seven);
    }
}

// The words of a review list: one a line, "#" starts a comment.
std::set<std::string> reviewList(const std::string& path) {
    std::set<std::string> words;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        line.erase(line.find_last_not_of(" \t") + 1);
        if (!line.empty()) words.insert(line);
    }
    return words;
}

// Every five-letter word is dealt onto the board and into the final, so the
// shipped base may hold only the ones read and kept for a family board; the
// game's own reading and dealing rules decide what is dealt.
TEST(ShippedWordBase, DealsOnlyTheReviewedBoardWords) {
    const std::set<std::string> board =
        reviewList(std::string(ODSLONA_SOURCE_DIR) + "/tools/words/plansza.txt");
    ASSERT_GT(board.size(), 700u);
    PrivatePlayFolder play(ODSLONA_SOURCE_DIR);
    resetGameState();
    EXPECT_TRUE(loadWordBase("media/bazaH.txt").empty());
    ASSERT_LE(game.wordCount - 1, maxBaseWords);
    int dealt = 0;
    for (int slot = 1; slot < game.wordCount; ++slot) {
        if (!isFiveLetterWord(game.wordBase[slot])) continue;
        ++dealt;
        EXPECT_TRUE(board.count(game.wordBase[slot])) << game.wordBase[slot];
    }
    EXPECT_GT(dealt, 700);
    for (const char* unfit : {"wódka", "piwko", "pijak", "biust", "halka", "saldo", "getto"}) {
        for (int slot = 1; slot < game.wordCount; ++slot)
            EXPECT_NE(game.wordBase[slot], unfit);
        EXPECT_FALSE(board.count(unfit)) << unfit;
    }
    std::srand(18);
    for (int round = 0; round < 200; ++round) {
        chooseFinalWords();
        for (const std::string& word : game.finalWords) EXPECT_TRUE(board.count(word)) << word;
    }
}

TEST(FinalWords, DrawsOnlySlotsBelowTheWordCount) {
    resetGameState();
    game.wordBase[1] = "kotek";
    game.wordBase[2] = "domek";
    std::set<std::string> seen;
    for (int count : {2, 3}) {
        game.wordCount = count;
        seen.clear();
        for (int draw = 1; draw <= runs; ++draw) {
            std::srand(draw);
            chooseFinalWords();
            seen.insert(game.finalWords, game.finalWords + 7);
        }
        if (count == 2) {
            EXPECT_EQ(seen, (std::set<std::string>{"kotek"})) << "slot 2 lies past the count";
        } else {
            EXPECT_EQ(seen, (std::set<std::string>{"kotek", "domek"}));
        }
    }
}

// --- rounds dealt with the fixture's catalogue and pictures ----------------

class Dealing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { session_ = std::make_unique<MediaSession>(); }
    static void TearDownTestSuite() { session_.reset(); }
    void SetUp() override { freshStateKeepingMedia(); }

    // Deals the round that follows `rounds` rounds, as startRound would.
    static void dealAfter(int rounds, GamePhase phase) {
        game.roundNumber = rounds;
        game.gamePhase = phase;
        setupRound();
    }

    static std::unique_ptr<MediaSession> session_;
};

std::unique_ptr<MediaSession> Dealing::session_;

Rgb pictureCentre() {
    ALLEGRO_BITMAP* picture = media.pictureBitmap;
    return pixel(picture, al_get_bitmap_width(picture) / 2, al_get_bitmap_height(picture) / 2);
}

TEST_F(Dealing, ANormalRoundScattersTheSevenWordsButNeverMovesTheLastCell) {
    std::vector<bool> moved(boardCells, false);
    for (int draw = 1; draw <= runs; ++draw) {
        SCOPED_TRACE("srand " + std::to_string(draw));
        std::srand(draw);
        dealAfter(0, phaseNormal);
        const std::vector<int> inOrder = codesOf(game.finalLetters);
        ASSERT_EQ(inOrder.size(), 35u);
        const std::vector<int> board = cells(game.boardLetters, 0, boardCells);
        for (int code : board) ASSERT_TRUE(code >= 0 && code <= 34) << code;
        EXPECT_EQ(sorted(board), sorted(inOrder)) << "the board holds the words' letters";
        EXPECT_EQ(board[34], inOrder[34]) << "the last letter of the seventh word";
        EXPECT_EQ(cells(game.unmarkedLetters, 0, boardCells), board);
        for (int i = 0; i < boardCells; ++i) moved[i] = moved[i] || board[i] != inOrder[i];
    }
    for (int i = 0; i < 34; ++i) EXPECT_TRUE(moved[i]) << "cell " << i << " never shuffled";
}

TEST_F(Dealing, LozkoDealsItsFiveCodesSevenTimes) {
    useWordBase({"łóżko"});
    std::vector<int> expected;
    for (int k = 0; k < 7; ++k) expected.insert(expected.end(), {29, 31, 34, 10, 14});
    std::set<int> firstCell;
    for (int draw = 1; draw <= 30; ++draw) {
        std::srand(draw);
        dealAfter(0, phaseNormal);
        EXPECT_EQ(game.finalLetters.substr(0, 5), "DFIko");
        EXPECT_EQ(sorted(cells(game.boardLetters, 0, boardCells)), sorted(expected));
        EXPECT_EQ(game.boardLetters[34], 14) << "the o of the seventh łóżko";
        firstCell.insert(game.boardLetters[0]);
    }
    EXPECT_EQ(firstCell, (std::set<int>{29, 31, 34, 10, 14})) << "any letter may land in cell 0";
}

TEST_F(Dealing, AGameNeverShowsAPictureTwiceAndLoadsTheOneChosen) {
    for (int draw = 1; draw <= 20; ++draw) {
        SCOPED_TRACE("srand " + std::to_string(draw));
        std::srand(draw);
        std::set<int> shown;
        for (int r = 0; r <= 12; ++r) {
            dealAfter(r, r == 12 ? phaseFinal : phaseNormal);
            const int n = game.usedPictures[r];
            ASSERT_TRUE(n >= 0 && n < game.pictureCount) << n;
            EXPECT_TRUE(shown.insert(n).second) << "picture " << n << " again in set-up " << r;
            int colour[3];
            pictureColour(n, colour);
            EXPECT_TRUE(closeTo(pictureCentre(), colour)) << "picture " << n << " shows "
                                                          << describe(pictureCentre());
            EXPECT_EQ(game.pictureFields[0], "id" + std::to_string(n));
            EXPECT_EQ(game.pictureFields[2], "Co to jest " + std::to_string(n) + "?");
        }
    }
}

TEST_F(Dealing, OnlyTheUsableRecordsAreDealt) {
    // Lines 1, 4 and 9 left out (a record without its answer, say).
    game.pictureLines = {0, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13};
    game.pictureCount = static_cast<int>(game.pictureLines.size());
    std::set<int> dealt;
    for (int draw = 1; draw <= 40; ++draw) {
        std::srand(draw);
        for (int r = 0; r < 8; ++r) {
            dealAfter(r, phaseNormal);
            dealt.insert(game.usedPictures[r]);
            EXPECT_EQ(game.pictureFields[0], "id" + std::to_string(game.usedPictures[r]));
        }
    }
    EXPECT_EQ(dealt, std::set<int>(game.pictureLines.begin(), game.pictureLines.end()));
}

// A 25-letter caption was clipped by the board, a 1000-letter one drawn
// across the screen: each is shortened to its place, with a word naming the
// record.
TEST_F(Dealing, ACaptionOrClueTooWideIsShortenedToItsPlaceAndSaid) {
    const struct {
        int field;
        std::string text;
        int maxWidth;
    } cases[] = {
        {1, "Zwierzęta ze wszystkich stron", captionMaxWidth},
        {1, std::string(1000, 'W'), captionMaxWidth},
        {2, std::string(400, 'm') + "ż", clueMaxWidth},
        {3, "Konik morski z bardzo długim ogonem i płetwami", clueMaxWidth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 30));
        std::vector<std::string> records = FixtureOptions::defaultRecords(14);
        for (std::string& record : records) {
            CatalogueRecord parsed = parseRecordLine(record);
            parsed.fields[c.field] = c.text;
            record.clear();
            for (const std::string& f : parsed.fields) record += f + "/";
        }
        std::string lines;
        for (const std::string& record : records) lines += record + "\n";
        writeFile("media/data.txt", lines);
        std::srand(3);
        ::testing::internal::CaptureStderr();
        dealAfter(0, phaseNormal);
        const std::string said = ::testing::internal::GetCapturedStderr();
        const std::string& shown = game.pictureFields[c.field];
        EXPECT_LE(al_get_text_width(media.fontBold28, shown.c_str()), c.maxWidth) << shown;
        ASSERT_GE(shown.size(), 4u);
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        EXPECT_EQ(c.text.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << "a beginning of the text: " << shown;
        const std::size_t kept = shown.size() - 3;
        std::size_t next = 1;
        while (kept + next < c.text.size() && (static_cast<unsigned char>(c.text[kept + next]) & 0xC0) == 0x80) ++next;
        EXPECT_GT(al_get_text_width(media.fontBold28, (c.text.substr(0, kept + next) + "...").c_str()), c.maxWidth)
            << "no letter more would fit";
        EXPECT_NE(said.find("media/data.txt:" + std::to_string(game.usedPictures[0] + 1) + ": the "), std::string::npos)
            << said;
        EXPECT_NE(said.find("so it is shown shortened"), std::string::npos) << said;
    }
}

// A typed form cannot be shortened: one too long for the answer box is kept
// whole, so that a shorter other form still answers, and the record is named.
TEST_F(Dealing, ATypedFormTooLongForTheAnswerBoxIsKeptAndSaid) {
    const std::string longForm = "muzeum powstania warszawskiego";
    std::vector<std::string> records = FixtureOptions::defaultRecords(14);
    std::string lines;
    for (std::string& record : records) {
        CatalogueRecord parsed = parseRecordLine(record);
        parsed.fields[4] = longForm;
        record.clear();
        for (const std::string& f : parsed.fields) record += f + "/";
        lines += record + "\n";
    }
    writeFile("media/data.txt", lines);
    std::srand(3);
    ::testing::internal::CaptureStderr();
    dealAfter(0, phaseNormal);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(game.pictureFields[4], longForm);
    EXPECT_NE(said.find("media/data.txt:" + std::to_string(game.usedPictures[0] + 1) + ": the typed form (field 4) \"" +
                        longForm + "\" is too long to type"),
              std::string::npos)
        << said;
}

TEST_F(Dealing, EachRoundTakesTheFurtherAnswersOfItsOwnRecordOnly) {
    // Records 2 and 5 have further answers, on three lines; the others none.
    writeFile("media/hasla.txt", "2/dwa/\n5/pięć/piątka/\n2/dwójka/\n");
    for (int draw = 1; draw <= 10; ++draw) {
        std::srand(draw);
        for (int r = 0; r <= 12; ++r) {
            dealAfter(r, r == 12 ? phaseFinal : phaseNormal);
            const int n = game.usedPictures[r];
            const std::vector<std::string> expected =
                n == 2 ? std::vector<std::string>{"dwa", "dwójka"}
                       : n == 5 ? std::vector<std::string>{"pięć", "piątka"} : std::vector<std::string>{};
            EXPECT_EQ(game.extraAnswers, expected) << "picture " << n;
        }
    }
    std::remove("media/hasla.txt");
    game.extraAnswers = {"stale"};
    dealAfter(0, phaseNormal);
    EXPECT_TRUE(game.extraAnswers.empty()) << "without the file only the record's own forms count";
}

TEST_F(Dealing, TheFirstRoundMayTakeAnyPictureOfTheLastGame) {
    std::set<int> chosen;
    for (int draw = 1; draw <= 200; ++draw) {
        for (int r = 0; r < 13; ++r) game.usedPictures[r] = r;  // the previous game's
        std::srand(draw);
        dealAfter(0, phaseNormal);
        chosen.insert(game.usedPictures[0]);
    }
    EXPECT_EQ(chosen.size(), 14u);
}

struct CandidatesCase {
    const char* name;
    int rounds;  // set-ups before this one
    int phase;
    std::vector<int> used;
    std::set<int> candidates;
};

void PrintTo(const CandidatesCase& c, std::ostream* os) { *os << c.name; }

class PictureCandidates : public Dealing, public ::testing::WithParamInterface<CandidatesCase> {};

TEST_P(PictureCandidates, AreTheRecordsNotYetShown) {
    const CandidatesCase& c = GetParam();
    useWordBase({"kotek", "domek"});
    std::srand(1);
    chooseFinalWords();  // the final keeps the twelfth round's words
    std::set<int> chosen;
    for (int draw = 1; draw <= 150; ++draw) {
        for (size_t r = 0; r < c.used.size(); ++r) game.usedPictures[r] = c.used[r];
        std::srand(draw);
        dealAfter(c.rounds, static_cast<GamePhase>(c.phase));
        chosen.insert(game.usedPictures[c.rounds]);
    }
    EXPECT_EQ(chosen, c.candidates) << "pictureCount " << game.pictureCount;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureCandidates,
    ::testing::Values(CandidatesCase{"round12", 11, 0, {0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13}, {1, 10, 12}},
                      CandidatesCase{"final", 12, 1, {13, 0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}, {1, 10}},
                      CandidatesCase{"round2", 1, 0, {5}, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13}}));

TEST_F(Dealing, TheFinalShufflesEachWordInItsColumnOverBonusesWithOneLossCell) {
    const std::set<int> bonuses = {5, 10, 20, 30, 40, 50, 75, 100, 200};
    std::set<int> valuesSeen;
    std::set<int> lossColumns;
    std::vector<bool> columnShuffled(7, false);
    for (int draw = 1; draw <= runs; ++draw) {
        SCOPED_TRACE("srand " + std::to_string(draw));
        std::srand(draw);
        dealAfter(11, phaseNormal);
        const std::string letters = game.finalLetters;
        std::vector<std::string> words(game.finalWords, game.finalWords + 7);
        dealAfter(12, phaseFinal);
        EXPECT_EQ(game.finalLetters, letters) << "the final keeps the twelfth round's words";
        EXPECT_EQ(std::vector<std::string>(game.finalWords, game.finalWords + 7), words);
        for (int k = 0; k < 7; ++k) {
            const std::vector<int> word = codesOf(letters.substr(5 * k, 5));
            const std::vector<int> column = cells(game.boardLetters, 5 * k, 5);
            EXPECT_EQ(sorted(column), sorted(word)) << "column " << k;
            columnShuffled[k] = columnShuffled[k] || column != word;
        }
        int losses = 0;
        for (int i = 0; i < boardCells; ++i) {
            const int value = game.finalValues[i];
            if (value == 0) {
                ++losses;
                EXPECT_LT(i, 30) << "the loss cell lies in the first six columns";
                lossColumns.insert(i / 5);
            } else {
                EXPECT_EQ(bonuses.count(value), 1u) << "cell " << i << " holds " << value;
                valuesSeen.insert(value);
            }
        }
        EXPECT_EQ(losses, 1);
    }
    EXPECT_EQ(valuesSeen, bonuses);
    EXPECT_EQ(lossColumns, (std::set<int>{0, 1, 2, 3, 4, 5}));
    for (int k = 0; k < 7; ++k) EXPECT_TRUE(columnShuffled[k]) << "column " << k;
}

// --- a whole game's deals --------------------------------------------------
//
// The thirteen set-ups of games dealt from a base of mixed words (five
// letters and others, Polish letters, a stray byte), each checked against
// the rules of the deal rather than against a second copy of them.

TEST_F(Dealing, EveryDealOfAGameKeepsTheRulesOfTheBoardTheFinalAndThePictures) {
    const std::vector<std::string> words = {"kotek",  "pies",  "łódka",  "żółw",
                                            "ab\xc4\x86" "de", "domek", "źrebię", "ąćęłń",
                                            "kanapa", "lampa"};
    useWordBase(words);
    const std::set<std::string> dealable = {"kotek", "łódka", "domek", "ąćęłń", "lampa"};
    // The final's values as the table gives them: each one's share of the
    // fifteen entries.
    const std::map<int, int> entries = {{5, 3}, {10, 2}, {20, 2}, {30, 2}, {40, 2},
                                        {50, 1}, {75, 1}, {100, 1}, {200, 1}};
    // Fourteen pictures leave the final two to choose from.
    ASSERT_EQ(game.pictureCount, 14);

    std::map<int, int> valuesSeen;
    int valueCells = 0;
    std::set<int> lossColumns;
    std::vector<std::vector<int>> firstGameBoards;
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("srand " + std::to_string(seed));
        std::srand(seed);
        std::vector<std::string> twelfthWords;
        for (int r = 0; r <= normalRounds; ++r) {
            SCOPED_TRACE("set-up " + std::to_string(r));
            const bool final = r == normalRounds;
            dealAfter(r, final ? phaseFinal : phaseNormal);
            const std::vector<int> board = cells(game.boardLetters, 0, boardCells);
            if (seed == 1) firstGameBoards.push_back(board);

            // The picture: one not yet shown in this game, its record read.
            const int n = game.usedPictures[r];
            for (int before = 0; before < r; ++before) EXPECT_NE(game.usedPictures[before], n);
            EXPECT_EQ(game.pictureFields[1], "Kategoria " + std::to_string(n));
            int colour[3];
            pictureColour(n, colour);
            EXPECT_TRUE(closeTo(pictureCentre(), colour)) << "picture " << n;

            // The seven words: five-letter words of the base, whose letters
            // are exactly the board's.
            std::vector<int> wordLetters;
            for (int k = 0; k < boardColumns; ++k) {
                EXPECT_EQ(dealable.count(game.finalWords[k]), 1u) << game.finalWords[k];
                const std::vector<int> codes = tileCodes(game.finalWords[k]);
                wordLetters.insert(wordLetters.end(), codes.begin(), codes.end());
            }
            ASSERT_EQ(wordLetters.size(), static_cast<size_t>(boardCells));
            EXPECT_EQ(sorted(board), sorted(wordLetters)) << "every letter of the words, and only those";

            if (!final) {
                EXPECT_EQ(board[boardCells - 1], wordLetters[boardCells - 1]) << "the last cell never moves";
                twelfthWords.assign(game.finalWords, game.finalWords + boardColumns);
                continue;
            }
            // The final: the twelfth round's words, each in its own column.
            EXPECT_EQ(std::vector<std::string>(game.finalWords, game.finalWords + boardColumns), twelfthWords);
            for (int k = 0; k < boardColumns; ++k)
                EXPECT_EQ(sorted(cells(game.boardLetters, boardRows * k, boardRows)),
                          sorted(tileCodes(game.finalWords[k])))
                    << "column " << k;
            int losses = 0;
            for (int i = 0; i < boardCells; ++i) {
                const int value = game.finalValues[i];
                if (value == 0) {
                    ++losses;
                    lossColumns.insert(i / boardRows);
                    continue;
                }
                EXPECT_EQ(entries.count(value), 1u) << "cell " << i << " holds " << value;
                ++valuesSeen[value];
                ++valueCells;
            }
            EXPECT_EQ(losses, 1) << "one loss cell";
        }
    }
    // The loss cell falls in any column but the last.
    EXPECT_EQ(lossColumns, (std::set<int>{0, 1, 2, 3, 4, 5}));
    // Each value comes about as often as its entries in the table say: within
    // a third of its expected count over the 40 finals' cells.
    for (const auto& [value, count] : entries) {
        const double expected = valueCells * count / 15.0;
        EXPECT_NEAR(valuesSeen[value], expected, expected / 3) << "value " << value;
    }
    // The deal depends on rand alone: the same seed deals the same game.
    std::srand(1);
    for (int r = 0; r <= normalRounds; ++r) {
        dealAfter(r, r == normalRounds ? phaseFinal : phaseNormal);
        EXPECT_EQ(cells(game.boardLetters, 0, boardCells), firstGameBoards[static_cast<size_t>(r)]) << "set-up " << r;
    }
}

struct BrokenPictureCase {
    const char* name;
    // The broken file made from the good one; nullptr: no file at all.
    std::string (*spoil)(const std::string& good);
};

void PrintTo(const BrokenPictureCase& c, std::ostream* os) { *os << c.name; }

class BrokenPicture : public Dealing, public ::testing::WithParamInterface<BrokenPictureCase> {};

TEST_P(BrokenPicture, GivesAPlaceholderAndOneWarningNamingTheFile) {
    const BrokenPictureCase& c = GetParam();
    // Every picture is broken alike, so whichever the round takes is.
    std::vector<std::string> kept;
    for (int n = 0; n < game.pictureCount; ++n) {
        const std::string path = "media/obrazki/" + std::to_string(n) + ".jpg";
        kept.push_back(readFile(path));
        if (c.spoil)
            writeFile(path, c.spoil(kept.back()));
        else
            std::remove(path.c_str());
    }
    std::srand(5);
    ::testing::internal::CaptureStderr();
    dealAfter(0, phaseNormal);
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    for (int n = 0; n < game.pictureCount; ++n)
        writeFile("media/obrazki/" + std::to_string(n) + ".jpg", kept[n]);

    const int n = game.usedPictures[0];
    const std::string path = "media/obrazki/" + std::to_string(n) + ".jpg";
    ASSERT_NE(media.pictureBitmap, nullptr);
    EXPECT_EQ(al_get_bitmap_width(media.pictureBitmap), 560);
    EXPECT_EQ(al_get_bitmap_height(media.pictureBitmap), 400);
    EXPECT_TRUE(closeTo(pixel(media.pictureBitmap, 10, 10), fixtureColours::background))
        << "a neutral picture in the screen's colours: "
        << describe(pixel(media.pictureBitmap, 10, 10));
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
    EXPECT_NE(warnings.find(path), std::string::npos) << warnings;
    EXPECT_EQ(game.pictureFields[0], "id" + std::to_string(n)) << "the record is still read";
    EXPECT_EQ(game.boardLetters[34], tileCodeOfOneByte(game.finalLetters[34]))
        << "the round is dealt all the same";
}

// A JPEG's frame header made to claim 10000 x 10000 pixels.
std::string hugeFrame(const std::string& good) {
    std::string huge = good;
    const size_t sof = huge.find("\xff\xc0");
    if (sof != std::string::npos) huge.replace(sof + 5, 4, "\x27\x10\x27\x10");
    return huge;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPicture,
    ::testing::Values(
        BrokenPictureCase{"missing", nullptr},
        BrokenPictureCase{"undecodable", [](const std::string&) { return std::string("not a picture"); }},
        BrokenPictureCase{"cutTo100Bytes", [](const std::string& good) { return good.substr(0, 100); }},
        BrokenPictureCase{"cutInHalf", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        BrokenPictureCase{"tenThousandSquare", hugeFrame}));

// --- the finalist ---------------------------------------------------------

struct FinalistCase {
    int scores[3];
    std::set<int> finalists;
    // The letters that end their announcements.
    std::vector<const char*> letters;
};

void PrintTo(const FinalistCase& c, std::ostream* os) {
    *os << c.scores[0] << "_" << c.scores[1] << "_" << c.scores[2];
}

class Finalist : public ::testing::TestWithParam<FinalistCase> {};

TEST_P(Finalist, IsTheLeaderOrEveryTiedLeaderInTurn) {
    const FinalistCase& c = GetParam();
    resetGameState();
    setPlayerScores(std::vector<int>(c.scores, c.scores + game.playerCount));
    std::set<int> chosen;
    std::set<std::string> announced;
    for (int draw = 1; draw <= 60; ++draw) {
        std::srand(draw);
        game.currentPlayer = draw % 3;  // whoever played last has no say
        const int finalist = chooseFinalist();
        chosen.insert(finalist);
        announced.insert(finalistAnnouncement(finalist));
    }
    EXPECT_EQ(chosen, c.finalists);
    // The announcement ends in the player's letter.
    std::set<std::string> expected;
    for (const char* letter : c.letters) expected.insert(std::string("Do finału przechodzi gracz ") + letter);
    EXPECT_EQ(announced, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Finalist,
                         ::testing::Values(FinalistCase{{120, 80, 95}, {0}, {"A"}},
                                           FinalistCase{{10, 50, 49}, {1}, {"B"}},
                                           FinalistCase{{0, 0, 1}, {2}, {"C"}},
                                           FinalistCase{{50, 50, 10}, {0, 1}, {"A", "B"}},
                                           FinalistCase{{10, 30, 30}, {1, 2}, {"B", "C"}},
                                           FinalistCase{{40, 3, 40}, {0, 2}, {"A", "C"}},
                                           FinalistCase{{7, 7, 7}, {0, 1, 2}, {"A", "B", "C"}},
                                           FinalistCase{{0, 0, 0}, {0, 1, 2}, {"A", "B", "C"}}));

}  // namespace
