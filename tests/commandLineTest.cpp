// The game's own command line, run as a player runs it: --help and
// --version answer and end without a window; anything else is refused.
#include "data/bank.h"
#include "data/dataPlaces.h"
#include "data/pictureSet.h"
#include "shell/commandLine.h"
#include "support/isolation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct GameRun {
    int status = -1;
    std::string out;
    std::string error;
};

// Runs the game with the arguments and no X display: a game that tried to
// open its window would fail with status 1 and say so. `before` comes
// first in the shell (a folder to enter, variables to set).
GameRun runGameWith(const std::string& arguments, const std::string& before = "") {
    const std::string errorFile = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                  "/odslona-command-line-stderr.txt";
    const std::string command = before + " env -u DISPLAY -u WAYLAND_DISPLAY ODSLONA_NO_DIALOG=1 timeout 60 " +
                                std::string(ODSLONA_GAME) + " " + arguments + " 2>" + errorFile;
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* in = std::fopen(errorFile.c_str(), "r")) {
        while (fgets(buffer, sizeof buffer, in)) run.error += buffer;
        std::fclose(in);
    }
    std::remove(errorFile.c_str());
    return run;
}

struct CommandLineCase {
    const char* arguments;
    int status;
    // Whether the usage must stand on standard output.
    bool usage;
    // Texts that must stand on standard output, and on standard error.
    std::vector<std::string> out;
    std::vector<std::string> error;
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << "odslona " << c.arguments; }

class GameCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(GameCommandLine, AnswersOrRefusesWithoutOpeningAWindow) {
    const CommandLineCase& c = GetParam();
    const GameRun run = runGameWith(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.out << run.error;
    std::vector<std::string> out = c.out;
    if (c.usage) {
        out.insert(out.end(), {"usage: odslona [--media KATALOG/DIR] [--pictures ZESTAW/SET] [--names A,B,...]",
                               "ODSLONA_PICTURES", pictureSetsFolder() + "/SET",
                               "--turn-time", "--mute", "F2", "Pause", "F3", "media/",
                               "ODSLONA_MEDIA", installedDataFolders()[0],
                               // Where unknown words go when not played from a checkout.
                               userDataFolder() + "/nowe_slowa.txt", "Space", "Enter",
                               "Backspace", "F11", "Esc", "ODSLONA_BANK", "XDG_DATA_HOME",
                               "ODSLONA_NO_DIALOG", "ODSLONA_TRACE",
                               // Where the bank lies for the one who asks: here, the test's own.
                               "Bank: " + bankPath() + "\n"});
    }
    for (const std::string& text : out)
        EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
    for (const std::string& text : c.error)
        EXPECT_NE(run.error.find(text), std::string::npos) << text << "\n" << run.error;
    if (out.empty()) {
        EXPECT_EQ(run.out, "");
    }
    if (c.error.empty()) {
        EXPECT_EQ(run.error, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameCommandLine,
    ::testing::Values(
        CommandLineCase{"--help", 0, true, {}, {}}, CommandLineCase{"-h", 0, true, {}, {}},
        CommandLineCase{"--version", 0, false, {"odslona 1.1\n"}, {}},
        CommandLineCase{"--fullscreen", 2, false, {}, {"odslona: unknown option: --fullscreen", "usage"}},
        CommandLineCase{"help", 2, false, {}, {"unknown option: help"}},
        CommandLineCase{"--help --version", 2, false, {}, {"too many arguments"}},
        CommandLineCase{"--media", 2, false, {}, {"odslona: --media needs a folder", "usage"}},
        CommandLineCase{"--media=", 2, false, {}, {"odslona: --media needs a folder"}},
        CommandLineCase{"--media a --media b", 2, false, {}, {"odslona: --media given twice"}},
        // The game's own options refused by the program as a whole, before
        // any window: the message and the usage on standard error.
        CommandLineCase{"--players 5", 2, false, {}, {"odslona: --players takes 2, 3 or 4, not \"5\"", "usage"}},
        CommandLineCase{"--names Ala", 2, false, {}, {"--names needs 2 to 4 names", "usage"}},
        CommandLineCase{"--turn-time 10", 2, false, {}, {"--turn-time takes 19.5 to 60 seconds, not 10"}},
        CommandLineCase{"--mute --mute", 2, false, {}, {"--mute given twice"}},
        CommandLineCase{"--pictures", 2, false, {}, {"odslona: --pictures needs a picture set", "usage"}},
        CommandLineCase{"--pictures=", 2, false, {}, {"odslona: --pictures needs a picture set"}},
        CommandLineCase{"--pictures a --pictures=b", 2, false, {}, {"odslona: --pictures given twice"}}));

// The options that set up the game, read as the game reads them: what
// each good command line gives, and for each bad one the message (always
// with the usage after it) and status 2.
struct OptionCase {
    std::vector<const char*> arguments;
    // A good line: what it sets up.
    int players;
    std::vector<std::string> names;
    double turnSeconds;
    bool muted;
    // A bad line: the message, and nothing set up.
    std::string refusal;
};

void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << "odslona";
    for (const char* a : c.arguments) *os << " [" << a << "]";
}

class GameOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(GameOptions, SetUpTheGameOrAreRefusedWithAMessage) {
    const OptionCase& c = GetParam();
    std::vector<const char*> argv{"odslona"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const CommandLine line = readCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!c.refusal.empty()) {
        EXPECT_FALSE(line.play);
        EXPECT_EQ(line.status, 2);
        EXPECT_EQ(line.out, "");
        EXPECT_EQ(line.error.rfind("odslona: " + c.refusal + "\n", 0), 0u) << line.error;
        EXPECT_NE(line.error.find("usage: odslona"), std::string::npos) << line.error;
        return;
    }
    EXPECT_TRUE(line.play) << line.error;
    EXPECT_EQ(line.status, 0);
    EXPECT_EQ(line.players, c.players);
    EXPECT_EQ(line.names, c.names);
    EXPECT_DOUBLE_EQ(line.turnSeconds, c.turnSeconds);
    EXPECT_EQ(line.muted, c.muted);
}

const double usual = defaultTurnSeconds;
using Names = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Cases, GameOptions,
    ::testing::Values(
        // Good lines.
        OptionCase{{}, 3, {}, usual, false, ""},
        OptionCase{{"--names", "Ala,Tomek,Babcia"}, 3, {"Ala", "Tomek", "Babcia"}, usual, false, ""},
        // As many players as names; spaces around the commas go, inside a
        // name they stay; any UTF-8 letters.
        OptionCase{{"--names=Ala, Tomek"}, 2, {"Ala", "Tomek"}, usual, false, ""},
        OptionCase{{"--names", "Żaneta,Łukasz, Ciocia Zosia ,Józef"},
                   4, {"Żaneta", "Łukasz", "Ciocia Zosia", "Józef"}, usual, false, ""},
        OptionCase{{"--names", "Ala,Ola", "--players", "2"}, 2, {"Ala", "Ola"}, usual, false, ""},
        OptionCase{{"--players", "4"}, 4, {}, usual, false, ""},
        OptionCase{{"--players=2"}, 2, {}, usual, false, ""},
        // Exactly the longest name.
        OptionCase{{"--names", "Ąąąąąąąąąąąąąąąą,B"}, 2, {"Ąąąąąąąąąąąąąąąą", "B"}, usual, false, ""},
        OptionCase{{"--turn-time", "30"}, 3, {}, 30.0, false, ""},
        OptionCase{{"--turn-time=19.5"}, 3, {}, 19.5, false, ""},
        OptionCase{{"--turn-time", "60"}, 3, {}, 60.0, false, ""},
        OptionCase{{"--turn-time", "42,5"}, 3, {}, 42.5, false, ""},
        OptionCase{{"--mute", "--media", "x", "--players", "4", "--turn-time", "25"}, 4, {}, 25.0, true, ""},
        // Bad values, each named.
        OptionCase{{"--players", "1"}, 0, {}, 0, false, "--players takes 2, 3 or 4, not \"1\""},
        OptionCase{{"--players", "04"}, 0, {}, 0, false, "--players takes 2, 3 or 4, not \"04\""},
        OptionCase{{"--players", "three"}, 0, {}, 0, false, "--players takes 2, 3 or 4, not \"three\""},
        OptionCase{{"--players"}, 0, {}, 0, false, "--players needs a number of players"},
        OptionCase{{"--players", "3", "--players", "3"}, 0, {}, 0, false, "--players given twice"},
        OptionCase{{"--names", "Ala,Ola", "--players", "3"}, 0, {}, 0, false, "--players 3 but --names names 2"},
        OptionCase{{"--names", "Ala"}, 0, {}, 0, false, "--names needs 2 to 4 names separated by commas, not 1"},
        OptionCase{{"--names", "A,B,C,D,E"}, 0, {}, 0, false, "--names needs 2 to 4 names separated by commas, not 5"},
        OptionCase{{"--names="}, 0, {}, 0, false, "--names needs names"},
        OptionCase{{"--names", "Ala,,Ola"}, 0, {}, 0, false, "--names: name 2 is empty"},
        OptionCase{{"--names", "Ala, ,Ola"}, 0, {}, 0, false, "--names: name 2 is empty"},
        OptionCase{{"--names", "Ala,Ala"}, 0, {}, 0, false, "--names: \"Ala\" is given twice"},
        OptionCase{{"--names", "Ąąąąąąąąąąąąąąąąą,B"}, 0, {}, 0, false,
                   "--names: \"Ąąąąąąąąąąąąąąąąą\" is longer than 16 characters"},
        OptionCase{{"--names", "Ala,\xC5"}, 0, {}, 0, false, "--names: \"\xC5\" is not printable UTF-8 text"},
        OptionCase{{"--names", "Ala,\xC0\xAF"}, 0, {}, 0, false, "--names: \"\xC0\xAF\" is not printable UTF-8 text"},
        OptionCase{{"--names", "Ala,O\tla"}, 0, {}, 0, false, "--names: \"O\tla\" is not printable UTF-8 text"},
        OptionCase{{"--turn-time", "19.4"}, 0, {}, 0, false, "--turn-time takes 19.5 to 60 seconds, not 19.4"},
        OptionCase{{"--turn-time", "60.5"}, 0, {}, 0, false, "--turn-time takes 19.5 to 60 seconds, not 60.5"},
        OptionCase{{"--turn-time", "30s"}, 0, {}, 0, false, "--turn-time takes a number of seconds, not \"30s\""},
        OptionCase{{"--turn-time", "-30"}, 0, {}, 0, false, "--turn-time takes a number of seconds, not \"-30\""},
        OptionCase{{"--turn-time", "."}, 0, {}, 0, false, "--turn-time takes a number of seconds, not \".\""},
        OptionCase{{"--turn-time", "1e2"}, 0, {}, 0, false, "--turn-time takes a number of seconds, not \"1e2\""},
        OptionCase{{"--turn-time"}, 0, {}, 0, false, "--turn-time needs a number of seconds"},
        OptionCase{{"--mute=yes"}, 0, {}, 0, false, "unknown option: --mute=yes"}));

// Where the game looks for its data, run from a folder of the test's own.
struct LookupCase {
    std::string name;
    std::string setUp;  // shell commands run in the empty folder first
    std::string arguments;
    // Texts standard error must show, and must not.
    std::vector<std::string> said;
    std::vector<std::string> notSaid;
};

const std::string shippedMedia = std::string(ODSLONA_SOURCE_DIR) + "/media";
// The data was found when the start goes on to open the window, which
// fails without a display.
const std::string foundData = "cannot open a 1024 x 768 display";

TEST(DataLookup, FindsTheDataWhereNamedOrListsEveryPlaceLookedAt) {
    const LookupCase cases[] = {
        {"nothing anywhere", "true", "",
         {"the game's data was not found; looked in:\n  media (working folder): no such folder\n",
          installedDataFolders()[0] + " (installed): no such folder", "--media DIR or ODSLONA_MEDIA=DIR"},
         {foundData}},
        {"a media folder of someone else's", "mkdir media && touch media/holiday.jpg", "",
         {"media (working folder): holds none of the game's files"}, {foundData}},
        {"--media to nowhere", "true", "--media /nonexistent/data",
         {"looked in:\n  /nonexistent/data (--media): no such folder\nName"}, {"working folder", foundData}},
        {"ODSLONA_MEDIA to a file", "touch plain.txt; export ODSLONA_MEDIA=plain.txt", "",
         {"plain.txt (ODSLONA_MEDIA): not a folder"}, {foundData}},
        {"--media to the shipped data", "true", "--media " + shippedMedia, {foundData}, {"not found"}},
        {"--media=DIR", "true", "--media=" + shippedMedia, {foundData}, {"not found"}},
        {"ODSLONA_MEDIA to the shipped data", "export ODSLONA_MEDIA=" + shippedMedia, "", {foundData},
         {"not found"}},
        {"--media wins over ODSLONA_MEDIA", "export ODSLONA_MEDIA=/nonexistent",
         "--media " + shippedMedia, {foundData}, {"not found"}},
        {"media/ in the working folder", "ln -s " + shippedMedia + " media", "", {foundData},
         {"not found"}},
        // A set of one's own is refused before any window opens when it cannot be played.
        {"--pictures naming no set", "true", "--media " + shippedMedia + " --pictures ./nic",
         {"odslona: picture set \"./nic\": no such set (./nic/data.txt is missing)"}, {}},
        {"a set too small", "mkdir -p s/obrazki && printf 'a/b/c/D/d/d/\\nb/b/c/E/e/e/\\n' > s/data.txt",
         "--pictures=./s --media " + shippedMedia,
         {"odslona: picture set \"./s\" holds 2 pictures; a game needs at least 13\n"}, {}},
        {"ODSLONA_PICTURES by name", "export ODSLONA_PICTURES=klasa", "--media " + shippedMedia,
         {"odslona: picture set \"klasa\" (" + pictureSetsFolder() + "/klasa): no such set"}, {}},
        {"--pictures wins over ODSLONA_PICTURES", "export ODSLONA_PICTURES=klasa",
         "--media " + shippedMedia + " --pictures ./inny", {"picture set \"./inny\""}, {"klasa"}},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = makeTemporaryFolder("lookup");
        const GameRun run =
            runGameWith(c.arguments, "cd '" + folder + "' && unset ODSLONA_MEDIA ODSLONA_PICTURES && " + c.setUp + "; ");
        removeTree(folder);
        EXPECT_EQ(run.status, 1);
        for (const std::string& text : c.said) EXPECT_NE(run.error.find(text), std::string::npos) << text << "\n" << run.error;
        for (const std::string& text : c.notSaid) EXPECT_EQ(run.error.find(text), std::string::npos) << text << "\n" << run.error;
    }
}

}  // namespace
