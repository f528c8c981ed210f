// The log of unknown words: appended a line a word, never waiting on what
// stands at its path, never losing a word silently, never gluing one onto
// a last line without its line feed.
#include "data/newWordsLog.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct LogRun {
    std::string errors;
    std::vector<std::string> kept;
};

// Opens the log at `path`, logs the words and closes it, all within a few
// seconds: a log that waits on a pipe fails the test instead of hanging it.
LogRun logWords(const std::string& path, const std::vector<std::string>& words) {
    ::testing::internal::CaptureStderr();
    auto done = std::async(std::launch::async, [&] {
        openNewWordsLog(path);
        for (const std::string& word : words) logNewWord(word);
        closeNewWordsLog();
    });
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << path << ": the log is still waiting after 10 s";
        // Let it go: a reader on the pipe releases a blocked open.
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        done.wait();
        if (fd >= 0) close(fd);
    }
    done.get();
    return {::testing::internal::GetCapturedStderr(), unloggedWords()};
}

struct LogCase {
    const char* name;
    void (*make)();       // what stands there before the first turn
    const char* logPath;  // where the game logs
    const char* path;     // the file that holds the words afterwards
    const char* content;  // what it holds; null: no file to read
    const char* error;    // a text standard error must show; empty: nothing said
    bool kept;            // the words are kept for later
};

const LogCase logCases[] = {
    {"a new log", [] {}, "log.txt", "log.txt", "koty\nżółtko\n", "", false},
    {"a log with earlier words", [] { writeFile("log.txt", "earlier\n"); }, "log.txt", "log.txt", "earlier\nkoty\nżółtko\n", "",
     false},
    {"a last line without its line feed", [] { writeFile("log.txt", "stare"); }, "log.txt", "log.txt",
     "stare\nkoty\nżółtko\n", "", false},
    {"an empty log", [] { writeFile("log.txt", ""); }, "log.txt", "log.txt", "koty\nżółtko\n", "", false},
    {"a folder that does not exist yet", [] {}, "new/odslona/log.txt", "new/odslona/log.txt", "koty\nżółtko\n", "", false},
    {"a link to the player's own log", [] {
         writeFile("mine.txt", "earlier\n");
         (void)!symlink("mine.txt", "log.txt");
     }, "log.txt", "mine.txt", "earlier\nkoty\nżółtko\n", "", false},
    {"a named pipe", [] { mkfifo("log.txt", 0600); }, "log.txt", nullptr, nullptr,
     "log.txt: the log of new words is a named pipe, not a regular file", true},
    {"a folder", [] { mkdir("log.txt", 0700); }, "log.txt", nullptr, nullptr,
     "log.txt: the log of new words is a folder, not a regular file", true},
    {"a link to /dev/full", [] { (void)!symlink("/dev/full", "log.txt"); }, "log.txt", nullptr, nullptr,
     "log.txt: the log of new words is a device, not a regular file", true},
    {"a file where its folder should be", [] { writeFile("new", "x"); }, "new/odslona/log.txt", nullptr, nullptr,
     "new/odslona: cannot create the folder of the log of new words", true},
};

class NewWordsLog : public ::testing::TestWithParam<LogCase> {
protected:
    void SetUp() override { resetNewWordsLog(); }
    void TearDown() override { resetNewWordsLog(); }
};

TEST_P(NewWordsLog, AppendsEachWordOrKeepsItAndSaysWhyOnce) {
    const LogCase& c = GetParam();
    FixtureDir dir;
    c.make();
    const std::string logPath = c.logPath;
    // Two turns: a problem is said once, not at every turn.
    LogRun first = logWords(logPath, {"koty"});
    LogRun second = logWords(logPath, {"żółtko"});
    const std::string errors = first.errors + second.errors;
    if (c.content) EXPECT_EQ(readFile(c.path), c.content);
    if (*c.error) {
        const size_t at = errors.find(c.error);
        EXPECT_NE(at, std::string::npos) << errors;
        EXPECT_EQ(errors.find(c.error, at + 1), std::string::npos) << "said more than once:\n" << errors;
    } else {
        EXPECT_EQ(errors, "");
    }
    if (c.kept) {
        EXPECT_EQ(second.kept, (std::vector<std::string>{"koty", "żółtko"}));
        // At the end of the run the words are not lost without a word.
        ::testing::internal::CaptureStderr();
        reportUnloggedWords();
        const std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(logPath + ": these words the base did not know could not be logged: koty żółtko"),
                  std::string::npos)
            << report;
        EXPECT_TRUE(unloggedWords().empty());
    } else {
        EXPECT_TRUE(second.kept.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NewWordsLog, ::testing::ValuesIn(logCases),
                         [](const ::testing::TestParamInfo<LogCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A full disk cuts a write short: the half-written word is taken back, the
// player is told, and the word is written with the next one once there is
// room. A file size limit stands in for the full disk.
TEST(NewWordsLogFullDisk, TakesBackHalfAWordKeepsItAndWritesItLater) {
    FixtureDir dir;
    resetNewWordsLog();
    // Long enough that the limit leaves room for what standard error's
    // capture writes: it is a file too.
    const std::string earlier = std::string(4000, 'x') + "\n";
    writeFile("log.txt", earlier);
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = old;
    tight.rlim_cur = earlier.size() + 2;  // room for "ko" of "koty\n"
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const LogRun full = logWords("log.txt", {"koty"});
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(readFile("log.txt"), earlier) << "half a word left in the log";
    EXPECT_NE(full.errors.find("log.txt: cannot write (File too large); the word is kept"), std::string::npos)
        << full.errors;
    EXPECT_EQ(full.kept, std::vector<std::string>{"koty"});

    const LogRun later = logWords("log.txt", {"żółtko"});
    EXPECT_EQ(readFile("log.txt"), earlier + "koty\nżółtko\n");
    EXPECT_TRUE(later.kept.empty());
    resetNewWordsLog();
}

}  // namespace
