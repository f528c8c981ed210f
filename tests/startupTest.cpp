// Start-up, the title, the start prompt and the ways the game ends, played
// on the scripted platform.
#include "data/wordBase.h"
#include "platform/scripted.h"
#include "core/gameState.h"
#include "shell/mainLoop.h"
#include "shell/mediaLifecycle.h"
#include "support/fixture.h"
#include "support/gameRun.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

TEST(Startup, ReachesTheStartPromptAndEndsOnEscapeWithTheBankSavedAndNoPictureLeft) {
    FixtureDir dir;
    freshGame();
    scripted::drawBlindUntil(6.0);
    std::vector<double> flips;
    bool promptSeen = false;
    scripted::onFlip([&](ALLEGRO_BITMAP* screen, long, double at) {
        flips.push_back(at);
        // "< SPACE > to start" is drawn in light grey at y 560 around x 540.
        if (at > 6.0 && at < 8.0) {
            for (int x = 440; x < 640 && !promptSeen; ++x) {
                const Rgb c = pixel(screen, x, 575);
                promptSeen = c.r > 150 && c.g > 150 && c.b > 150;
            }
        }
    });
    scripted::pressKey(ALLEGRO_KEY_ESCAPE, 8.0, 0.2);
    EXPECT_EQ(runGame(), 0);
    scripted::onFlip(nullptr);

    EXPECT_TRUE(promptSeen);
    // The fixture's ten words: the figure on the screen, not the last slot.
    EXPECT_EQ(game.wordCount, 11);
    EXPECT_EQ(game.baseWords, 10);
    EXPECT_EQ(scripted::displaysOpened(), 1);
    EXPECT_EQ(scripted::displayMode(), 0);
    EXPECT_EQ(readFile(dir.bankFile()), "123 0");
    EXPECT_FALSE(fileExists("pic.png"));
    EXPECT_FALSE(fileExists("media/pxx.txt"));
    // The pass that took the Escape snapshot, then the 50 frames of the fade.
    int after = 0;
    for (double at : flips) after += at >= 8.0;
    EXPECT_EQ(after, 51);
    ASSERT_FALSE(scripted::sounds().empty());
    EXPECT_EQ(scripted::sounds()[0].index, 0) << "the title's jingle";
    EXPECT_FALSE(scripted::timedOut());
}

// The title's first frame is drawn from the display and the logo alone, so
// that it shows early; the fonts, the game's own bitmaps and the sound come
// right after it, and the jingle with them.
TEST(Startup, TheTitlesFirstFrameComesBeforeTheRestOfTheMedia) {
    FixtureDir dir;
    freshGame();
    struct AtFirstFlip {
        bool seen = false;
        bool logoDrawn = false;
        bool restLoaded = true;
        size_t sounds = 99;
        double at = 0;
    } first;
    scripted::onFlip([&](ALLEGRO_BITMAP* screen, long frame, double at) {
        if (frame != 0 && first.seen) return;
        first.seen = true;
        first.at = at;
        first.restLoaded = media.fontBold28 || media.fontBold20 || media.fontRegular40 ||
                           media.screenCopy || media.tileBitmap || media.pictureBitmap;
        first.sounds = scripted::sounds().size();
        // The first logo piece starts at (-150, -50): its right part lies
        // on the screen, over the title's near-black ground.
        for (int y = 100; y < 700 && !first.logoDrawn; y += 20) {
            for (int x = 0; x < 130 && !first.logoDrawn; x += 10) {
                const Rgb c = pixel(screen, x, y);
                first.logoDrawn = c.r + c.g + c.b > 60;
            }
        }
    });
    scripted::pressKey(ALLEGRO_KEY_ESCAPE, 9.0, 0.2);
    EXPECT_EQ(runGame(), 0);
    scripted::onFlip(nullptr);

    ASSERT_TRUE(first.seen);
    EXPECT_TRUE(first.logoDrawn);
    EXPECT_FALSE(first.restLoaded);
    EXPECT_EQ(first.sounds, 0u);
    ASSERT_FALSE(scripted::sounds().empty());
    EXPECT_EQ(scripted::sounds()[0].index, 0) << "the title's jingle";
    EXPECT_LT(scripted::sounds()[0].at - first.at, 0.05);
}

// The scripted screen comes back magenta after every flip, so these frames
// show the logo and the game screen only if each is drawn whole.
TEST(Startup, TheTitleDarkensAndTheGameFadesOutFromWholeFrames) {
    FixtureDir dir;
    freshGame();
    std::vector<Rgb> logo;  // middle of the fourth logo piece, in the darkening
    std::vector<Rgb> button;  // the "INFO" button, in the fade-out
    scripted::onFlip([&](ALLEGRO_BITMAP* screen, long frame, double at) {
        // The title flips 500 fly-in frames, then 44 darkening frames.
        if (frame > 500 && frame <= 544) logo.push_back(pixel(screen, 500, 400));
        if (at > 8.0) button.push_back(pixel(screen, 870, 400));
    });
    scripted::pressKey(ALLEGRO_KEY_ESCAPE, 8.0, 0.2);
    EXPECT_EQ(runGame(), 0);
    scripted::onFlip(nullptr);

    ASSERT_EQ(logo.size(), 44u);
    double clear = 1.0;
    for (size_t j = 0; j < logo.size(); ++j) {
        clear *= 1.0 - j / 255.0;
        const Rgb expected{int(200 * clear), int(200 * clear), int(40 * clear)};
        EXPECT_TRUE(closeTo(logo[j], expected, 4)) << "darkening step " << j << ": "
                                                  << describe(logo[j]);
    }
    // The pass that took the Escape snapshot, then the 50 fade frames.
    ASSERT_EQ(button.size(), 51u);
    button.erase(button.begin());
    clear = 1.0;
    for (size_t i = 0; i < button.size(); ++i) {
        clear *= 1.0 - 10 / 255.0;
        const int grey = int(70 * clear);
        const Rgb expected{grey, grey, grey};
        EXPECT_TRUE(closeTo(button[i], expected, 4)) << "fade step " << i << ": "
                                                    << describe(button[i]);
    }
}

TEST(Startup, EscapeDuringTheTitleCutsTheFlyInShortButLoadsTheData) {
    FixtureDir dir;
    mkdir((dir.path() + "/bank").c_str(), 0755);
    writeFile(dir.bankFile(), "123 450");
    freshGame();
    scripted::drawBlindUntil(1e9);
    long flips = 0;
    scripted::onFlip([&](ALLEGRO_BITMAP*, long, double) { ++flips; });
    scripted::pressKey(ALLEGRO_KEY_ESCAPE, 0.5, 0.05);
    EXPECT_EQ(runGame(), 0);
    scripted::onFlip(nullptr);
    // Fly-in frames until the Escape (about 0.5 s of 0.003 s rests), the
    // darkening's 44, no frame of the loop, the fade's 50.
    const long flyIn = flips - 44 - 50;
    EXPECT_GT(flyIn, 100);
    EXPECT_LT(flyIn, 200);
    // The bank was read at start-up and written back at the end.
    EXPECT_EQ(readFile(dir.bankFile()), "123 450");
    EXPECT_GT(scripted::clock(), 0.5 + 1.0 + 44 * 0.05) << "the pause and darkening still follow";
}

TEST(Startup, TheWindowsCloseButtonEndsTheGameLikeEscape) {
    FixtureDir dir;
    freshGame();
    scripted::drawBlindUntil(1e9);
    scripted::requestClose(7.0);
    EXPECT_EQ(runGame(), 0);
    EXPECT_FALSE(scripted::timedOut());
    EXPECT_EQ(readFile(dir.bankFile()), "123 0");
    EXPECT_FALSE(fileExists("pic.png"));
}

TEST(Startup, TheExitButtonEndsTheGameWithTheBankSaved) {
    FixtureDir dir;
    freshGame();
    scripted::drawBlindUntil(1e9);
    scripted::mouseAt(900, 400, 0, 6.0);  // over "INFO": nothing happens
    pointerOnButton(exitButton, 1, 7.0);  // pressed on "WYJSCIE"
    EXPECT_EQ(runGame(), 0);
    EXPECT_FALSE(scripted::timedOut());
    EXPECT_NEAR(scripted::clock(), 7.0 + 50 * 0.005, 0.1);
    EXPECT_EQ(readFile(dir.bankFile()), "123 0");
}

// The picture's centre as the game holds it, sampled at every flip.
struct PictureWatch {
    std::vector<std::pair<double, Rgb>> samples;
    void sample(double at) {
        if (media.pictureBitmap) {
            const int w = al_get_bitmap_width(media.pictureBitmap);
            const int h = al_get_bitmap_height(media.pictureBitmap);
            samples.push_back({at, pixel(media.pictureBitmap, w / 2, h / 2)});
        }
    }
    Rgb at(double t) const {
        Rgb last{-1, -1, -1};
        for (const auto& [when, c] : samples)
            if (when <= t) last = c;
        return last;
    }
};

TEST(Startup, TheFirstF11SwitchesToFullScreenAndKeepsTheRoundsPicture) {
    enum Situation { normal, playersPicture, noFullScreen };
    for (Situation situation : {normal, playersPicture, noFullScreen}) {
        SCOPED_TRACE(situation == normal           ? "full screen"
                     : situation == playersPicture ? "a player's pic.png in the working folder"
                                                   : "no full screen to be had");
        FixtureDir dir;
        // The picture crosses the switch in memory: a file of the name it
        // once had is the player's, and stays as it is.
        if (situation == playersPicture) writeFile("pic.png", "mine");
        freshGame();
        scripted::refuseFullScreen(situation == noFullScreen);
        scripted::drawBlindUntil(1e9);
        PictureWatch watch;
        // Space deals the round and starts its first turn, which runs out
        // of time at about 28.5 s; only the loop reads F11, after it.
        scripted::pressKey(ALLEGRO_KEY_SPACE, 6.0, 0.05);
        scripted::pressKey(ALLEGRO_KEY_F11, 31.0, 0.05);
        scripted::pressKey(ALLEGRO_KEY_F11, 33.0, 0.05);
        scripted::pressKey(ALLEGRO_KEY_ESCAPE, 35.0, 0.05);
        TileCode board[boardCells];
        scripted::onFlip([&](ALLEGRO_BITMAP*, long, double at) {
            watch.sample(at);
            if (at < 30.9) std::copy(game.boardLetters, game.boardLetters + boardCells, board);
        });
        EXPECT_EQ(runGame(), 0);
        scripted::onFlip(nullptr);
        EXPECT_EQ(scripted::displaysOpened(), 2) << "only the first F11 switches";
        EXPECT_EQ(scripted::displayMode(), situation == noFullScreen ? 0 : 1);
        // The round goes on: the same tiles, the same picture.
        EXPECT_TRUE(std::equal(board, board + boardCells, game.boardLetters));
        EXPECT_EQ(game.roundNumber, 1);
        EXPECT_EQ(game.missCount, 1) << "the first turn ran out of time before the switch";
        const Rgb before = watch.at(30.9);
        const Rgb after = watch.at(32.5);
        EXPECT_TRUE(closeTo(after, before, 6)) << describe(before) << " became " << describe(after);
        EXPECT_FALSE(closeTo(before, Rgb{20, 40, 60}, 20)) << "a round's picture, not the blank one";
        if (situation == playersPicture)
            EXPECT_EQ(readFile("pic.png"), "mine");
        else
            EXPECT_FALSE(fileExists("pic.png"));
    }
}

// Bringing the media up and down, in either mode, leaves the game alone:
// the board, the bank (in memory and on disk) and the random sequence are
// the run's, not the media's.
TEST(Startup, TheMediaComeAndGoWithoutTouchingTheGame) {
    FixtureDir dir;
    freshGame();
    for (int cell = 0; cell < boardCells; ++cell) game.boardLetters[cell] = static_cast<TileCode>(cell % 30);
    const std::vector<TileCode> board(game.boardLetters, game.boardLetters + boardCells);
    game.bankAmount = 70;
    std::srand(5);
    const int expectedDraw = std::rand();
    std::srand(5);
    for (DisplayMode mode : {displayWindow, displayFullScreen}) {
        std::string problem;
        ASSERT_TRUE(initMedia(mode, &problem)) << problem;
        shutdownMedia();
    }
    EXPECT_EQ(std::vector<TileCode>(game.boardLetters, game.boardLetters + boardCells), board);
    EXPECT_EQ(game.bankAmount, 70);
    EXPECT_FALSE(fileExists(dir.bankFile())) << "the bank is the run's to save";
    EXPECT_EQ(std::rand(), expectedDraw) << "the random sequence was started again";
}

// The switch to full screen finds no display at all, not even a window: the
// run ends at once through the orderly end, with status 1 and the problem
// said, the bank saved by the switch's teardown and not written again.
TEST(Startup, ADisplayLostAtTheSwitchEndsTheRunInOrderWithTheBankSavedOnce) {
    FixtureDir dir;
    freshGame();
    scripted::refuseDisplaysAfterTheFirst(true);
    scripted::drawBlindUntil(1e9);
    scripted::pressKey(ALLEGRO_KEY_F11, 8.0, 0.05);
    ino_t savedAtSwitch = 0;
    scripted::onFlip([&](ALLEGRO_BITMAP*, long, double at) {
        if (at < 7.5) game.bankAmount = 70;  // the bank moved in play
        struct stat st;
        // The switch's teardown writes the bank before its fade's frames.
        if (at > 8.0 && !savedAtSwitch && stat(dir.bankFile().c_str(), &st) == 0) savedAtSwitch = st.st_ino;
    });
    EXPECT_EQ(runGame(), 1);
    scripted::onFlip(nullptr);
    EXPECT_FALSE(scripted::timedOut());
    EXPECT_EQ(scripted::displaysOpened(), 1);
    EXPECT_EQ(scripted::fatalMessages(), std::vector<std::string>{"cannot open a 1024 x 768 display"});
    EXPECT_EQ(readFile(dir.bankFile()), "123 70");
    struct stat st;
    ASSERT_EQ(stat(dir.bankFile().c_str(), &st), 0);
    EXPECT_NE(savedAtSwitch, 0u);
    EXPECT_EQ(st.st_ino, savedAtSwitch) << "the bank was written again after the switch";
    EXPECT_FALSE(fileExists("pic.png"));
}

// Whatever stands at "pic.png" (a player's picture, a link to one, a link
// to nowhere) is neither read for the round's picture nor written, replaced
// or removed: the picture crosses the display switch in memory.
TEST(Startup, APicPngThatIsNotTheGamesIsNeitherReadNorTouched) {
    const struct {
        const char* name;
        const char* link;  // where pic.png points; null for a plain file
    } cases[] = {{"a player's own picture", nullptr},
                 {"a link to a player's picture", "elsewhere.png"},
                 {"a link to nowhere", "nowhere.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureDir dir;
        freshGame();
        startMediaForTest();
        ALLEGRO_BITMAP* blue = al_create_bitmap(560, 400);
        al_set_target_bitmap(blue);
        al_clear_to_color(al_map_rgb(0, 0, 255));
        ASSERT_TRUE(al_save_bitmap(c.link ? "elsewhere.png" : "pic.png", blue));
        al_destroy_bitmap(blue);
        if (c.link) {
            ASSERT_EQ(symlink(c.link, "pic.png"), 0);
        }
        const std::string playersBytes = readFile(c.link ? "elsewhere.png" : "pic.png");
        struct stat before;
        ASSERT_EQ(lstat("pic.png", &before), 0);

        al_set_target_bitmap(media.pictureBitmap);
        al_clear_to_color(al_map_rgb(255, 0, 0));
        keepCarriedPicture();
        shutdownMedia();
        ASSERT_TRUE(initMedia(displayFullScreen));
        reloadCarriedPicture();
        EXPECT_TRUE(closeTo(pixel(media.pictureBitmap, 280, 200), Rgb{255, 0, 0}, 2))
            << describe(pixel(media.pictureBitmap, 280, 200));
        shutdownMedia();
        forgetCarriedPicture();

        struct stat after;
        ASSERT_EQ(lstat("pic.png", &after), 0) << "removed";
        EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
        EXPECT_EQ(readFile(c.link ? "elsewhere.png" : "pic.png"), playersBytes);
        EXPECT_FALSE(fileExists("nowhere.png")) << "written through the link";
    }
}

TEST(Startup, ABankThatCannotBeSavedIsNamedOnStandardError) {
    FixtureDir dir;
    // A file where the bank's folder should be.
    writeFile(dir.path() + "/bank", "not a folder");
    freshGame();
    scripted::drawBlindUntil(1e9);
    scripted::pressKey(ALLEGRO_KEY_ESCAPE, 8.0, 0.05);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runGame(), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the bank of 0 zł was not saved"), std::string::npos) << said;
    EXPECT_NE(said.find(dir.path() + "/bank"), std::string::npos) << said;
}

TEST(Startup, TheSameSeedDealsTheSameGame) {
    FixtureDir dir;
    auto dealWithSeed = [](unsigned seed) {
        freshGame();
        scripted::seedRandom(seed);
        scripted::drawBlindUntil(1e9);
        scripted::pressKey(ALLEGRO_KEY_SPACE, 6.0, 0.05);
        scripted::pressKey(ALLEGRO_KEY_ESCAPE, 10.0, 0.05);
        EXPECT_EQ(runGame(), 0);
        std::vector<int> deal(game.boardLetters, game.boardLetters + boardCells);
        deal.push_back(game.usedPictures[0]);
        return deal;
    };
    const std::vector<int> first = dealWithSeed(5);
    ASSERT_EQ(game.roundNumber, 1);
    EXPECT_EQ(dealWithSeed(5), first);
    EXPECT_NE(dealWithSeed(6), first);
}

// A plain sheet of the given size in place of a shipped one.
void writeSheet(const char* path, int width, int height) {
    const int keepFlags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* sheet = al_create_bitmap(width, height);
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    al_set_target_bitmap(sheet);
    al_clear_to_color(al_map_rgb(90, 90, 90));
    al_set_target_bitmap(target);
    al_save_bitmap(path, sheet);
    al_destroy_bitmap(sheet);
    al_set_new_bitmap_flags(keepFlags);
}

// Only the signature and header of a PNG that claims the given size.
void writeSheetHeader(const char* path, unsigned width, unsigned height) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 255));
    png += std::string("\x08\x06\0\0\0", 5) + "crc!";
    writeFile(path, png);
}

struct FatalCase {
    const char* name;
    void (*spoil)();
    const char* message;
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

class FatalStartup : public ::testing::TestWithParam<FatalCase> {};

TEST_P(FatalStartup, NamesTheFileAndExitsWithoutOpeningAWindow) {
    FixtureDir dir;
    GetParam().spoil();
    freshGame();
    EXPECT_EQ(runGame(), 1);
    EXPECT_EQ(scripted::displaysOpened(), 0);
    ASSERT_EQ(scripted::fatalMessages().size(), 1u);
    EXPECT_EQ(scripted::fatalMessages()[0], GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FatalStartup,
    ::testing::Values(
        FatalCase{"no media folder", [] { std::system("rm -rf media"); },
                  "media: the folder of the game's data is missing"},
        FatalCase{"sheet missing", [] { std::remove("media/elecc.png"); },
                  "media/elecc.png: file is missing"},
        FatalCase{"sheet undecodable", [] { writeFile("media/lit.png", "not a png"); },
                  "media/lit.png: the sheet is not a PNG file"},
        FatalCase{"sheet cut short", [] { writeFile("media/lit.png", readFile("media/lit.png").substr(0, 100)); },
                  "media/lit.png: the sheet is cut short"},
        FatalCase{"sheet damaged",
                  [] {
                      std::string png = readFile("media/lit.png");
                      png[png.size() / 2] = static_cast<char>(png[png.size() / 2] ^ 0x55);
                      writeFile("media/lit.png", png);
                  },
                  "media/lit.png: the sheet is damaged (its IDAT chunk fails its check)"},
        FatalCase{"sheet a row short", [] { writeSheet("media/elecc.png", 460, 274); },
                  "media/elecc.png: the sheet is 460 x 274 pixels; the game draws from it up to 460 x 275"},
        FatalCase{"letters sheet small", [] { writeSheet("media/lit.png", 1820, 142); },
                  "media/lit.png: the sheet is 1820 x 142 pixels; the game draws from it up to 2275 x 142"},
        FatalCase{"sheet too large to decode", [] { writeSheetHeader("media/tlo3.png", 10000, 10000); },
                  "media/tlo3.png: the sheet is 10000 x 10000 pixels, too large to decode (at most 8192 on a "
                  "side and 16 million pixels)"},
        FatalCase{"font missing", [] { std::remove("media/arial.ttf"); },
                  "media/arial.ttf: file is missing"},
        FatalCase{"font undecodable", [] { writeFile("media/arialbd.ttf", "not a font"); },
                  "media/arialbd.ttf: cannot load font"},
        FatalCase{"no five-letter word",
                  [] { writeFile("media/bazaH.txt", "{p~|\n"); },
                  "media/bazaH.txt: the word base holds no five-letter word"},
        // The only five-letter word lies past the slots in use: the text
        // does not end with the separator.
        FatalCase{"five-letter word past the slots in use",
                  [] { writeFile("media/bazaH.txt", encodeShifted("piesqkotek")); },
                  "media/bazaH.txt: the word base holds no five-letter word"},
        FatalCase{"no word base", [] { std::remove("media/bazaH.txt"); }, "media/bazaH.txt: the word base is missing"},
        FatalCase{"word base a named pipe",
                  [] {
                      std::remove("media/bazaH.txt");
                      mkfifo("media/bazaH.txt", 0600);
                  },
                  "media/bazaH.txt: the word base is a named pipe, not a regular file"},
        FatalCase{"no catalogue", [] { std::remove("media/data.txt"); }, "media/data.txt: the catalogue is missing"},
        FatalCase{"catalogue a folder",
                  [] {
                      std::remove("media/data.txt");
                      mkdir("media/data.txt", 0700);
                  },
                  "media/data.txt: the catalogue is a folder, not a regular file"},
        FatalCase{"one picture short",
                  [] {
                      std::string twelve;
                      for (const std::string& record : FixtureOptions::defaultRecords(12)) twelve += record + "\n";
                      writeFile("media/data.txt", twelve);
                  },
                  "media/data.txt: a game needs at least 13 pictures, the catalogue holds 12"}));

}  // namespace
