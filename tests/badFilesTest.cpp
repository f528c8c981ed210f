// The readers of the word base, the catalogue and the pictures against files
// that are not what they should be: the wrong kind of file, too much of it,
// broken bytes. None may block, run out of memory or pass it off silently.
#include "core/gameState.h"
#include "data/catalogue.h"
#include "data/catalogueCheck.h"
#include "data/fileRead.h"
#include "data/loadData.h"
#include "data/pictureFile.h"
#include "data/wordBase.h"
#include "support/fixture.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs a read that must not wait on anything. When it does wait (a named
// pipe opened for reading waits for a writer), the pipe is opened and closed
// from here so that the read comes back and the test fails instead of
// hanging.
template <typename Read>
auto withinSeconds(Read read, const char* pipeToRelease = nullptr) {
    // The read runs on a thread of its own, so a read blocked in open() or read() cannot stall the
    // test thread beyond the wait below.
    auto result = std::async(std::launch::async, read);
    // Ten seconds is far beyond any bounded read; only a read that waits on something outside the
    // file reaches the failure.
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the read is still waiting after 10 s";
        if (pipeToRelease) {
            // Opening the pipe for writing pairs with the reader blocked in its open(), and
            // closing it at once gives that reader end of file, so the read returns; for a folder
            // or a missing path this open just fails.
            const int fd = open(pipeToRelease, O_WRONLY);
            if (fd >= 0) close(fd);
        }
    }
    // get() waits for the read in either case; the failure is already recorded, so a blocking read
    // is reported instead of hanging the run.
    return result.get();
}

TEST(RegularFileReader, RefusesWhatIsNotARegularFileWithoutWaiting) {
    FixtureDir dir;
    // The three things that are not regular files are laid side by side, by paths relative to the
    // working folder.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    ASSERT_EQ(mkdir("folder", 0700), 0);
    // An endless file: reading it whole would exhaust memory.
    ASSERT_EQ(symlink("/dev/zero", "zero"), 0);
    const struct {
        const char* path;
        FileReadStatus status;
        const char* problem;
    } cases[] = {
        {"pipe", FileReadStatus::notRegular, "pipe: the word base is a named pipe, not a regular file"},
        {"folder", FileReadStatus::notRegular, "folder: the word base is a folder, not a regular file"},
        {"zero", FileReadStatus::notRegular, "zero: the word base is a device, not a regular file"},
        {"missing", FileReadStatus::missing, "missing: the word base is missing"},
        {"folder/missing/x", FileReadStatus::missing, "folder/missing/x: the word base is missing"},
    };
    for (const auto& c : cases) {
        // The bound is 1000 bytes; each path doubles as the pipe to release, which only matters
        // for "pipe".
        const FileRead read = withinSeconds([&] { return readRegularFile(c.path, 1000); }, c.path);
        EXPECT_EQ(read.status, c.status) << c.path;
        // A refused read leaves the content empty, whatever lies at the path.
        EXPECT_EQ(read.content, "") << c.path;
        // The third argument names what the file is in the message, and a path through a folder
        // that is not there counts as missing, not unreadable.
        EXPECT_EQ(fileReadProblem(c.path, read, "word base"), c.problem);
    }
    writeFile("locked", "secret");
    // Mode 0 denies reading to every user but root, who reads the file regardless.
    chmod("locked", 0);
    // Under root the refusal cannot be provoked, so the check is skipped.
    if (geteuid() != 0) {
        const FileRead read = readRegularFile("locked", 1000);
        EXPECT_EQ(read.status, FileReadStatus::unreadable);
        // The label "list" takes the place "word base" had above, and the system's error text
        // follows in parentheses.
        EXPECT_EQ(fileReadProblem("locked", read, "list"), "locked: the list cannot be read (Permission denied)");
    }
}

TEST(RegularFileReader, StopsAtItsBoundAndSaysSo) {
    FixtureDir dir;
    writeFile("ten", "0123456789");
    // A bound equal to the file's 10 bytes reads it whole and uncut; one less keeps 9 bytes and
    // marks the cut; a bound of 0 on a file with bytes reads nothing and still marks a cut; with
    // firstLine and no line feed in the file, the whole file is the line.
    const struct {
        size_t bound;
        bool firstLine;
        const char* content;
        bool cut;
    } cases[] = {{10, false, "0123456789", false}, {9, false, "012345678", true},
                 {0, false, "", true},             {100, true, "0123456789", false}};
    for (const auto& c : cases) {
        const FileRead read = readRegularFile("ten", c.bound, c.firstLine);
        EXPECT_EQ(read.status, FileReadStatus::ok);
        EXPECT_EQ(read.content, c.content) << c.bound;
        EXPECT_EQ(read.cut, c.cut) << c.bound;
    }
    // The first line: the line feed ends it and is not kept, whatever
    // follows; a line longer than the bound is cut.
    writeFile("lines", "abc\ndef\n");
    // "abc" is 3 bytes, exactly the bound, and the line feed after it ends the line, so nothing is
    // cut.
    EXPECT_EQ(readRegularFile("lines", 3, true).content, "abc");
    EXPECT_FALSE(readRegularFile("lines", 3, true).cut);
    EXPECT_EQ(readRegularFile("lines", 2, true).content, "ab");
    EXPECT_TRUE(readRegularFile("lines", 2, true).cut);
    // Many chunks' worth.
    writeFile("long", std::string(300000, 'x') + "\nrest");
    // The bound of 1 MiB is far above the 300000-byte line, so the read has to join its pieces and
    // stop at the line feed; "rest" never reaches the result.
    const FileRead longLine = readRegularFile("long", 1 << 20, true);
    EXPECT_EQ(longLine.content.size(), 300000u);
    EXPECT_FALSE(longLine.cut);
}

// Gives "w0", "w1" up to "w<count-1>": distinct short words whose position can be read from their
// text.
std::vector<std::string> manyWords(int count) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) words.push_back("w" + std::to_string(i));
    return words;
}

// Each word is followed by 'q', and the whole is then encoded with encodeShifted, the stored form
// loadWordBase decodes.
std::string storedBase(const std::vector<std::string>& words) {
    std::string plain;
    for (const std::string& w : words) plain += w + "q";
    return encodeShifted(plain);
}

TEST(WordBaseLimits, ABaseOfMoreWordsThanTheTableIsCutWithANote) {
    FixtureDir dir;
    const struct {
        int words;
        int wordCount;
        const char* note;
    } cases[] = {
        {8998, 8999, ""},
        {8999, 8999, "media/bazaH.txt: the word base holds 8999 words; the game uses the first 8998"},
        {20000, 8999, "media/bazaH.txt: the word base holds 20000 words; the game uses the first 8998"},
        // More than is read at all: the count is not known.
        {1000000, 8999,
         "media/bazaH.txt: the word base holds more than 8998 words; the game uses the first 8998"},
    };
    for (const auto& c : cases) {
        // Each case rewrites the base and resets the game state, so no words of the case before
        // carry over.
        writeFile("media/bazaH.txt", storedBase(manyWords(c.words)));
        resetGameState();
        const std::vector<std::string> notes = loadWordBase("media/bazaH.txt");
        // The count is one more than the words kept, slot 0 staying unused, as the empty base
        // (count 1) and the two-word base (count 3) below show.
        EXPECT_EQ(game.wordCount, c.wordCount) << c.words;
        // Words start at slot 1, so slot maxBaseWords holds the 8998th word, w8997, whether the
        // base held 8998, 8999, 20000 or a million words.
        EXPECT_EQ(game.wordBase[maxBaseWords], "w8997") << c.words;
        if (*c.note) {
            ASSERT_EQ(notes.size(), 1u) << c.words;
            EXPECT_EQ(notes[0], c.note);
        } else {
            // The streamed notes[0] is evaluated only when the expectation fails, that is only
            // when notes is not empty.
            EXPECT_TRUE(notes.empty()) << c.words << ": " << notes[0];
        }
    }
}

TEST(WordBaseLimits, ALineLongerThanIsReadIsCutWithANote) {
    FixtureDir dir;
    // Few words, but very long ones.
    writeFile("media/bazaH.txt", storedBase({std::string(700000, 'a'), std::string(700000, 'b')}));
    resetGameState();
    const std::vector<std::string> notes = loadWordBase("media/bazaH.txt");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "media/bazaH.txt: the word base is longer than 1 MiB; only its first 1 MiB are read");
    EXPECT_EQ(game.wordCount, 2);
    // The first word and its 'q' take 700001 of the 1048576 bytes read, which leaves 348575 bytes
    // of the second word, still counted as a word.
    EXPECT_EQ(game.wordBase[2].size(), (1u << 20) - 700001);
}

TEST(WordBaseLimits, WhatIsNotAFileIsRefusedAtStartUpAndNotRead) {
    FixtureDir dir;
    const struct {
        const char* name;
        void (*make)();
        const char* problem;
    } cases[] = {
        {"a named pipe", [] { mkfifo("media/bazaH.txt", 0600); },
         "media/bazaH.txt: the word base is a named pipe, not a regular file"},
        {"/dev/zero", [] { (void)!symlink("/dev/zero", "media/bazaH.txt"); },
         "media/bazaH.txt: the word base is a device, not a regular file"},
        {"a folder", [] { mkdir("media/bazaH.txt", 0700); },
         "media/bazaH.txt: the word base is a folder, not a regular file"},
        {"an empty file", [] { writeFile("media/bazaH.txt", ""); }, "media/bazaH.txt: the word base is empty"},
    };
    for (const auto& c : cases) {
        // Whatever the case before left at the path is removed first, or mkfifo, symlink and mkdir
        // would fail on a name already taken.
        std::system("rm -rf media/bazaH.txt");
        c.make();
        // findDataProblem is the start-up check: it must name the problem without reading the pipe
        // or the endless device.
        EXPECT_EQ(withinSeconds(findDataProblem, "media/bazaH.txt"), c.problem) << c.name;
        resetGameState();
        const auto notes = withinSeconds(
            [] { return loadWordBase("media/bazaH.txt"); }, "media/bazaH.txt");
        // Every refused base leaves the game without words: a count of 1 and an empty slot 1.
        EXPECT_EQ(game.wordCount, 1) << c.name;
        EXPECT_EQ(game.wordBase[1], "") << c.name;
        // An empty file is a base with no words, said once at start-up.
        if (std::string(c.name) != "an empty file") {
            ASSERT_EQ(notes.size(), 1u) << c.name;
            EXPECT_EQ(notes[0], c.problem);
        }
    }
}

// The base is decoded in memory: whatever a player keeps under the name of
// the old plain copy stays as it was, and nothing new appears beside it.
TEST(WordBaseLimits, APlayersPxxFileOrLinkIsNeverTouched) {
    const struct {
        const char* name;
        void (*make)();
    } cases[] = {
        {"a player's own file", [] { writeFile("media/pxx.txt", "my own notes"); }},
        {"a link to a player's file", [] { (void)!symlink("../precious.txt", "media/pxx.txt"); }},
        {"a dangling link", [] { (void)!symlink("../nowhere.txt", "media/pxx.txt"); }},
        {"nothing", [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, so the file or link of one case never meets the next.
        FixtureDir dir;
        writeFile("media/bazaH.txt", storedBase({"kotek", "mama"}));
        writeFile("precious.txt", "keep me");
        c.make();
        struct stat before {};
        // lstat, not stat, so a link is seen as itself, and a dangling link still counts as
        // present.
        const bool existed = lstat("media/pxx.txt", &before) == 0;
        // Only a regular file has content to compare; what a link points to is checked through
        // precious.txt.
        const std::string content = existed && S_ISREG(before.st_mode) ? readFile("media/pxx.txt") : "";
        resetGameState();
        loadWordBase("media/bazaH.txt");
        EXPECT_EQ(game.wordCount, 3);
        EXPECT_EQ(game.wordBase[2], "mama");
        EXPECT_EQ(readFile("precious.txt"), "keep me");
        struct stat after {};
        ASSERT_EQ(lstat("media/pxx.txt", &after) == 0, existed);
        if (existed) {
            // The same inode shows the entry was not replaced, by a rename over it for one; the
            // same modification time shows it was not written.
            EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
            EXPECT_EQ(after.st_mtime, before.st_mtime);
            if (S_ISREG(before.st_mode)) {
                EXPECT_EQ(readFile("media/pxx.txt"), content);
            }
        }
        struct stat st;
        // The dangling link leads from media to nowhere.txt in the fixture folder, so any write
        // through it would have created this file.
        EXPECT_NE(stat("nowhere.txt", &st), 0) << "written through the dangling link";
        // Lists media, drops the exact name pxx.txt and fails if any other name holding pxx
        // remains, such as a temporary or backup copy; test -z exits 0 only on empty output.
        EXPECT_EQ(std::system("test -z \"$(ls media | grep -v '^pxx.txt$' | grep pxx)\""), 0);
    }
}

// --- the catalogue -----------------------------------------------------------

TEST(CatalogueText, BadBytesAreFoundAndDrawnAsQuestionMarks) {
    const struct {
        std::string text;
        size_t bad;  // npos: valid
        const char* drawn;
    } cases[] = {
        {"Zwierzęta, źdźbło", std::string::npos, "Zwierzęta, źdźbło"},
        {"Ptak \xf0\x9f\x90\xa6!", std::string::npos, "Ptak \xf0\x9f\x90\xa6!"},
        {"Zwierz\xc4", 6, "Zwierz?"},                       // a letter cut in two
        {"a\xa0" "b", 1, "a?b"},                                // a lone continuation byte
        {"Caf\xe9 noir", 3, "Caf? noir"},                    // Latin-1, not UTF-8
        {"\xc0\xaf", 0, "??"},                               // an overlong "/"
        {"\xed\xa0\x80", 0, "???"},                          // a surrogate
        {"\xf4\x90\x80\x80", 0, "????"},                     // past U+10FFFF
        {std::string("Ko\0t", 4), 2, "Ko?t"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(badTextByte(c.text), c.bad) << c.drawn;
        EXPECT_EQ(drawableText(c.text), c.drawn);
    }
}

TEST(CatalogueText, LongLinesAreCutCarriageReturnsDroppedAndEachSaidOnce) {
    FixtureDir dir;
    // 100 KiB of clue, a hundred times what a record may take.
    const std::string longClue(100 * 1024, 'x');
    writeFile("media/data.txt", "a/b/c/d/e/f/\r\n" "g/h/" + longClue + "/j/k/l/\r\n"
                                "m/n/o/p/q/r/\n" "s/t/u/v/w/x/");
    const CatalogueText text = readCatalogueText("media/data.txt");
    // Four records, the last line without a line feed included.
    ASSERT_EQ(text.lines.size(), 4u);
    // The CR is dropped from the text kept.
    EXPECT_EQ(text.lines[0], "a/b/c/d/e/f/");
    EXPECT_EQ(text.lines[1].size(), maxRecordBytes);
    EXPECT_EQ(text.lines[3], "s/t/u/v/w/x/");
    std::vector<std::string> notes = catalogueNotes("media/data.txt");
    ASSERT_EQ(notes.size(), 3u);
    // The length is counted without the CR: 4 bytes of "g/h/", 102400 of clue and 7 of "/j/k/l/"
    // make 102411.
    EXPECT_EQ(notes[0], "media/data.txt:2: the line is 102411 bytes long; a record may take at most 1024, "
                        "the rest is dropped");
    EXPECT_EQ(notes[1].rfind("media/data.txt:1: the line ends in CR LF", 0), 0u) << notes[1];
    // The cut took the record's answers with it.
    EXPECT_EQ(notes[2], "media/data.txt:2: the record has no shown answer (field 3); it is left out of the game");

    // A cut never splits a letter.
    writeFile("media/data.txt", "a/" + std::string(1021, 'x') + "ą/");
    // "a/" and 1021 bytes of x make 1023; the two bytes of "ą" would reach 1025, past the 1024 a
    // record may take, so the whole letter is dropped rather than its first byte kept.
    EXPECT_EQ(readCatalogueText("media/data.txt").lines[0], "a/" + std::string(1021, 'x'));

    // The clue that the game draws is bounded too.
    writeFile("media/data.txt", "g/h/" + longClue + "/j/k/l/\n");
    std::string fields[catalogueFields];
    readCatalogueRecord("media/data.txt", 0, fields);
    // The record is cut at maxRecordBytes, of which "g/h/" takes 4, so the clue in field 2 keeps
    // the rest and field 3 onward is empty.
    EXPECT_EQ(fields[2].size(), maxRecordBytes - 4);
    EXPECT_EQ(fields[3], "");
}

TEST(CatalogueText, AFileLargerThanIsReadKeepsItsWholeLines) {
    FixtureDir dir;
    std::string content;
    const std::string line = "id/" + std::string(1000, 'x') + "/c/d/e/f/\n";  // 1013 bytes
    while (content.size() <= maxCatalogueBytes) content += line;
    writeFile("media/data.txt", content);
    const CatalogueText text = readCatalogueText("media/data.txt");
    // Only lines wholly inside the bound are kept: with the 4 MiB the note names, 4194304 / 1013
    // rounds down to 4140 lines.
    EXPECT_EQ(text.lines.size(), maxCatalogueBytes / line.size());
    // The last line kept is whole, without its line feed, never a piece cut at the bound.
    EXPECT_EQ(text.lines.back(), line.substr(0, line.size() - 1));
    // These notes carry a message without the path, unlike the strings catalogueNotes returns.
    ASSERT_EQ(text.notes.size(), 1u);
    EXPECT_EQ(text.notes[0].message,
              "the catalogue is larger than 4 MiB; only the records in its first 4 MiB are read");
}

TEST(CatalogueText, TheGameSaysWhatIsWrongAtStartUpAndDrawsTheTextAllTheSame) {
    FixtureOptions options;
    options.records[3] = "id3/Zwierz\xc4/Co to?/Kot/kot/kot/";
    // The length 38 keeps the NUL and everything after it; built from the literal alone, the
    // string would end before the NUL.
    options.records[5] = std::string("id5/Ptaki/Co to \0jest?/Sowa/sowa/sowa/", 38);
    FixtureDir dir(options);
    ::testing::internal::CaptureStderr();
    loadData();
    const std::string said = ::testing::internal::GetCapturedStderr();
    // A bad byte does not cost a record its place: both still count among the pictures.
    EXPECT_EQ(game.pictureCount, 14);
    // Byte positions in messages count from 1: the cut letter's first byte sits at index 6 of the
    // caption, which is byte 7.
    EXPECT_NE(said.find("odslona: media/data.txt:4: the caption (field 1) is not valid UTF-8 at its byte 7"),
              std::string::npos)
        << said;
    // The NUL likewise sits at index 6 of "Co to \0jest?", byte 7.
    EXPECT_NE(said.find("odslona: media/data.txt:6: the clue (field 2) holds a NUL byte at its byte 7"),
              std::string::npos)
        << said;
    // Exactly the two notes reach standard error, one line each.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    std::string fields[catalogueFields];
    readCatalogueRecord("media/data.txt", 3, fields);
    EXPECT_EQ(fields[1], "Zwierz?");
    readCatalogueRecord("media/data.txt", 5, fields);
    // The NUL is drawn as '?', and field 4 after it is still read, so the NUL does not end the
    // record.
    EXPECT_EQ(fields[2], "Co to ?jest?");
    EXPECT_EQ(fields[4], "sowa");
}

// A record the game cannot play (no answer, no clue, a blank line) once
// started silently, counted towards the thirteen, and the right answer then
// got "Złe hasło". It is named and left out.
TEST(CatalogueText, RecordsThatCannotMakeARoundAreNamedAndLeftOut) {
    const struct {
        const char* record;
        const char* said;
    } cases[] = {
        {"", "a blank line; no record is read from it"},
        {"id/Ptaki/Co to?/Sowa//", "the record has no typed answer (field 4); it is left out of the game"},
        {"id/Ptaki/Co to?/Sowa", "the record has no typed answer (field 4)"},
        {"id/Ptaki/ /Sowa/sowa/sowa/", "the record has no clue (field 2)"},
        {"id//Co to?/Sowa/sowa/sowa/", "the record has no caption (field 1)"},
        {"id/Ptaki/Co to?//sowa/sowa/", "the record has no shown answer (field 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        FixtureOptions options;
        options.records[4] = c.record;
        FixtureDir dir(options);
        ::testing::internal::CaptureStderr();
        loadData();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(std::string("odslona: media/data.txt:5: ") + c.said), std::string::npos) << said;
        // Every case leaves 13 pictures, one fewer than the 14 when every record can be used.
        EXPECT_EQ(game.pictureCount, 13);
        // pictureLines holds the record indexes rounds are drawn from; the left-out record 4 must
        // not be among them.
        EXPECT_EQ(std::count(game.pictureLines.begin(), game.pictureLines.end(), 4), 0);
    }
    // An empty string from recordUnusable means the game can play the record.
    EXPECT_EQ(recordUnusable("id/Ptaki/Co to?/Sowa/sowa//"), "") << "field 5 may be empty";
}

TEST(CatalogueText, StartUpPrintsAFewNotesAndCountsTheRest) {
    FixtureOptions options;
    options.records = FixtureOptions::defaultRecords(30);
    // The byte 0xff is put right after the first '/', into the caption, so each of the 30 records
    // gives exactly one note.
    for (std::string& record : options.records) record.insert(record.find('/') + 1, "\xff");  // every caption
    FixtureDir dir(options);
    ::testing::internal::CaptureStderr();
    loadData();
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The shown notes, one line each, and one summary line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), static_cast<long>(maxCatalogueNotesShown) + 1);
    EXPECT_NE(said.find("odslona: media/data.txt:14: the caption"), std::string::npos) << said;
    EXPECT_EQ(said.find("odslona: media/data.txt:21: the caption"), std::string::npos) << said;
    EXPECT_NE(said.find("odslona: media/data.txt: 10 more like these; odslona-catalogue check lists them all"),
              std::string::npos)
        << said;
}

TEST(CatalogueText, StartUpNamesTheCatalogueThatCannotServe) {
    const struct {
        const char* name;
        void (*make)();
        const char* problem;
    } cases[] = {
        {"missing", [] { std::remove("media/data.txt"); }, "media/data.txt: the catalogue is missing"},
        {"folder", [] { mkdir("media/data.txt", 0700); },
         "media/data.txt: the catalogue is a folder, not a regular file"},
        {"pipe", [] { mkfifo("media/data.txt", 0600); },
         "media/data.txt: the catalogue is a named pipe, not a regular file"},
        {"empty", [] { writeFile("media/data.txt", ""); }, "media/data.txt: the catalogue is empty"},
        {"12 blank lines", [] { writeFile("media/data.txt", std::string(12, '\n')); },
         "media/data.txt: a game needs at least 13 pictures, the catalogue holds 0 usable records (12 left out, "
         "the first on line 1: a blank line; no record is read from it)"},
    };
    // With 12 blank lines, each is counted as left out, and 0 usable records fall short of the 13
    // a game needs.
    for (const auto& c : cases) {
        FixtureDir dir;
        // The fixture's own catalogue goes before each case lays its thing at that path; for
        // "missing" this is all there is to do.
        std::remove("media/data.txt");
        c.make();
        EXPECT_EQ(withinSeconds(findDataProblem, "media/data.txt"), c.problem) << c.name;
    }
}

// --- pictures ----------------------------------------------------------------

// A real JPEG as the fixture writes it, and changes made to it.
std::string fixtureJpeg() {
    // The fixture folder lives only for this call; the picture's bytes are read before it goes.
    FixtureDir dir;
    return readFile("media/obrazki/0.jpg");
}

// The first SOF0 marker, or npos when the bytes hold none.
size_t frameHeaderAt(const std::string& jpeg) { return jpeg.find("\xff\xc0"); }

std::string withFrameSize(std::string jpeg, int width, int height) {
    const size_t sof = frameHeaderAt(jpeg);
    // In a frame header the 2-byte marker is followed by a 2-byte length and a 1-byte precision,
    // then height and width, each 2 bytes big-endian, hence offset 5; for 10000 the two bytes are
    // 0x27 and 0x10.
    const char size[4] = {static_cast<char>(height >> 8), static_cast<char>(height & 255),
                          static_cast<char>(width >> 8), static_cast<char>(width & 255)};
    // Only the four size bytes change, so a check can tell a bad size from any other fault.
    jpeg.replace(sof + 5, 4, std::string(size, 4));
    return jpeg;
}

// The first byte of the image data: after the first scan header.
size_t imageDataAt(const std::string& jpeg) {
    const size_t sos = jpeg.find("\xff\xda");
    // The 2-byte big-endian length counts itself but not the marker, so the data begins 2 + length
    // bytes after the marker.
    const size_t length = (static_cast<unsigned char>(jpeg[sos + 2]) << 8) | static_cast<unsigned char>(jpeg[sos + 3]);
    return sos + 2 + length;
}

TEST(PictureCheck, ReadsTheFrameSizeAndFindsFilesCutShortOrTooLarge) {
    const std::string good = fixtureJpeg();
    // The helpers below need a SOF0 header in the fixture's picture.
    ASSERT_NE(frameHeaderAt(good), std::string::npos);
    const JpegCheck whole = checkJpeg(good);
    EXPECT_EQ(whole.problem, "");
    EXPECT_EQ(whole.width, 140);
    EXPECT_EQ(whole.height, 100);

    std::string withThumbnail = good;
    // A segment whose bytes hold an end marker (as an embedded thumbnail
    // does) is skipped by its length.
    withThumbnail.insert(2, std::string("\xff\xe1\x00\x08\xff\xd8\xff\xd9", 8));
    std::string withRestarts = good;
    // Restart markers, stuffed bytes and fill bytes inside the image data.
    withRestarts.insert(imageDataAt(good) + 3, std::string("\xff\xd3\xff\x00\xff\xff\xd4", 7));
    // Every segment up to the image data, with no data and no end marker.
    const std::string header = good.substr(0, imageDataAt(good));
    // 4096 x 4096 is 16777216 pixels and passes; 4097 x 4096 is 16781312 and is refused though no
    // side passes 8192; 2000 x 8192 is 16384000 with one side at the limit; in the short segment,
    // length 0x0100 announces 256 bytes where the file ends after 9.
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;  // a part of it; "" when the picture can be used
    } cases[] = {
        {"thumbnail", withThumbnail, ""},
        {"restarts", withRestarts, ""},
        {"largest allowed", withFrameSize(good, 4096, 4096), ""},
        {"tall and narrow", withFrameSize(good, 2000, 8192), ""},
        {"10000 x 10000", withFrameSize(good, 10000, 10000),
         "is 10000 x 10000 pixels; a picture may have at most 8192 on a side and 16 million pixels"},
        {"too wide", withFrameSize(good, 8193, 10), "is 8193 x 10 pixels"},
        {"too many pixels", withFrameSize(good, 4097, 4096), "is 4097 x 4096 pixels"},
        {"no height", withFrameSize(good, 560, 0), "has no size in its frame header"},
        {"end marker lost", good.substr(0, good.size() - 2), "is cut short: the image data has no end marker"},
        {"cut in half", good.substr(0, good.size() / 2), "is cut short"},
        {"cut to 100 bytes", good.substr(0, 100), "is cut short"},
        {"header only", header, "is cut short: the image data has no end marker"},
        {"segment past the end", std::string("\xff\xd8\xff\xe0\x01\x00" "abc", 9),
         "is cut short at byte 9, inside a segment of 256 bytes"},
        {"segment of length 0", std::string("\xff\xd8\xff\xe0\x00\x00\xff\xd9", 8), "is broken"},
        {"no image at all", std::string("\xff\xd8\xff\xd9", 4), "ends before its image data"},
        {"scan before frame", std::string("\xff\xd8\xff\xda\x00\x02\xff\xd9", 8),
         "image data before the frame header"},
        {"text", "not a picture", "is not a JPEG file"},
        {"PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "is not a JPEG file"},
        {"empty", "", "is not a JPEG file"},
    };
    for (const auto& c : cases) {
        const JpegCheck check = checkJpeg(c.bytes);
        // An empty expected problem asks for none; otherwise the expected text need only appear
        // somewhere in the message.
        if (*c.problem == '\0')
            EXPECT_EQ(check.problem, "") << c.name;
        else
            EXPECT_NE(check.problem.find(c.problem), std::string::npos) << c.name << ": " << check.problem;
    }
}

// Picture loading needs the image add-on; a memory bitmap needs no display.
class PictureLoad : public ::testing::Test {
protected:
    // al_init and the image add-on must come before any loadPicture, and memory bitmaps need no
    // display.
    void SetUp() override {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_image_addon());
        // The flags for new bitmaps are Allegro state that outlives the test, so they are kept
        // here and put back in TearDown.
        keepFlags_ = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    }
    void TearDown() override { al_set_new_bitmap_flags(keepFlags_); }

private:
    // The new-bitmap flags in force before SetUp.
    int keepFlags_ = 0;
};

TEST_F(PictureLoad, DecodesAGoodPictureAndRefusesTheRestNamingTheFile) {
    FixtureDir dir;
    // The fixture's good picture, 140 x 100 pixels, as the checks above read it.
    const std::string good = readFile("media/obrazki/0.jpg");
    writeFile("huge.jpg", withFrameSize(good, 10000, 10000));
    writeFile("half.jpg", good.substr(0, good.size() / 2));
    // Only the PNG signature, under a .jpg name.
    writeFile("png.jpg", std::string("\x89PNG\r\n\x1a\n", 8));
    mkfifo("pipe.jpg", 0600);
    // Huffman-coded data under an arithmetic coding's frame marker (SOF9):
    // decoded, it came out garbled, with a warning that named no file.
    std::string sof9 = good;
    // The byte after 0xFF turns the SOF0 marker into SOF9, while the Huffman tables and coded data
    // stay as they were.
    sof9[sof9.find("\xff\xc0")+1] = '\xc9';
    writeFile("sof9.jpg", sof9);
    // The decoder's own warnings name the file too.
    const std::size_t scan = good.find("\xff\xda");
    // A restart marker spliced in 40 bytes past the scan marker makes the decoder warn of corrupt
    // data, and that message must carry the file's name.
    writeFile("extra.jpg", good.substr(0, scan + 40) + "\xff\xd3" + good.substr(scan + 40));
    const struct {
        const char* path;
        const char* problem;
    } cases[] = {
        {"media/obrazki/0.jpg", ""},
        {"huge.jpg", "huge.jpg: the picture is 10000 x 10000 pixels"},
        {"half.jpg", "half.jpg: the picture is cut short"},
        {"png.jpg", "png.jpg: the picture is not a JPEG file"},
        {"pipe.jpg", "pipe.jpg: the picture is a named pipe, not a regular file"},
        {"missing.jpg", "missing.jpg: the picture is missing"},
        {"sof9.jpg", "sof9.jpg: the picture is damaged: its frame marker (SOF9) says arithmetic coding, but it "
                     "holds Huffman tables"},
        {"extra.jpg", "extra.jpg: the picture is damaged (Corrupt JPEG data"},
    };
    for (const auto& c : cases) {
        std::string problem;
        const auto start = std::chrono::steady_clock::now();
        // The path lets a load blocked on the pipe be released.
        ALLEGRO_BITMAP* picture = withinSeconds([&] { return loadPicture(c.path, &problem); }, c.path);
        // Each load, refusals included, must come back within 2 s.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0)
            << c.path;
        if (*c.problem == '\0') {
            ASSERT_NE(picture, nullptr) << problem;
            EXPECT_EQ(al_get_bitmap_width(picture), 140);
            EXPECT_EQ(al_get_bitmap_height(picture), 100);
            // The caller owns the bitmap and destroys it.
            al_destroy_bitmap(picture);
        } else {
            EXPECT_EQ(picture, nullptr) << c.path;
            // rfind at position 0 tests that the problem starts with the expected text, the file's
            // name first.
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
        }
    }
}

}  // namespace
