// The bank file: its content, what the game makes of every kind of file it
// may find in the bank's place, and how it writes the bank back.
#include "data/bank.h"
#include "core/gameState.h"
#include "platform/scripted.h"
#include "shell/mainLoop.h"
#include "support/fixture.h"
#include "support/gameRun.h"
#include "support/isolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <dirent.h>
#include <initializer_list>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// --- the content ------------------------------------------------------------

struct ContentCase {
    const char* content;
    BankValue value;
    int amount;
};

void PrintTo(const ContentCase& c, std::ostream* os) { *os << '"' << c.content << '"'; }

class BankContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(BankContent, SkipsTheFirstWordAndReadsTheAmountWithinTheLimit) {
    int amount = -1;
    EXPECT_EQ(parseBankValue(GetParam().content, &amount), GetParam().value);
    EXPECT_EQ(amount, GetParam().amount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BankContent,
    ::testing::Values(ContentCase{"123 450", BankValue::amount, 450},
                      ContentCase{"abc 450", BankValue::amount, 450},
                      ContentCase{"123 -20", BankValue::amount, -20},
                      ContentCase{"123 +5", BankValue::amount, 5},
                      ContentCase{"  123\n\t77\n", BankValue::amount, 77},
                      ContentCase{"123 450zł", BankValue::amount, 450},
                      ContentCase{"123 1000000000", BankValue::amount, 1000000000},
                      ContentCase{"123 -1000000000", BankValue::amount, -1000000000},
                      ContentCase{"450", BankValue::noNumber, 0},
                      ContentCase{"", BankValue::noNumber, 0},
                      ContentCase{"123 zero", BankValue::noNumber, 0},
                      ContentCase{"123 -", BankValue::noNumber, 0},
                      ContentCase{"123 1000000001", BankValue::outOfRange, 0},
                      ContentCase{"123 -1000000001", BankValue::outOfRange, 0},
                      ContentCase{"123 99999999999999999999999999", BankValue::outOfRange, 0}));

// --- what lies in the bank's place ------------------------------------------

struct DiskCase {
    const char* name;
    // Lays the thing at path, in a fixture folder of its own.
    std::function<void(const std::string& path)> lay;
    int amount;
    bool writable;
    // A part of the problem reported, which also names the file; empty: no
    // problem.
    const char* problem;
};

void PrintTo(const DiskCase& c, std::ostream* os) { *os << c.name; }

// "a link to a bank" -> "ALinkToABank", for the test's name.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    bool upper = true;
    for (const char* c = info.param.name; *c; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

bool runningAsRoot() { return geteuid() == 0; }

const DiskCase diskCases[] = {
    {"missing", [](const std::string&) {}, 0, true, ""},
    {"a bank", [](const std::string& p) { writeFile(p, "123 450"); }, 450, true, ""},
    {"no number after the word", [](const std::string& p) { writeFile(p, "450"); }, 0, true, ""},
    {"a link to a bank",
     [](const std::string& p) {
         writeFile(p + ".real", "123 77");
         symlink((p + ".real").c_str(), p.c_str());
     },
     77, true, ""},
    {"a link to nothing yet",
     [](const std::string& p) { symlink((p + ".real").c_str(), p.c_str()); }, 0, true, ""},
    {"an amount beyond the limit", [](const std::string& p) { writeFile(p, "123 1000000001"); }, 0,
     false, "corrupt"},
    {"a folder", [](const std::string& p) { mkdir(p.c_str(), 0755); }, 0, false,
     "not a regular file"},
    {"a named pipe", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, 0, false,
     "not a regular file"},
    {"a link to an endless device",
     [](const std::string& p) { symlink("/dev/zero", p.c_str()); }, 0, false, "not a regular file"},
    {"a loop of links",
     [](const std::string& p) {
         symlink((p + ".b").c_str(), p.c_str());
         symlink(p.c_str(), (p + ".b").c_str());
     },
     0, false, "cannot read the bank"},
    {"one byte more than a bank may hold",
     [](const std::string& p) { writeFile(p, std::string(bankFileMaxBytes - 6, ' ') + "123 50\n"); },
     0, false, "257 bytes, too large"},
    {"1 GB",
     [](const std::string& p) {
         const int fd = open(p.c_str(), O_CREAT | O_WRONLY, 0644);
         ASSERT_EQ(ftruncate(fd, 1LL << 30), 0);
         close(fd);
     },
     0, false, "1073741824 bytes, too large"},
    // Root reads a file of mode 000 all the same: the bank is then read and
    // saved as usual.
    {"mode 000",
     [](const std::string& p) {
         writeFile(p, "123 450");
         chmod(p.c_str(), 0);
     },
     runningAsRoot() ? 450 : 0, runningAsRoot(), runningAsRoot() ? "" : "Permission denied"},
};

class BankOnDisk : public ::testing::TestWithParam<DiskCase> {};

// A bare temporary folder: reading needs no media.
struct ScratchFolder {
    const std::string path = makeTemporaryFolder("odslona-bank");
    ~ScratchFolder() { removeTree(path); }
};

TEST_P(BankOnDisk, IsReadWithinBoundsAndKeptWhenItCannotBeUsed) {
    ScratchFolder dir;
    const std::string path = dir.path + "/bank.txt";
    GetParam().lay(path);
    const auto start = std::chrono::steady_clock::now();
    const BankFile bank = readBankFile(path);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(bank.amount, GetParam().amount);
    EXPECT_EQ(bank.writable, GetParam().writable);
    const std::string problem = GetParam().problem;
    if (problem.empty()) {
        EXPECT_EQ(bank.problem, "");
    } else {
        EXPECT_NE(bank.problem.find(problem), std::string::npos) << bank.problem;
        EXPECT_EQ(bank.problem.find(path), 0u) << "names the file: " << bank.problem;
        EXPECT_NE(bank.problem.find("leaves the file as it is"), std::string::npos) << bank.problem;
    }
    // Nothing is read beyond a short line, however large the file.
    EXPECT_LT(seconds, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, BankOnDisk, ::testing::ValuesIn(diskCases), caseName<DiskCase>);

// The same things met by the game itself: a file it cannot use is named on
// standard error, the game plays on with an empty bank, and the file is
// exactly as it was afterwards, even when the bank changed meanwhile.
class BankInGame : public ::testing::TestWithParam<DiskCase> {};

// What lies at path, as far as a test can tell two of them apart.
std::string describeFile(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return "nothing";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a pipe";
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        return "a link to " + std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
    }
    if (st.st_size > 4096) return std::to_string(st.st_size) + " bytes";
    return "\"" + readFile(path) + "\"";
}

TEST_P(BankInGame, AFileThatCannotBeUsedIsNamedAndNeverOverwritten) {
    FixtureDir dir;
    mkdir((dir.path() + "/bank").c_str(), 0755);
    const std::string path = dir.bankFile();
    GetParam().lay(path);
    const std::string before = describeFile(path);
    freshGame();
    // Blind frames of an idle prompt are not flipped: the first frame after
    // 7 s is looked at.
    scripted::drawBlindUntil(7.0);
    int bankAtPrompt = -1;
    scripted::onFlip([&](ALLEGRO_BITMAP*, long, double at) {
        if (at > 7.0 && bankAtPrompt < 0) {
            bankAtPrompt = game.bankAmount;
            // The bank moves during the game (as the final moves it).
            game.bankAmount += 35;
            scripted::drawBlindUntil(1e9);
        }
    });
    // The pointer moves onto "INFO" at 7.5 s: the screen changes, so a frame
    // is flipped then (an idle prompt draws none).
    pointerOnButton(infoButton, 0, 7.5);
    scripted::pressKey(ALLEGRO_KEY_ESCAPE, 8.0, 0.05);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runGame(), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    scripted::onFlip(nullptr);
    EXPECT_FALSE(scripted::timedOut());
    EXPECT_EQ(bankAtPrompt, GetParam().amount);
    if (GetParam().writable) {
        EXPECT_EQ(readBankFile(path).amount, GetParam().amount + 35) << said;
    } else {
        EXPECT_EQ(describeFile(path), before);
        EXPECT_NE(said.find(path + ": "), std::string::npos) << said;
        EXPECT_NE(said.find(GetParam().problem), std::string::npos) << said;
        EXPECT_NE(said.find("the bank of 35 zł was not saved: " + path + " is kept as it was"),
                  std::string::npos)
            << said;
    }
}

std::vector<DiskCase> diskCasesNamed(std::initializer_list<std::string> names) {
    std::vector<DiskCase> picked;
    for (const DiskCase& c : diskCases)
        if (std::find(names.begin(), names.end(), c.name) != names.end()) picked.push_back(c);
    return picked;
}

INSTANTIATE_TEST_SUITE_P(Cases, BankInGame,
                         ::testing::ValuesIn(diskCasesNamed({"a bank", "a link to a bank",
                                                             "an amount beyond the limit", "a folder",
                                                             "a named pipe", "1 GB", "mode 000"})),
                         caseName<DiskCase>);

// --- writing ----------------------------------------------------------------

TEST(BankFile, WritesTheFormatAndReadsItBack) {
    FixtureDir dir;
    const std::string path = dir.path() + "/deep/er/bank.txt";
    std::string error;
    for (int amount : {450, -20, 0}) {
        ASSERT_TRUE(writeBank(path, amount, &error)) << error;
        EXPECT_EQ(readFile(path), formatBank(amount));
        const BankFile bank = readBankFile(path);
        EXPECT_EQ(bank.amount, amount);
        EXPECT_TRUE(bank.writable);
        EXPECT_EQ(bank.problem, "");
    }
    EXPECT_EQ(readFile(path), "123 0");
    EXPECT_EQ(formatBank(-20), "123 -20");
}

TEST(BankFile, AFailedWriteLeavesTheOldBankAndSaysWhy) {
    FixtureDir dir;
    const std::string path = dir.path() + "/bank.txt";
    std::string error;
    ASSERT_TRUE(writeBank(path, 700, &error));
    // A file where the folder should be: the bank cannot be written there.
    writeFile(dir.path() + "/blocked", "not a folder");
    EXPECT_FALSE(writeBank(dir.path() + "/blocked/bank.txt", 5, &error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    {
        // A bank whose name leaves no room for the temporary file beside
        // it: the write fails before the old bank is touched.
        const std::string longName = dir.path() + "/" + std::string(250, 'b');
        writeFile(longName, "123 700");
        EXPECT_FALSE(writeBank(longName, 5, &error));
        EXPECT_NE(error.find("cannot write the bank"), std::string::npos) << error;
        EXPECT_EQ(readFile(longName), "123 700");
        std::remove(longName.c_str());
    }
    // Replacing goes through a temporary file: no leftovers beside the bank.
    ASSERT_TRUE(writeBank(path, 800, &error));
    EXPECT_EQ(readFile(path), "123 800");
    EXPECT_EQ(std::system(("test $(ls -A '" + dir.path() + "' | grep -c bank.txt) -eq 1").c_str()), 0);
}

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (const dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct LinkCase {
    const char* name;
    // The link's path relative to the fixture folder, and what it holds
    // ("/FIXTURE" stands for the fixture folder).
    const char* link;
    const char* pointsTo;
    // A second link that the first points to, if any ("" none).
    const char* secondLink;
    const char* secondPointsTo;
    // Where the bank ends up, relative to the fixture folder.
    const char* target;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class BankBehindALink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(BankBehindALink, IsWrittenWhereTheLinkPointsAndTheLinkStays) {
    FixtureDir dir;
    const LinkCase& c = GetParam();
    mkdir("real", 0755);
    mkdir("links", 0755);
    writeFile(std::string("real/bank.txt"), "123 10");
    std::string pointsTo = c.pointsTo;
    if (pointsTo.rfind("/FIXTURE", 0) == 0) pointsTo = dir.path() + pointsTo.substr(8);
    ASSERT_EQ(symlink(pointsTo.c_str(), c.link), 0);
    if (*c.secondLink) {
        ASSERT_EQ(symlink(c.secondPointsTo, c.secondLink), 0);
    }
    const std::vector<std::string> realBefore = entries("real");
    std::string error;
    ASSERT_TRUE(writeBank(dir.path() + "/" + c.link, 900, &error)) << error;
    EXPECT_EQ(readFile(c.target), "123 900");
    EXPECT_EQ(describeFile(c.link), "a link to " + pointsTo);
    EXPECT_EQ(readBankFile(c.link).amount, 900);
    // The target is the only file that may have come; no temporary file
    // is left in either folder.
    std::vector<std::string> expected = realBefore;
    const std::string targetName = std::string(c.target).substr(5);
    if (std::find(expected.begin(), expected.end(), targetName) == expected.end()) {
        expected.push_back(targetName);
        std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(entries("real"), expected);
    EXPECT_EQ(entries("links").size(), *c.secondLink ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BankBehindALink,
    ::testing::Values(LinkCase{"absolute", "links/bank.txt", "/FIXTURE/real/bank.txt", "", "", "real/bank.txt"},
                      LinkCase{"relative", "links/bank.txt", "../real/bank.txt", "", "", "real/bank.txt"},
                      LinkCase{"to a file not there yet", "links/bank.txt", "../real/new.txt", "", "",
                               "real/new.txt"},
                      LinkCase{"a link to a link", "links/bank.txt", "second.txt", "links/second.txt",
                               "../real/bank.txt", "real/bank.txt"}),
    caseName<LinkCase>);

TEST(BankFile, RefusesToReplaceWhatIsNotARegularFile) {
    FixtureDir dir;
    mkdir("folder", 0755);
    mkfifo("pipe", 0644);
    for (const char* name : {"folder", "pipe"}) {
        const std::string before = describeFile(name);
        std::string error;
        EXPECT_FALSE(writeBank(dir.path() + "/" + name, 5, &error)) << name;
        EXPECT_NE(error.find(dir.path() + "/" + name + ": not a regular file"), std::string::npos) << error;
        EXPECT_EQ(describeFile(name), before);
    }
}

TEST(BankFile, PathComesFromTheEnvironment) {
    const char* keepBank = std::getenv("ODSLONA_BANK");
    const std::string kept = keepBank ? keepBank : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* keepData = std::getenv("XDG_DATA_HOME");
    const std::string keptData = keepData ? keepData : "";
    setenv("ODSLONA_BANK", "/tmp/x/bank.txt", 1);
    EXPECT_EQ(bankPath(), "/tmp/x/bank.txt");
    unsetenv("ODSLONA_BANK");
    setenv("XDG_DATA_HOME", "/tmp/data", 1);
    EXPECT_EQ(bankPath(), "/tmp/data/odslona/bank.txt");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/gracz", 1);
    EXPECT_EQ(bankPath(), "/home/gracz/.local/share/odslona/bank.txt");
    setenv("HOME", home.c_str(), 1);
    if (keepBank) setenv("ODSLONA_BANK", kept.c_str(), 1);
    if (keepData) setenv("XDG_DATA_HOME", keptData.c_str(), 1);
}

}  // namespace
