// The word base and catalogue tools: their checks as tables of good and bad
// lines, and the command-line programs end to end on small fixtures.
#include "core/geometry.h"
#include "core/layout.h"
#include "data/catalogueCheck.h"
#include "data/extraAnswers.h"
#include "data/wordBase.h"
#include "data/wordList.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <cstdio>
#include <ostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One row of the word-line table. The check only looks for the fragment inside the message
// wordProblem returns, so a row names a telling piece, such as a byte position, rather than the
// whole text.
struct WordCase {
    const char* word;
    const char* problem;  // a part of the message, or "" for a good word
};

// GoogleTest picks this overload to name a parameter in its output. The quotes make a leading or
// trailing space in the word visible.
void PrintTo(const WordCase& c, std::ostream* os) { *os << '"' << c.word << '"'; }

class WordLine : public ::testing::TestWithParam<WordCase> {};

// An empty expected fragment demands an empty message. Any other fragment only has to appear
// somewhere in it.
TEST_P(WordLine, IsJudgedByLettersAndLength) {
    const std::string problem = wordProblem(GetParam().word);
    // Tests for the empty string "" by looking at its first byte.
    if (*GetParam().problem == '\0')
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

// Lengths count bytes, not letters. "żuk" has three letters but four bytes, so it passes "shorter
// than 4". "prześcieradło" has thirteen letters but fifteen bytes, so it fails "longer than 13".
// Byte positions in messages are 1-based: the '1' of "ko1ek" is byte 3, and é in "café" starts at
// byte 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordLine,
    ::testing::Values(WordCase{"kotek", ""}, WordCase{"żuk", ""}, WordCase{"źdźbło", ""},
                      WordCase{"prześcieradło", "longer than 13"}, WordCase{"kot", "shorter than 4"},
                      WordCase{"Kotek", "capital"}, WordCase{"quiz", "letter q"},
                      WordCase{"pies ", "space"}, WordCase{"kotek\r", "carriage return"},
                      WordCase{"café", "not a small Polish letter at byte 4"},
                      WordCase{"ko1ek", "byte 3"}, WordCase{"", "empty"}));

TEST(WordList, ReportsEveryBadLineWithItsNumberAndRepeats) {
    const std::vector<ListProblem> problems =
        checkWordList({"kotek", "kot", "mama", "Pies", "kotek", "łódka"});
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[1].line, 4);
    EXPECT_EQ(problems[2].line, 5);
    EXPECT_NE(problems[2].message.find("repeats line 1"), std::string::npos);
}

// Builds maxBaseWords + 1 distinct words. Each is "slowo" followed by the decimal digits of i,
// written as the letters a to j from the last digit up: 0 gives "slowo", 1 gives "slowob", 10
// gives "slowoab". No letter q appears and none is shorter than five bytes, so only the count can
// be wrong.
TEST(WordList, RefusesMoreWordsThanTheTableHolds) {
    std::vector<std::string> words;
    for (int i = 0; i <= maxBaseWords; ++i) {
        std::string word = "slowo";
        for (int n = i; n > 0; n /= 10) word += static_cast<char>('a' + n % 10);
        words.push_back(word);
    }
    const std::vector<ListProblem> problems = checkWordList(words);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 0);
    // With exactly maxBaseWords words the list fits.
    words.pop_back();
    EXPECT_TRUE(checkWordList(words).empty());
}

// Encoding keeps the order and the Polish letters. An empty list encodes to text that decodes to
// no words at all.
TEST(WordList, EncodedListDecodesToTheSameWords) {
    const std::vector<std::string> words = {"kotek", "łódka", "żółw", "źdźbło"};
    EXPECT_EQ(wordsOfBase(encodeWordList(words)), words);
    EXPECT_TRUE(wordsOfBase(encodeWordList({})).empty());
}

struct FormCase {
    const char* form;
    bool typeable;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << '"' << c.form << '"'; }

class AnswerForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(AnswerForm, MustBeTypeableInTheGame) {
    EXPECT_EQ(answerFormProblem(GetParam().form).empty(), GetParam().typeable)
        << answerFormProblem(GetParam().form);
}

// A single space between words is allowed. A doubled, leading or trailing space is refused, as are
// a hyphen, a digit, a capital and an empty form.
INSTANTIATE_TEST_SUITE_P(Cases, AnswerForm,
                         ::testing::Values(FormCase{"słoń", true}, FormCase{"latarnia morska", true},
                                           FormCase{"wieża eiffla", true}, FormCase{"Słoń", false},
                                           FormCase{"hot-dog", false}, FormCase{"dwa  słowa", false},
                                           FormCase{" kot", false}, FormCase{"kot ", false},
                                           FormCase{"r2d2", false}, FormCase{"", false}));

// Builds `count` catalogue lines of six slash-ended fields. They are an id, the caption, the clue,
// the answer, the form typed in the game (field 4) and the same form without Polish letters (field
// 5). Every record after the first fourteen reuses an animal with " bis" appended, so no answer
// repeats an earlier one.
std::vector<std::string> goodRecords(int count) {
    std::vector<std::string> lines;
    const char* answers[][2] = {{"kot", "kot"},       {"pies", "pies"},     {"koń", "kon"},
                                {"krowa", "krowa"},   {"kura", "kura"},     {"kaczka", "kaczka"},
                                {"gęś", "ges"},       {"owca", "owca"},     {"koza", "koza"},
                                {"świnia", "swinia"}, {"królik", "krolik"}, {"mysz", "mysz"},
                                {"żaba", "zaba"},     {"sowa", "sowa"}};
    for (int i = 0; i < count; ++i) {
        std::string a = answers[i % 14][0];
        std::string ascii = answers[i % 14][1];
        if (i >= 14) {
            a += " bis";
            ascii += " bis";
        }
        lines.push_back("id" + std::to_string(i) + "/Zwierzęta/Jakie to zwierzę?/" + a + "/" + a +
                        "/" + ascii + "/");
    }
    return lines;
}

struct CatalogueCase {
    const char* name;
    int line;           // the record to spoil (0-based), -1 for none
    const char* spoilt; // its new text
    int problemLine;    // 1-based line expected in the report, 0 for the whole file
    const char* problem;
};

void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.name; }

class CatalogueLines : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(CatalogueLines, ReportsTheProblemWithItsLine) {
    const CatalogueCase& c = GetParam();
    // Fourteen good records. Exactly one of them is spoilt below, except in the case that spoils
    // none.
    std::vector<std::string> lines = goodRecords(14);
    if (c.line >= 0) lines[c.line] = c.spoilt;
    // The measures come in as functions, so the check runs without the game's font or the pictures
    // on disk.
    CatalogueCheckTools tools;
    tools.captionMaxWidth = captionMaxWidth;
    tools.clueMaxWidth = clueMaxWidth;
    // Width in a fixed 10 px a byte: enough to tell long texts from short.
    tools.textWidth = [](const std::string& text) { return static_cast<int>(text.size()) * 10; };
    // Typed, 20 px a byte and a cursor of 20 from x 265: 28 bytes end at 845.
    tools.typedEnd = [](const std::string& text) { return layout::answerEnd(static_cast<int>(text.size()) * 20, 20); };
    // By the rule stated for typedEnd, a 32-byte form such as "mysz polna i mysz domowa i szara"
    // ends at 265 + 640 + 20 = 925, past the 845 where 28 bytes end.
    tools.typedMaxEnd = layout::answerBoxEnd;
    tools.pictureProblem = [](int n) {
        return n == 9 ? std::string("media/obrazki/9.jpg: picture missing") : std::string();
    };
    const std::vector<CatalogueProblem> problems = checkCatalogue(lines, tools);
    bool found = false;
    for (const CatalogueProblem& p : problems) {
        if (p.line == c.problemLine && p.message.find(c.problem) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << "expected line " << c.problemLine << ": " << c.problem;
    // Line 10 always reports its missing picture; nothing else is reported.
    for (const CatalogueProblem& p : problems) {
        const bool expected = p.line == c.problemLine || p.line == 10;
        EXPECT_TRUE(expected) << p.line << ": " << p.message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueLines,
    ::testing::Values(
        CatalogueCase{"picture missing", -1, "", 10, "9.jpg"},
        CatalogueCase{"five slashes", 2, "a/Zwierzęta/Jakie?/Koń/koń/kon", 3, "only 5"},
        CatalogueCase{"empty answer", 3, "a/Zwierzęta/Jakie?//krowa/krowa/", 4, "field 3"},
        CatalogueCase{"capital form", 4, "a/Zwierzęta/Jakie?/Kura/Kura/kura/", 5, "capital"},
        CatalogueCase{"repeated answer", 5, "a/Zwierzęta/Jakie?/Kot/kot/kot/", 6, "repeats line 1"},
        CatalogueCase{"wide caption", 6, "a/Zwierzęta domowe i dzikie/Jakie?/Gęś/gęś/ges/", 7,
                      "caption"},
        CatalogueCase{"wide clue", 7,
                      "a/Zwierzęta/Jakie to zwierzę widzimy na tym obrazku w ogrodzie"
                      " zoologicznym?/Owca/owca/owca/",
                      8, "clue"},
        CatalogueCase{"untypeable form", 8, "a/Zwierzęta/Jakie?/Koza/koza!/koza/", 9,
                      "field 4"},
        CatalogueCase{"wide answer", 10,
                      "a/Zwierzęta/Jakie?/Mysz polna, mysz domowa i mysz leśna razem na"
                      " jednej łące/mysz polna/mysz polna/",
                      11, "answer"},
        CatalogueCase{"both forms need Polish letters", 11, "a/Zwierzęta/Jakie?/Żółw/żółw/żółw/",
                      12, "field 5"},
        CatalogueCase{"form too long to type", 12,
                      "a/Zwierzęta/Jakie?/Mysz z pola/mysz polna i mysz domowa i szara/mysz/", 13,
                      "(field 4) \"mysz polna i mysz domowa i szara\" is too long to type"},
        CatalogueCase{"other form too long to type", 12,
                      "a/Zwierzęta/Jakie?/Mysz/mysz/mysz polna i mysz domowa i szara/", 13,
                      "(field 5) \"mysz polna i mysz domowa i szara\" is too long to type"}));

TEST(CatalogueLines, FewerThanThirteenRecordsCannotMakeAGame) {
    const std::vector<CatalogueProblem> problems = checkCatalogue(goodRecords(12), {});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 0);
    EXPECT_TRUE(checkCatalogue(goodRecords(13), {}).empty());
}

struct BareClueCase {
    const char* clue;
    bool bare;
};

class BareClues : public ::testing::TestWithParam<BareClueCase> {};

TEST_P(BareClues, AreTheOnesThatOnlyAskForTheKind) {
    EXPECT_EQ(isBareCategoryClue(GetParam().clue), GetParam().bare) << GetParam().clue;
}

// The bare clues ask only what kind of thing it is. The truncated "Jaki to" and the empty clue do
// not count as bare.
INSTANTIATE_TEST_SUITE_P(
    Cases, BareClues,
    ::testing::Values(BareClueCase{"Jakie to zwierzę?", true}, BareClueCase{"Jaki to drapieżny ptak?", true},
                      BareClueCase{"Co to za urządzenie?", true}, BareClueCase{"Jaka to roślina?", true},
                      BareClueCase{"Kto to taki?", true}, BareClueCase{"Co to jest?", true},
                      // a place, a use or a trait helps the player who is stuck
                      BareClueCase{"Co to za gmach w Sydney?", false}, BareClueCase{"Mieszka w lesie", false},
                      BareClueCase{"Jakie to zwierzę mieszka w Australii?", false},
                      BareClueCase{"Kto mieszka w morzu?", false}, BareClueCase{"Jaki to", false},
                      BareClueCase{"", false}));

// Eight records under six captions: "W domu" has three and each other caption one, so "W domu"
// leads the list. The bare clues are the cat, the piece of furniture and the insect: three.
TEST(CatalogueFiguresOf, CountCaptionsAnimalsAndBareClues) {
    const std::vector<std::string> lines = {
        "a/Zwierzęta/Jakie to zwierzę?/Kot/kot/kot/", "b/Ptaki/Poluje nocą/Sowa/sowa/sowa/",
        "c/W domu/Co to za mebel?/Stół/stół/stol/",   "d/W domu/Stoi w salonie/Kanapa/kanapa/kanapa/",
        "e/W domu/Mierzy czas/Zegar/zegar/zegar/",    "f/Owady/Jaki to owad?/Mrówka/mrówka/mrowka/",
        "g/W morzu/Mieszka w morzu/Foka/foka/foka/",  "h/Morze/Trzyma statek/Kotwica/kotwica/kotwica/"};
    const CatalogueFigures figures = catalogueFigures(lines);
    EXPECT_EQ(figures.records, 8);
    EXPECT_EQ(figures.animals, 4) << "Zwierzęta, Ptaki, Owady and W morzu, not Morze or W domu";
    EXPECT_EQ(figures.bareClues, 3);
    ASSERT_FALSE(figures.captions.empty());
    EXPECT_EQ(figures.captions.front(), (std::pair<std::string, int>{"W domu", 3})) << "most used first";
    EXPECT_EQ(figures.captions.size(), 6u);
}

// The catalogue the game ships is broad: many records, no caption and not
// the animals taking too large a share, and clues that help.
TEST(ShippedCatalogue, IsBroadAndItsCluesHelp) {
    // Reads the catalogue and further answers shipped in the source tree, not those in a fixture.
    const std::string media = std::string(ODSLONA_SOURCE_DIR) + "/media/";
    const CatalogueText text = readCatalogueText(media + "data.txt");
    ASSERT_EQ(text.file.status, FileReadStatus::ok);
    const CatalogueFigures figures = catalogueFigures(text.lines);
    EXPECT_GE(figures.records, 330);
    // Each check is a share written as a product. With 330 records, for example, a caption may
    // hold at most 55, the animals at most 82 and the bare clues at most 110.
    for (const auto& [caption, count] : figures.captions)
        EXPECT_LE(count * 6, figures.records) << caption << " takes more than a sixth";
    EXPECT_LE(figures.animals * 4, figures.records) << "animals take more than a quarter";
    EXPECT_LE(figures.bareClues * 3, figures.records) << "more than a third of the clues only ask for the kind";

    const ExtraAnswersText extra = readExtraAnswers(media + "hasla.txt");
    ASSERT_EQ(extra.file.status, FileReadStatus::ok);
    // Every problem checkExtraAnswers finds in hasla.txt fails the test, with its file and line.
    for (const CatalogueNote& problem : checkExtraAnswers(extra, text.lines))
        ADD_FAILURE() << "hasla.txt:" << problem.line << ": " << problem.message;
    // The answers players type first, or the other names a picture goes by,
    // are accepted: each pair is (a record's answer, a further answer of it).
    std::map<std::string, int> recordOf;
    // Keys records by their typed form (field 4). That form is lower-case, which is why the pairs
    // below are written in lower case.
    for (size_t i = 0; i < text.lines.size(); ++i)
        recordOf[parseRecordLine(text.lines[i]).fields[4]] = static_cast<int>(i);
    const std::pair<const char*, const char*> accepted[] = {
        {"szop pracz", "szop"}, {"kosz na śmieci", "kosz"}, {"koło ratunkowe", "koło"},
        {"wóz strażacki", "wóz"}, {"latarnia morska", "latarnia"}, {"kostka rubika", "kostka"},
        {"parasolka", "parasol"}, {"dzwon", "dzwonek"}, {"traktor", "ciągnik"},
        {"helikopter", "śmigłowiec"}, {"samochód", "auto"}, {"kanapa", "sofa"}, {"babeczka", "muffinka"},
        {"ziemniak", "kartofel"}, {"hot dog", "hotdog"}, {"tadż mahal", "taj mahal"},
        {"mona lisa", "mona liza"}};
    // A record's further answers may be spread over several lines of hasla.txt, so all lines
    // naming that record are gathered before the search.
    for (const auto& [answer, further] : accepted) {
        ASSERT_TRUE(recordOf.count(answer)) << answer;
        std::vector<std::string> extras;
        for (const ExtraAnswerLine& line : extra.lines)
            if (line.record == recordOf[answer]) extras.insert(extras.end(), line.answers.begin(), line.answers.end());
        EXPECT_NE(std::find(extras.begin(), extras.end(), further), extras.end()) << answer << " / " << further;
    }
}

struct ToolRun {
    int status;
    std::string out;
};

// A tool that waits on its input fails the case (status 124) instead of
// holding up the suite.
ToolRun run(const std::string& command) {
    // A pipe that cannot be opened leaves status -1 and no output.
    ToolRun result{-1, ""};
    // timeout sends a termination signal after 30 s and a kill 5 s later. The redirection folds
    // standard error into `out`, where the tools' messages are searched for.
    FILE* pipe = popen(("timeout -k 5 30 " + command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) result.out += buffer;
    const int status = pclose(pipe);
    // A tool ended by a signal, rather than by exiting, reports -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

const std::string wordsTool = ODSLONA_WORDS_TOOL;
const std::string catalogueTool = ODSLONA_CATALOGUE_TOOL;

// --print with no file reads media/bazaH.txt, the base just encoded. --encode keeps the list's
// order. --add-reviewed sorts by bytes and drops repeats. Since ł (C5 82) sorts before ż (C5 BC),
// both come after every ASCII word: kotek, mama, łódka, żabka. Of "żabka kotek żabka" only one
// word is new.
TEST(WordsTool, EncodesPrintsChecksAndMergesReviewedWords) {
    FixtureDir dir;
    writeFile("list.txt", "łódka\nkotek\nmama\n");
    ToolRun r = run(wordsTool + " --check list.txt");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("3 words, all fine"), std::string::npos) << r.out;
    r = run(wordsTool + " --encode list.txt media/bazaH.txt");
    ASSERT_EQ(r.status, 0) << r.out;
    r = run(wordsTool + " --print");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "łódka\nkotek\nmama\n");

    writeFile("nowe.txt", "żabka\nkotek\nżabka\n");
    r = run(wordsTool + " --add-reviewed nowe.txt");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("1 new words added, 4 in all"), std::string::npos) << r.out;
    r = run(wordsTool + " --print");
    EXPECT_EQ(r.out, "kotek\nmama\nłódka\nżabka\n") << "sorted by bytes, without repeats";

    const std::string before = readFile("media/bazaH.txt");
    writeFile("nowe.txt", "pies\nKot\nżółw\nxy\n");
    r = run(wordsTool + " --add-reviewed nowe.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("nowe.txt:2: capital letter"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("nowe.txt:4: shorter than 4 bytes"), std::string::npos) << r.out;
    EXPECT_EQ(readFile("media/bazaH.txt"), before) << "a bad file changes nothing";
}

TEST(WordsTool, FailsClearlyOnBadInput) {
    FixtureDir dir;
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {" --print missing.txt", "missing.txt: the word base is missing"},
        {" --print media", "media: the word base is a folder, not a regular file"},
        {" --print empty.txt", "empty.txt: the word base is empty"},
        {" --print pipe.txt", "pipe.txt: the word base is a named pipe, not a regular file"},
        {" --check missing.txt", "missing.txt: the list is missing"},
        {" --check pipe.txt", "pipe.txt: the list is a named pipe"},
        {" --encode bad.txt out.txt", "bad.txt:2: shorter than 4 bytes"},
        {" --add-reviewed bad.txt out.txt", "bad.txt:2: shorter than 4 bytes"},
        // Merging into a base that cannot be read must not write the new
        // words alone as the base.
        {" --add-reviewed good.txt out.txt", "out.txt: the word base is missing"},
        {" --frobnicate", "usage"},
        {"", "usage"},
    };
    // bad.txt fails on its second line, "kot". good.txt is sound, so in its case only the missing
    // base can be blamed.
    writeFile("bad.txt", "kotek\nkot\n");
    writeFile("good.txt", "kotek\n");
    writeFile("empty.txt", "");
    // Nothing ever writes into the pipe: a reader that opened it would wait
    // for ever.
    ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);
    for (const auto& c : cases) {
        const ToolRun r = run(wordsTool + c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
    // No refused command has left an output file behind.
    EXPECT_FALSE(fileExists("out.txt"));
    // Asking for help is not an error: it exits 0, unlike the bare or unknown command.
    const ToolRun help = run(wordsTool + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Użycie / usage"), std::string::npos);
}

// Writing a base needs a regular file at the end of the path. A pipe, a folder and a link to a
// device are refused and left untouched, but a link to a regular file is written through.
TEST(WordsTool, WritesABaseOnlyOverARegularFileAndThroughALink) {
    FixtureDir dir;
    writeFile("list.txt", "kotek\nmama\n");
    ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);
    ASSERT_EQ(symlink("/dev/null", "device.txt"), 0);
    for (const char* base : {"pipe.txt", "device.txt", "media"}) {
        const ToolRun r = run(wordsTool + " --encode list.txt " + base);
        EXPECT_EQ(r.status, 1) << base;
        EXPECT_NE(r.out.find("not a regular file; left as it is"), std::string::npos) << base << ": " << r.out;
    }
    struct stat st;
    // lstat looks at the entry itself, so these checks show the pipe and the link were not
    // replaced by files. The stat of /dev/null shows the device was not written over.
    EXPECT_TRUE(lstat("pipe.txt", &st) == 0 && S_ISFIFO(st.st_mode));
    EXPECT_TRUE(lstat("device.txt", &st) == 0 && S_ISLNK(st.st_mode));
    EXPECT_TRUE(stat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode));

    // A base shared through a link gets the words; the link stays a link.
    ASSERT_EQ(run(wordsTool + " --encode list.txt shared.txt").status, 0);
    ASSERT_EQ(symlink("shared.txt", "base.txt"), 0);
    writeFile("nowe.txt", "żabka\n");
    const ToolRun r = run(wordsTool + " --add-reviewed nowe.txt base.txt");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(lstat("base.txt", &st) == 0 && S_ISLNK(st.st_mode));
    // The merged base behind the link holds the old words and the new one, in byte order.
    EXPECT_EQ(wordsOfBase(readFile("shared.txt")), (std::vector<std::string>{"kotek", "mama", "żabka"}));
}

// What the game would refuse or never read is refused by the tool too,
// with the reason, and the file stays as it was.
TEST(WordsTool, RefusesWhatTheGameWouldRefuse) {
    FixtureDir dir;
    const struct {
        const char* name;
        std::string base;     // stored bytes; empty for --encode cases
        const char* list;     // --encode's list, or the reviewed words
        const char* message;
    } cases[] = {
        {"stored line feed", encodeWordList({"kotek"}) + "\n" + encodeWordList({"piesek"}), "żabka\n",
         "a line feed at byte 7 ends what the game reads"},
        {"word with byte 0xFF", encodeWordList({"kotek"}) + encodeShifted("ab") + "\xff" + encodeWordList({"cd", "piesek"}),
         "żabka\n", "word 2 of the base: character that is not a small Polish letter at byte 3"},
        {"last word without its q", encodeShifted("kotekqpiesek"), "żabka\n",
         "the last word \"piesek\" has no q after it, so the game never reads it"},
        {"empty base", "", "żabka\n", "the word base is empty, and the game refuses it"},
        {"merged base without a five-letter word", encodeWordList({"kota", "piesek"}), "żółwik\n",
         "the base would hold no five-letter word"},
        {"encoded empty list", "", "", "the base would hold no word"},
        {"encoded list without a five-letter word", "", "kota\npiesek\n", "the base would hold no five-letter word"},
    };
    for (const auto& c : cases) {
        // rfind from position 0 tests for a prefix: the cases whose names start with "encoded" run
        // --encode, the others --add-reviewed.
        const bool encode = std::string(c.name).rfind("encoded", 0) == 0;
        writeFile("list.txt", c.list);
        // Removed before each case, so an encode case can prove it wrote nothing and no earlier
        // case's base leaks in.
        std::remove("base.txt");
        if (!encode) writeFile("base.txt", c.base);
        const ToolRun r = run(wordsTool + (encode ? " --encode" : " --add-reviewed") + " list.txt base.txt");
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.name << ": " << r.out;
        // A refused encode must not create the base. A refused merge must leave its bytes exactly
        // as stored.
        if (encode)
            EXPECT_FALSE(fileExists("base.txt")) << c.name;
        else
            EXPECT_EQ(readFile("base.txt"), c.base) << c.name;
    }
}

// The help names every command the tool takes, so that a teacher finds
// the set commands without the README.
TEST(CatalogueTool, HelpNamesEveryCommand) {
    const ToolRun help = run(catalogueTool + " --help");
    EXPECT_EQ(help.status, 0);
    // The spaces around the command words keep them from matching inside other words of the help
    // text.
    for (const char* command : {" check ", " add ", " import ", " list ", " remove ", "--answer", "--caption", "--clue"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
}

TEST(WordsTool, PrintsTheWordsTheGameUsesAndSaysWhenTheBaseIsCut) {
    FixtureDir dir;
    std::vector<std::string> words;
    // Words "w0" to "w19999". Word number n (1-based) is "w" followed by n - 1, so the 8998th is
    // "w8997".
    for (int i = 0; i < 20000; ++i) words.push_back("w" + std::to_string(i));
    writeFile("big.txt", encodeWordList(words));
    const ToolRun r = run(wordsTool + " --print big.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("big.txt: the word base holds 20000 words; the game uses the first 8998"),
              std::string::npos);
    // The newline on each side makes the search match a whole printed line, not a part of a longer
    // word.
    EXPECT_NE(r.out.find("\nw8997\n"), std::string::npos) << "word 8998 is printed";
    EXPECT_EQ(r.out.find("\nw8998\n"), std::string::npos) << "word 8999 is not";
    // A base that fits says nothing more than its words.
    writeFile("small.txt", encodeWordList({"kotek", "mama"}));
    const ToolRun small = run(wordsTool + " --print small.txt");
    EXPECT_EQ(small.status, 0);
    EXPECT_EQ(small.out, "kotek\nmama\n");
}

TEST(WordsTool, RefusesToMergeBeyondTheTable) {
    FixtureDir dir;
    std::string list;
    for (int i = 0; i < maxBaseWords; ++i) {
        std::string word = "slowo";
        for (int n = i; n > 0; n /= 10) word += static_cast<char>('a' + n % 10);
        list += word + "\n";
    }
    writeFile("list.txt", list);
    ASSERT_EQ(run(wordsTool + " --encode list.txt media/bazaH.txt").status, 0);
    const std::string full = readFile("media/bazaH.txt");
    // A full base takes no new word: the merge is refused and the base stays byte for byte.
    writeFile("nowe.txt", "slowoa\nżabka\n");  // one known word, one new
    const ToolRun r = run(wordsTool + " --add-reviewed nowe.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("would not fit"), std::string::npos) << r.out;
    EXPECT_EQ(readFile("media/bazaH.txt"), full);
}

TEST(CatalogueTool, PassesAGoodCatalogueAndReportsEveryBadLine) {
    FixtureOptions options;
    options.records = goodRecords(14);
    FixtureDir dir(options);
    // The catalogue folder can be given on the command line. Below, check with no argument reads
    // media/ in the working folder.
    ToolRun r = run(catalogueTool + " check " + dir.path());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("14 records, all fine"), std::string::npos) << r.out;
    // The figures come before the verdict, for a maker to weigh.
    for (const char* figure : {"under each caption: Zwierzęta 14 (100.0%);",
                               "animals (captions Zwierzęta Na wsi Ptaki Owady W morzu): 14 (100.0%)",
                               "clues that only ask for the kind: 14 (100.0%)"})
        EXPECT_NE(r.out.find(figure), std::string::npos) << figure << "\n" << r.out;

    std::vector<std::string> lines = goodRecords(14);
    // One line lacks its trailing field and has a capital in its typed form. Both problems are
    // reported on the same line, 2.
    lines[1] = "id1/Zwierzęta/Jakie to zwierzę?/Pies/Pies/pies";
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    writeFile("media/data.txt", text);
    std::remove("media/obrazki/3.jpg");
    writeFile("media/obrazki/5.jpg", "not a picture");
    r = run(catalogueTool + " check");
    EXPECT_EQ(r.status, 1);
    for (const char* expected :
         {"media/data.txt:2: only 5", "media/data.txt:2: typed form (field 4): capital",
          "media/data.txt:4: media/obrazki/3.jpg: the picture is missing",
          "media/data.txt:6: media/obrazki/5.jpg: the picture is not a JPEG file"})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
}

TEST(CatalogueTool, ChecksTheFurtherAnswersBesideTheCatalogue) {
    FixtureOptions options;
    options.records = goodRecords(14);  // kot, pies, ... sowa
    FixtureDir dir(options);
    // The format is a record number, then answers, each ended by a slash. The line starting with #
    // is skipped, since this file passes.
    writeFile("media/hasla.txt", "# dalsze hasła\n0/kotek/kocur/\n1/piesek/\n");
    ToolRun r = run(catalogueTool + " check");
    EXPECT_EQ(r.status, 0) << r.out;

    writeFile("media/hasla.txt", "0/kotek/\n1/kotek/Piesek/\n14/sowa/\n");
    r = run(catalogueTool + " check");
    EXPECT_EQ(r.status, 1);
    for (const char* expected :
         {"media/hasla.txt:2: answer \"kotek\" also answers record 0 (line 1)",
          "media/hasla.txt:2: answer \"Piesek\": capital",
          "media/hasla.txt:3: record 14 is not in the catalogue"})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;

    std::remove("media/hasla.txt");
    // A folder in place of the file is named as such, not read as an empty list.
    ASSERT_EQ(mkdir("media/hasla.txt", 0755), 0);
    r = run(catalogueTool + " check");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("media/hasla.txt: the list of further answers is a folder"), std::string::npos) << r.out;
}

TEST(CatalogueTool, ReportsCutAndHugePicturesWithoutDecodingThem) {
    FixtureOptions options;
    options.records = goodRecords(14);
    FixtureDir dir(options);
    const std::string good = readFile("media/obrazki/0.jpg");
    std::string huge = good;
    // The first baseline frame marker. By the JPEG layout, after its two marker bytes come a
    // two-byte length and a one-byte precision, then the height and the width.
    const size_t sof = huge.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    // Overwrites the height and the width, each as two bytes, with the value the expected message
    // reads: 10000 x 10000.
    huge.replace(sof + 5, 4, "\x27\x10\x27\x10");
    writeFile("media/obrazki/1.jpg", good.substr(0, 100));
    writeFile("media/obrazki/2.jpg", good.substr(0, good.size() / 2));
    writeFile("media/obrazki/3.jpg", huge);
    // Cut by two bytes, the file loses its final end-of-image marker.
    writeFile("media/obrazki/4.jpg", good.substr(0, good.size() - 2));
    // Huffman data under an arithmetic coding's frame marker decoded garbled,
    // and the check called the catalogue all fine.
    std::string sof9 = good;
    // Turns the marker's second byte to C9. That is the frame type for arithmetic coding, while
    // the data that follows stays Huffman coded.
    sof9[sof + 1] = '\xc9';
    writeFile("media/obrazki/5.jpg", sof9);
    const auto start = std::chrono::steady_clock::now();
    const ToolRun r = run(catalogueTool + " check");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.status, 1) << r.out;
    // The tool must refuse the picture from its header alone, without decoding a 10000 x 10000
    // image.
    EXPECT_LT(seconds, 10.0) << "a 10000 x 10000 picture is refused, not decoded";
    for (const char* expected :
         {"media/data.txt:2: media/obrazki/1.jpg: the picture is cut short",
          "media/data.txt:3: media/obrazki/2.jpg: the picture is cut short",
          "media/data.txt:4: media/obrazki/3.jpg: the picture is 10000 x 10000 pixels; a picture may have at most",
          "media/data.txt:5: media/obrazki/4.jpg: the picture is cut short: the image data has no end marker",
          "media/data.txt:6: media/obrazki/5.jpg: the picture is damaged: its frame marker (SOF9) says arithmetic"})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
    EXPECT_EQ(r.out.find("media/data.txt:1:"), std::string::npos) << r.out;
}

TEST(CatalogueTool, ReportsBadBytesLongLinesAndLineEndsAndNamesAMissingCatalogue) {
    FixtureOptions options;
    options.records = goodRecords(14);
    // A lead byte C4 with nothing after it makes byte 7 of the caption invalid UTF-8. "Zwierz"
    // fills bytes 1 to 6.
    options.records[0] = "id0/Zwierz\xc4/Jakie?/Kot/kot/kot/";
    // The explicit length of 38 keeps the NUL inside the clue and the rest of the line. Built from
    // the bare literal, the string would stop at the NUL.
    options.records[1] = std::string("id1/Zwierzęta/Jakie\0?/Pies/pies/pies/", 38);
    // 15 bytes before the run of x, 102400 in it and 15 after make the 102430 of the expected
    // message.
    options.records[2] = "id2/Zwierzęta/" + std::string(100 * 1024, 'x') + "/Koń/koń/kon/";
    options.records[3] += "\r";
    FixtureDir dir(options);
    ToolRun r = run(catalogueTool + " check");
    EXPECT_EQ(r.status, 1);
    for (const char* expected :
         {"media/data.txt:1: the caption (field 1) is not valid UTF-8 at its byte 7",
          "media/data.txt:2: the clue (field 2) holds a NUL byte at its byte 6",
          "media/data.txt:3: the line is 102430 bytes long; a record may take at most 1024",
          "media/data.txt:4: the line ends in CR LF"})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;

    std::remove("media/data.txt");
    r = run(catalogueTool + " check");
    EXPECT_EQ(r.status, 1);
    // Without the catalogue there is nothing else to check, so the output is that single line.
    EXPECT_EQ(r.out, "media/data.txt: the catalogue is missing\n");
    mkdir("media/data.txt", 0700);
    r = run(catalogueTool + " check");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "media/data.txt: the catalogue is a folder, not a regular file\n");
}

TEST(CatalogueTool, MeasuresTextsWithTheGamesFont) {
    FixtureOptions options;
    options.records = goodRecords(14);
    // Narrow letters pass where a count of bytes would not, wide ones fail.
    options.records[0] = "a/iiiiiiiiiiiiiiiiiiiiiiiii/Jakie?/Kot/kot/kot/";
    options.records[1] = "b/WWWWWWWWW/Jakie?/Pies/pies/pies/";
    FixtureDir dir(options);
    const ToolRun r = run(catalogueTool + " check");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find("media/data.txt:1:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("media/data.txt:2: caption"), std::string::npos) << r.out;
}

}  // namespace
