// The word base and catalogue files, read and written to the byte.
#include "data/catalogue.h"
#include "data/extraAnswers.h"
#include "data/loadData.h"
#include "data/wordBase.h"
#include "data/wordList.h"
#include "core/gameState.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <sys/stat.h>
#include <vector>

namespace {

// Each case is one word text as stored after decoding: "q" separates words, so the slot count is
// the number of separators plus one, and whatever follows the last "q" fills the last slot. For
// example "kotqpiesq" has two separators, giving 3 slots: "kot", "pies" and an empty one.
struct WordTextCase {
    const char* plain;
    int wordCount;
    std::vector<std::string> slots;  // slots 1 .. wordCount
    // The expected counts fit only if counting looks at slots 1 to wordCount - 1 and skips empty
    // ones: "abcqqdefq" fills 4 slots, the first three are "abc", "" and "def", which gives 2.
    int words;                       // the words among the slots in use
};

void PrintTo(const WordTextCase& c, std::ostream* os) { *os << '"' << c.plain << '"'; }

class WordText : public ::testing::TestWithParam<WordTextCase> {};

TEST_P(WordText, FillsTheSlotsAsReadingTheFileWordByWordDoes) {
    const WordTextCase& c = GetParam();
    // Every slot starts as "stale", so a slot the parser never wrote still shows that text. This
    // is how the test can tell that slot 0 is left alone.
    std::vector<std::string> slots(wordSlots, "stale");
    const int count = parseWordText(c.plain, slots.data(), wordSlots);
    EXPECT_EQ(count, c.wordCount);
    // Stops before indexing c.slots when a case lists a different number of slots than it claims.
    ASSERT_EQ(static_cast<int>(c.slots.size()), c.wordCount);
    EXPECT_EQ(slots[0], "stale") << "slot 0 is never written";
    for (int i = 1; i <= count; ++i) EXPECT_EQ(slots[i], c.slots[i - 1]) << "slot " << i;
    EXPECT_EQ(countBaseWords(slots.data(), count), c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordText,
    ::testing::Values(WordTextCase{"kotqpiesq", 3, {"kot", "pies", ""}, 2},
                      WordTextCase{"abcq", 2, {"abc", ""}, 1},
                      // "def" lies past the slots in use: never looked up, not counted.
                      WordTextCase{"abcqdef", 2, {"abc", "def"}, 1},
                      WordTextCase{"abcqqdefq", 4, {"abc", "", "def", ""}, 2},
                      WordTextCase{"", 1, {""}, 0},
                      WordTextCase{"\xc5\xbc\xc3\xb3\xc5\x82wq", 2, {"żółw", ""}, 1}));

// The 9100 words are more than the table holds. Slot i takes word i - 1, so "slowo8998" in the
// last slot means the parser filled slots 1 to 8998 + 1 and dropped the rest.
TEST(WordText, StopsWhenTheTableIsFull) {
    std::string plain;
    for (int i = 0; i < 9100; ++i) plain += "slowo" + std::to_string(i) + "q";
    std::vector<std::string> slots(wordSlots);
    const int count = parseWordText(plain, slots.data(), wordSlots);
    EXPECT_EQ(count, wordSlots - 1);
    EXPECT_EQ(slots[wordSlots - 1], "slowo8998");
}

// Decoding takes away the amount that encoding adds, modulo 256, so a byte near 0 decodes to a
// byte near 255 and back again. Running all 256 byte values through both directions checks that no
// byte is lost.
TEST(ShiftedBytes, DecodeAndEncodeWrapAroundEveryByte) {
    EXPECT_EQ(decodeShifted("lmn"), "abc");
    EXPECT_EQ(encodeShifted("abc"), "lmn");
    EXPECT_EQ(encodeShifted("q"), "|") << "the separator is stored as |";
    EXPECT_EQ(decodeShifted(std::string(1, '\x05')), std::string(1, '\xfa'));
    EXPECT_EQ(encodeShifted(std::string(1, '\xfa')), std::string(1, '\x05'));
    // Each byte of a two-byte letter is shifted on its own.
    EXPECT_EQ(encodeShifted("ż"), std::string("\xd0\xc7"));
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(decodeShifted(encodeShifted(all)), all);
}

// Only the first line is read, so "drugiq" on the second line is never used. The two separators on
// the first line give wordCount 3, and the last slot is empty.
TEST(WordBaseFile, LoadsOnlyTheFirstLine) {
    FixtureDir dir;
    writeFile("media/bazaH.txt", encodeShifted("kotekqmamaq") + "\n" + encodeShifted("drugiq"));
    resetGameState();
    loadWordBase("media/bazaH.txt");
    EXPECT_EQ(game.wordCount, 3);
    EXPECT_EQ(game.wordBase[1], "kotek");
    EXPECT_EQ(game.wordBase[2], "mama");
    EXPECT_EQ(game.wordBase[3], "");
}

// A missing file reads like empty text: one slot, left empty. It does not leave the table at zero.
TEST(WordBaseFile, MissingFileGivesOneEmptyRead) {
    FixtureDir dir;
    std::remove("media/bazaH.txt");
    resetGameState();
    loadWordBase("media/bazaH.txt");
    EXPECT_EQ(game.wordCount, 1);
    EXPECT_EQ(game.wordBase[1], "");
}

// "łódka" comes back whole, which shows that the two-byte letters get through encoding, storage
// and decoding unchanged.
TEST(WordBaseFile, LoadsPolishWordsInFull) {
    FixtureDir dir;
    writeFile("media/bazaH.txt", encodeShifted("kotekqłódkaqpiesq"));
    resetGameState();
    loadWordBase("media/bazaH.txt");
    EXPECT_EQ(game.wordCount, 4);
    EXPECT_EQ(game.wordBase[2], "łódka");
    EXPECT_EQ(game.wordBase[3], "pies");
}

// form is compared only when convertible is true. fiveLetters counts letters rather than bytes:
// "łódka" is 5 letters but 7 bytes.
struct OneByteCase {
    const char* word;
    bool convertible;
    const char* form;
    bool fiveLetters;
};

void PrintTo(const OneByteCase& c, std::ostream* os) { *os << c.word; }

class OneByteForm : public ::testing::TestWithParam<OneByteCase> {};

TEST_P(OneByteForm, ConvertsPolishLettersToCapitals) {
    const OneByteCase& c = GetParam();
    std::string form;
    EXPECT_EQ(oneByteForm(c.word, &form), c.convertible);
    if (c.convertible) {
        EXPECT_EQ(form, c.form);
    }
    EXPECT_EQ(isFiveLetterWord(c.word), c.fiveLetters);
}

// The all-Polish case shows the mapping in order: ą to A through ż to I. A converted word can
// therefore hold capitals only in place of Polish letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneByteForm,
    ::testing::Values(OneByteCase{"kotek", true, "kotek", true},
                      OneByteCase{"łódka", true, "DFdka", true},
                      OneByteCase{"łóżko", true, "DFIko", true},
                      OneByteCase{"żółw", true, "IFDw", false},
                      OneByteCase{"źrebię", true, "HrebiC", false},
                      OneByteCase{"ąćęłńóśźż", true, "ABCDEFGHI", false},
                      OneByteCase{"", true, "", false},
                      // é is not a letter of the game; a stray byte never qualifies
                      OneByteCase{"caf\xc3\xa9s", false, "", false},
                      OneByteCase{"kote\xc5", false, "", false},
                      // capitals and digits have no tiles
                      OneByteCase{"Kotek", false, "", false},
                      OneByteCase{"kot3k", false, "", false}));

// A final line without a line feed still counts, and a trailing line feed does not add an empty
// line. A missing file counts as 0 lines.
TEST(Catalogue, CountsLinesWithOrWithoutTheLastLineFeed) {
    FixtureDir dir;
    writeFile("media/data.txt", "a/b/c/d/e/f/\ng/h/i/j/k/l/\nm/n/o/p/q/r/");
    EXPECT_EQ(countCatalogueLines("media/data.txt"), 3);
    writeFile("media/data.txt", "a/b/c/d/e/f/\ng/h/i/j/k/l/\nm/n/o/p/q/r/\n");
    EXPECT_EQ(countCatalogueLines("media/data.txt"), 3);
    std::remove("media/data.txt");
    EXPECT_EQ(countCatalogueLines("media/data.txt"), 0);
}

// slashes is the number of "/" the parser counted, up to the sixth. fields are the six texts
// between them.
struct RecordCase {
    const char* line;
    int slashes;
    std::vector<std::string> fields;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.line; }

class RecordLine : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordLine, SplitsSixFields) {
    const RecordCase& c = GetParam();
    const CatalogueRecord record = parseRecordLine(c.line);
    EXPECT_EQ(record.slashes, c.slashes);
    for (int f = 0; f < 6; ++f) EXPECT_EQ(record.fields[f], c.fields[f]) << "field " << f;
}

// Text after the sixth slash is ignored, even when it holds more slashes. Empty fields stay empty.
// In a line with only three slashes, the text after the last one becomes field 3, and fields 4 and
// 5 stay empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordLine,
    ::testing::Values(
        RecordCase{"f0/f1/f2/f3/f4/f5/", 6, {"f0", "f1", "f2", "f3", "f4", "f5"}},
        RecordCase{"f0/f1/f2/f3/f4/f5/a comment/with slashes",
                   6,
                   {"f0", "f1", "f2", "f3", "f4", "f5"}},
        RecordCase{"//Zgadnij/100%//x/", 6, {"", "", "Zgadnij", "100%", "", "x"}},
        RecordCase{"f0/f1/f2/f3", 3, {"f0", "f1", "f2", "f3", "", ""}}));

TEST(Catalogue, AShortLineDoesNotSwallowTheNextRecord) {
    FixtureDir dir;
    writeFile("media/data.txt", "a/b/c\nd/e/f/g/h/i/\n");
    std::string fields[6];
    readCatalogueRecord("media/data.txt", 0, fields);
    EXPECT_EQ(fields[2], "c");
    EXPECT_EQ(fields[3], "");
    EXPECT_EQ(fields[5], "");
    readCatalogueRecord("media/data.txt", 1, fields);
    EXPECT_EQ(fields[0], "d");
    EXPECT_EQ(fields[5], "i");
}

// The record number is used as the file name exactly as it is, with no padding.
TEST(Catalogue, PicturePathHasNoLeadingZeros) {
    EXPECT_EQ(picturePath(0), "media/obrazki/0.jpg");
    EXPECT_EQ(cataloguePath(), "media/data.txt");
    EXPECT_EQ(picturePath(10), "media/obrazki/10.jpg");
    EXPECT_EQ(picturePath(117), "media/obrazki/117.jpg");
}


// --- further answers beside the catalogue ------------------------------------

TEST(FurtherAnswers, LieBesideTheCatalogue) {
    // Only the file name is replaced and its folder is kept. With no folder, the result is a bare
    // name.
    EXPECT_EQ(extraAnswersPath("media/data.txt"), "media/hasla.txt");
    EXPECT_EQ(extraAnswersPath("/usr/share/odslona/media/data.txt"), "/usr/share/odslona/media/hasla.txt");
    EXPECT_EQ(extraAnswersPath("data.txt"), "hasla.txt");
}

// File lines are numbered from 1 for the notes. A trailing carriage return is removed, and lines
// holding only spaces count as blank. A line with a bad tail still gives its finished answers
// ("parasolka damska"), and so does a line with an empty answer ("auto").
TEST(FurtherAnswers, AreReadPerRecordSkippingCommentsBlankAndBadLines) {
    FixtureDir dir;
    writeFile("media/hasla.txt",
              "# dalsze hasła\n"
              "\n"
              "3/parasolka/parasol ogrodowy/\r\n"
              "   \n"
              "7/dzwonek/\n"
              "x7/zły numer/\n"
              "-1/ujemny/\n"
              "3/parasolka damska/niedokończone\n"
              "12//auto/\n"
              "5\n"
              "9/");  // no line feed after the last line
    // The "9/" line still produces a line entry for record 9 with no answers, which is why the
    // expected map holds {9, {}}.
    const ExtraAnswersText text = readExtraAnswers("media/hasla.txt");
    ASSERT_EQ(text.file.status, FileReadStatus::ok);
    std::map<int, std::vector<std::string>> byRecord;
    for (const ExtraAnswerLine& line : text.lines)
        byRecord[line.record].insert(byRecord[line.record].end(), line.answers.begin(), line.answers.end());
    const std::map<int, std::vector<std::string>> expected = {
        {3, {"parasolka", "parasol ogrodowy", "parasolka damska"}}, {7, {"dzwonek"}}, {9, {}}, {12, {"auto"}}};
    EXPECT_EQ(byRecord, expected);
    // Each note names its line: the bad numbers, the unended answer, the
    // empty one, the line without "/" and the record without answers.
    std::map<int, std::string> notes;
    for (const CatalogueNote& note : text.notes) notes[note.line] += note.message + "|";
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_NE(notes[6].find("\"x7\" is not a record number"), std::string::npos) << notes[6];
    EXPECT_NE(notes[7].find("\"-1\" is not a record number"), std::string::npos) << notes[7];
    EXPECT_NE(notes[8].find("\"niedokończone\" after the last"), std::string::npos) << notes[8];
    EXPECT_NE(notes[9].find("empty answer"), std::string::npos) << notes[9];
    EXPECT_NE(notes[10].find("no \"/\""), std::string::npos) << notes[10];
    EXPECT_NE(notes[11].find("no answer for record 9"), std::string::npos) << notes[11];

    EXPECT_EQ(extraAnswersOf("media/hasla.txt", 3),
              (std::vector<std::string>{"parasolka", "parasol ogrodowy", "parasolka damska"}));
    EXPECT_TRUE(extraAnswersOf("media/hasla.txt", 4).empty());
}

// A folder in the file's place gets its own status, different from a missing file. Either way, no
// record gets any answers.
TEST(FurtherAnswers, AMissingFileOrAFolderInItsPlaceGivesNone) {
    FixtureDir dir;
    EXPECT_EQ(readExtraAnswers("media/hasla.txt").file.status, FileReadStatus::missing);
    EXPECT_TRUE(extraAnswersOf("media/hasla.txt", 0).empty());
    ASSERT_EQ(mkdir("media/hasla.txt", 0755), 0);
    EXPECT_EQ(readExtraAnswers("media/hasla.txt").file.status, FileReadStatus::notRegular);
    EXPECT_TRUE(extraAnswersOf("media/hasla.txt", 0).empty());
}

// What the check finds against a small catalogue: kot (0), łoś (1), dom (2).
struct FurtherCheckCase {
    const char* name;
    const char* file;
    // Lines count from 1, as in the notes, which is why 0 is free to mean "none".
    int problemLine;      // 0: no problem expected
    const char* problem;  // part of the message
};

void PrintTo(const FurtherCheckCase& c, std::ostream* os) { *os << c.name; }

class FurtherAnswersCheck : public ::testing::TestWithParam<FurtherCheckCase> {};

TEST_P(FurtherAnswersCheck, NamesTheLineOfEachProblem) {
    const FurtherCheckCase& c = GetParam();
    FixtureDir dir;
    writeFile("media/hasla.txt", c.file);
    // Records are indexed 0, 1 and 2 by position. Fields 4 and 5 hold the answer forms, and record
    // 1 keeps both "łoś" and the plain "los".
    const std::vector<std::string> catalogue = {"a/Zwierzęta/Jakie?/Kot/kot/kot/",
                                                "b/Zwierzęta/Jakie?/Łoś/łoś/los/",
                                                "c/Dom/Gdzie?/Dom/dom/dom/"};
    const std::vector<CatalogueNote> problems = checkExtraAnswers(readExtraAnswers("media/hasla.txt"), catalogue);
    // When no problem is expected, each reported problem becomes its own failure, so every one of
    // them is shown.
    if (c.problemLine == 0) {
        for (const CatalogueNote& p : problems) ADD_FAILURE() << p.line << ": " << p.message;
        return;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, c.problemLine);
    EXPECT_NE(problems[0].message.find(c.problem), std::string::npos) << problems[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FurtherAnswersCheck,
    ::testing::Values(
        FurtherCheckCase{"good", "# ok\n0/kotek/kocur/\n1/łoś europejski/\n0/kiciuś/\n2/domek/dom/", 0, ""},
        FurtherCheckCase{"same_answer_twice_for_one_record", "0/kotek/\n0/kotek/", 0, ""},
        FurtherCheckCase{"record_past_the_end", "0/kotek/\n3/auto/\n", 2, "record 3 is not in the catalogue"},
        FurtherCheckCase{"capital_letter", "2/Domek/\n", 1, "capital"},
        FurtherCheckCase{"two_spaces", "2/dom  rodzinny/\n", 1, "two spaces"},
        FurtherCheckCase{"untypeable", "2/dom-ek/\n", 1, "cannot be typed"},
        FurtherCheckCase{"another_records_own_answer", "\n2/kot/\n", 2, "\"kot\" also answers record 0 (its own"},
        FurtherCheckCase{"another_records_plain_form", "2/łos/\n", 1, "\"los\" also answers record 1"},
        FurtherCheckCase{"shared_by_two_lines", "0/zwierzę/\n#\n1/zwierzę/\n", 3,
                         "\"zwierzę\" also answers record 0 (line 1)"},
        FurtherCheckCase{"bad_number_is_noted", "kot/kotek/\n", 1, "not a record number"}));

}  // namespace
