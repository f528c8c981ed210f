// The readers of the word base, the catalogue and the pictures against files
// that are not what they should be: the wrong kind of file, too much of it,
// broken bytes. None may block, run out of memory or pass it off silently.
#include "core/gameState.h"
#include "data/fileRead.h"
#include "data/loadData.h"
#include "data/wordBase.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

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
    auto result = std::async(std::launch::async, read);
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the read is still waiting after 10 s";
        if (pipeToRelease) {
            const int fd = open(pipeToRelease, O_WRONLY);
            if (fd >= 0) close(fd);
        }
    }
    return result.get();
}

TEST(RegularFileReader, RefusesWhatIsNotARegularFileWithoutWaiting) {
    FixtureDir dir;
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
        const FileRead read = withinSeconds([&] { return readRegularFile(c.path, 1000); }, c.path);
        EXPECT_EQ(read.status, c.status) << c.path;
        EXPECT_EQ(read.content, "") << c.path;
        EXPECT_EQ(fileReadProblem(c.path, read, "word base"), c.problem);
    }
    writeFile("locked", "secret");
    chmod("locked", 0);
    if (geteuid() != 0) {
        const FileRead read = readRegularFile("locked", 1000);
        EXPECT_EQ(read.status, FileReadStatus::unreadable);
        EXPECT_EQ(fileReadProblem("locked", read, "list"), "locked: the list cannot be read (Permission denied)");
    }
}

TEST(RegularFileReader, StopsAtItsBoundAndSaysSo) {
    FixtureDir dir;
    writeFile("ten", "0123456789");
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
    EXPECT_EQ(readRegularFile("lines", 3, true).content, "abc");
    EXPECT_FALSE(readRegularFile("lines", 3, true).cut);
    EXPECT_EQ(readRegularFile("lines", 2, true).content, "ab");
    EXPECT_TRUE(readRegularFile("lines", 2, true).cut);
    // Many chunks' worth.
    writeFile("long", std::string(300000, 'x') + "\nrest");
    const FileRead longLine = readRegularFile("long", 1 << 20, true);
    EXPECT_EQ(longLine.content.size(), 300000u);
    EXPECT_FALSE(longLine.cut);
}

std::vector<std::string> manyWords(int count) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) words.push_back("w" + std::to_string(i));
    return words;
}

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
        writeFile("media/bazaH.txt", storedBase(manyWords(c.words)));
        resetGameState();
        const std::vector<std::string> notes = loadWordBase("media/bazaH.txt", "media/pxx.txt");
        EXPECT_EQ(game.wordCount, c.wordCount) << c.words;
        EXPECT_EQ(game.wordBase[maxBaseWords], "w8997") << c.words;
        if (*c.note) {
            ASSERT_EQ(notes.size(), 1u) << c.words;
            EXPECT_EQ(notes[0], c.note);
        } else {
            EXPECT_TRUE(notes.empty()) << c.words << ": " << notes[0];
        }
    }
}

TEST(WordBaseLimits, ALineLongerThanIsReadIsCutWithANote) {
    FixtureDir dir;
    // Few words, but very long ones.
    writeFile("media/bazaH.txt", storedBase({std::string(700000, 'a'), std::string(700000, 'b')}));
    resetGameState();
    const std::vector<std::string> notes = loadWordBase("media/bazaH.txt", "media/pxx.txt");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "media/bazaH.txt: the word base is longer than 1 MiB; only its first 1 MiB are read");
    EXPECT_EQ(game.wordCount, 2);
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
        std::system("rm -rf media/bazaH.txt");
        c.make();
        EXPECT_EQ(withinSeconds(findDataProblem, "media/bazaH.txt"), c.problem) << c.name;
        resetGameState();
        const auto notes = withinSeconds(
            [] { return loadWordBase("media/bazaH.txt", "media/pxx.txt"); }, "media/bazaH.txt");
        EXPECT_EQ(game.wordCount, 1) << c.name;
        EXPECT_EQ(game.wordBase[1], "") << c.name;
        // An empty file is a base with no words, said once at start-up.
        if (std::string(c.name) != "an empty file") {
            ASSERT_EQ(notes.size(), 1u) << c.name;
            EXPECT_EQ(notes[0], c.problem);
        }
    }
}

TEST(WordBaseLimits, TheTemporaryPlainFileNeverWritesThroughALink) {
    FixtureDir dir;
    writeFile("media/bazaH.txt", storedBase({"kotek", "mama"}));
    writeFile("precious.txt", "keep me");
    ASSERT_EQ(symlink("../precious.txt", "media/pxx.txt"), 0);
    resetGameState();
    loadWordBase("media/bazaH.txt", "media/pxx.txt");
    EXPECT_EQ(game.wordCount, 3);
    EXPECT_EQ(game.wordBase[2], "mama");
    EXPECT_EQ(readFile("precious.txt"), "keep me");
    struct stat st;
    EXPECT_NE(lstat("media/pxx.txt", &st), 0) << "the temporary file (or the link) is left behind";
    // Nothing else is left in the folder either.
    EXPECT_EQ(std::system("test -z \"$(ls media | grep pxx)\""), 0);
}

}  // namespace
