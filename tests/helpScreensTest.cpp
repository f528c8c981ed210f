// The rules and information screens: their panels and texts over the
// frozen game, up for as long as a mouse button is held, alone and through
// the main loop.
#include "help/help.h"
#include "platform/scripted.h"
#include "render/render.h"
#include "core/gameState.h"
#include "core/layout.h"
#include "data/dataPlaces.h"
#include "shell/mainLoop.h"
#include "support/fixture.h"
#include "support/frameLog.h"
#include "support/gameRun.h"
#include "support/screenProbe.h"

#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double flipCost = 0.0001;
// The fixture's frame: an olive border around a see-through middle.
const int frameOlive[3] = {150, 150, 0};
// A point on the frame's left side, on the rules' panel and the
// information's alike.
constexpr ScreenPoint frameSide{layout::rulesPanelArea.x + 5, layout::infoPanelArea.y + 220};

struct Text {
    float x, y;
    bool large;
    int r, g, b;
    const char* text;
};

const std::vector<Text> rulesTexts = {
    {240, 53, true, 160, 160, 20, "Skrócony opis i zasady gry"},
    {240, 65, false, 160, 160, 20, "__________________________________"},
    {240, 93, false, 133, 166, 166, "Do odgadnięcia 12 haseł odsłanianego obrazka."},
    // Four misses close a round, three letters do with a Polish one, the
    // keys F2 and F3; spelt right.
    {240, 118, false, 133, 166, 166, "Wpisujemy tylko słowa rzeczowniki w mianowniku, minimum"},
    {240, 143, false, 133, 166, 166, "4-literowe (3-literowe z polską literą), z liter na tablicy."},
    {240, 168, false, 133, 166, 166, "Za każdą trafioną literkę 1 pkt, za hasło bonus 50-150 pkt."},
    {240, 193, false, 133, 166, 166, "Słowa i hasła wpisywane są małymi literami."},
    {240, 218, false, 133, 166, 166, "Czas zatrzymywany jest przy odsłanianiu obrazka, bonusów,"},
    {240, 243, false, 133, 166, 166, "wpisywaniu hasła i podczas korzystania z przycisków."},
    {240, 268, false, 133, 166, 166, "Sterowanie:"},
    {240, 293, false, 16, 166, 166, "     SPACJA - początek gry, rundy i kontynuacja gry;"},
    {240, 318, false, 16, 166, 166, "     ENTER  - zatwierdzenie słowa lub hasła-odpowiedzi"},
    {240, 343, false, 16, 166, 166, "     BACKSPACE, DELETE - cofanie wpisanych liter"},
    {240, 368, false, 16, 166, 166, "     ESC - opuszczenie gry"},
    {240, 393, false, 16, 166, 166, "     F11 - pełny ekran,  F2 - pauza,  F3 - dźwięk wył./wł."},
    {240, 418, false, 133, 166, 166, "Myszka - obsługa przycisków: INFO, OPIS GRY, WYJŚCIE"},
    {240, 443, false, 133, 166, 166, "Strata kolejki gdy: "},
    {240, 468, false, 133, 166, 166, "   - brak wpisanego słowa w bazie, brak litery w tablicy,"},
    {240, 493, false, 133, 166, 166, "   - koniec czasu lub nietrafione hasło."},
    {240, 518, false, 133, 166, 166, "Cztery kolejki z rzędu bez poprawnego słowa kończą rundę."},
    {240, 553, false, 16, 166, 166, "Finał:......."},
    {340, 553, false, 133, 166, 166, "Do finału przechodzi gracz, który zdobył najwięcej"},
    {240, 578, false, 133, 166, 166, "punktów. Tu mamy 90 sek. na odgadnięcie i wpisanie 7 słów"},
    {240, 603, false, 133, 166, 166, "ukrytych w kolumnach  1-7. Kolejność odgadywania dowolna."},
    {240, 628, false, 133, 166, 166, "Pod każdą literką ukryty jest bonus lub utrata dotychczas"},
    {240, 653, false, 133, 166, 166, "zebranych punktów. Aby otrzymać wszystkie utracone punkty "},
    {240, 678, false, 133, 166, 166, "i kasę z Banku należy odgadnąć wszystkie słowa."},
};

// The fixture's base holds ten words.
const std::vector<Text> infoTexts = {
    {530, 140, true, 160, 160, 20, "--- Informacje o grze ---"},
    {530, 190, false, 200, 200, 200, "Gra słowna z obrazkiem ukrytym pod literami."},
    {530, 215, false, 200, 200, 200, "Dla trzech graczy przy jednej klawiaturze."},
    {530, 252, false, 200, 200, 200, "Gra napisana w C++ z biblioteką Allegro 5 jesienią 2019 roku."},
    {530, 277, false, 200, 200, 200, "Gra powstała z zamiłowania do łamigłówek słownych."},
    {530, 314, false, 200, 200, 200, "Zasady gry opisuje przycisk OPIS GRY."},
    {530, 339, false, 200, 200, 200, "Można dodawać własne obrazki z opisami"},
    {530, 364, false, 200, 200, 200, "według zasad opisanych w pliku 'info.txt'. "},
    {530, 401, false, 200, 200, 200, "Baza zawiera  10   słów - zajęło to sporo czasu."},
    {530, 451, false, 200, 200, 200, "Nowe słowa zapisywane są do pliku 'nowe_slowa.txt'"},
    {530, 476, false, 200, 200, 200, "Te sprawdzone możecie przesyłać mi to dołączę do bazy. "},
    {530, 546, false, 200, 200, 200, "Odsłona   (Polska)"},
};

// An installed game logs in the player's folder, and says where.
std::vector<Text> installedInfoTexts() {
    std::vector<Text> texts(infoTexts.begin(), infoTexts.end() - 3);
    texts.push_back({530, 451, false, 200, 200, 200, "Nowe słowa zapisywane są do pliku"});
    texts.push_back({530, 476, false, 200, 200, 200, "'~/.local/share/odslona/nowe_slowa.txt'"});
    texts.push_back({530, 501, false, 200, 200, 200, "Te sprawdzone możecie przesyłać mi to dołączę do bazy. "});
    texts.push_back(infoTexts.back());
    return texts;
}
const std::vector<Text> installedInfo = installedInfoTexts();

struct Screen {
    const char* name;
    int button;  // the side button that opens it
    int veilAlpha;
    Box panel;
    const std::vector<Text>* texts;
    int align;
    void (*show)(TurnMode, int, int);
    HelpPage page;
    void (*drawFrame)(TurnMode, int, int);
    bool installed = false;  // the data is not media/ in the working folder
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

const Screen rulesScreen{"rules", 2, 180, {200, 30, 670, 710}, &rulesTexts, ALLEGRO_ALIGN_LEFT, showRules,
                         HelpPage::rules, drawRulesFrame};
const Screen infoScreen{"info", 1, 170, {200, 100, 670, 510}, &infoTexts, ALLEGRO_ALIGN_CENTRE, showInfo,
                        HelpPage::info, drawInfoFrame};
const Screen installedInfoScreen{"info of an installed game", 1, 170, {200, 100, 670, 510}, &installedInfo,
                                 ALLEGRO_ALIGN_CENTRE, showInfo, HelpPage::info, drawInfoFrame, true};

class HelpScreen : public ::testing::TestWithParam<Screen> {
protected:
    static void SetUpTestSuite() { session_ = std::make_unique<MediaSession>(); }
    static void TearDownTestSuite() { session_.reset(); }
    void SetUp() override {
        freshStateKeepingMedia();
        // A round in play, some tiles taken.
        for (int i = 0; i < boardCells; ++i) game.boardLetters[i] = i % 4 ? i % 26 : emptyCell;
        game.roundNumber = 4;
        game.currentPlayer = 1;
        game.players[1].score = 77;
        game.missCount = 2;
        game.answerBonus = 100;
        if (GetParam().installed) {
            dataPlaces.inWorkingFolder = false;
            dataPlaces.newWordsLog = std::string(std::getenv("HOME")) + "/.local/share/odslona/nowe_slowa.txt";
        }
    }
    void TearDown() override { dataPlaces = DataPlaces(); }
    SideButton button() const { return SideButton(GetParam().button); }

    static std::unique_ptr<MediaSession> session_;
};

std::unique_ptr<MediaSession> HelpScreen::session_;

TEST_P(HelpScreen, ShowsItsTextsOverTheVeiledGameInTheirPlacesFontsAndColours) {
    const Screen& s = GetParam();
    const double now = scripted::clock();
    pointerOnButton(button(), 1, now);
    pointerOnButton(button(), 0, now + 0.0005);
    ALLEGRO_BITMAP* first = nullptr;
    {
        FrameLog log([](long frame) { return frame == 1; },
                     [&](long, double, ALLEGRO_BITMAP* screen) {
                         if (screen && !first) first = copyOfBitmap(screen);
                     });
        s.show(modeTyping, 75, 40);
    }
    ASSERT_NE(first, nullptr);
    // The same, painted by the test from its own table of the texts.
    drawGameScreen(modeTyping, 40, 75);
    const Box& p = s.panel;
    al_draw_tinted_scaled_bitmap(media.elementsSheet, al_map_rgba(50, 50, 50, s.veilAlpha), 20, 20, 5, 5, p.x, p.y,
                                 p.w, p.h, 0);
    al_draw_scaled_bitmap(media.elementsSheet, 300, 100, 160, 160, p.x, p.y, p.w, p.h + 5, 0);
    for (const Text& t : *s.texts)
        al_draw_text(t.large ? media.fontBold28 : media.fontBold20, al_map_rgb(t.r, t.g, t.b), t.x, t.y, s.align,
                     t.text);
    EXPECT_TRUE(sameBox(first, scripted::screen(), 0, 0, {0, 0, 1024, 768}, 1));
    al_destroy_bitmap(first);
}

// A line changed or added must still stand inside the panel's frame.
TEST(HelpTexts, TheInformationCountsThePlayersSeated) {
    const std::pair<int, const char*> seatings[] = {{2, "Dla dwóch graczy przy jednej klawiaturze."},
                                                    {3, "Dla trzech graczy przy jednej klawiaturze."},
                                                    {4, "Dla czterech graczy przy jednej klawiaturze."}};
    for (const auto& [players, line] : seatings) {
        SCOPED_TRACE(players);
        resetGameState();
        game.playerCount = players;
        const std::vector<HelpLine> lines = infoLines(10);
        const bool said = std::any_of(lines.begin(), lines.end(), [&](const HelpLine& l) { return l.text == line; });
        EXPECT_TRUE(said);
    }
    resetGameState();
}

TEST_P(HelpScreen, EveryLineStandsInsideThePanel) {
    const Screen& s = GetParam();
    const Box& p = s.panel;
    for (const Text& t : *s.texts) {
        ALLEGRO_FONT* font = t.large ? media.fontBold28 : media.fontBold20;
        const int width = al_get_text_width(font, t.text);
        const float left = s.align == ALLEGRO_ALIGN_CENTRE ? t.x - width / 2.0f : t.x;
        EXPECT_GE(left, p.x + 20) << t.text;
        EXPECT_LE(left + width, p.x + p.w - 20) << t.text;
        EXPECT_LE(t.y + al_get_font_line_height(font), p.y + p.h - 5) << t.text;
    }
}

TEST_P(HelpScreen, StaysUpWhileAnyButtonIsHeldAndLeavesTheGameAsItWas) {
    const Screen& s = GetParam();
    const struct {
        const char* what;
        double releasedAfter;  // seconds after the call
        int buttons;
        bool moveOff;  // the pointer leaves the button while it is held
    } holds[] = {
        {"released before the first frame", 0.0, 1, false},
        {"held half a second", 0.5, 1, false},
        {"held over a second, the pointer moving off", 1.2, 1, true},
        {"the right button", 0.3, 2, false},
        {"the middle button", 0.3, 4, false},
    };
    for (const auto& h : holds) {
        SCOPED_TRACE(h.what);
        scripted::reset();
        const double start = scripted::clock();
        pointerOnButton(button(), h.buttons, start);
        if (h.moveOff) {
            scripted::mouseAt(500, 300, h.buttons, start + h.releasedAfter / 2);
            scripted::mouseAt(500, 300, 0, start + h.releasedAfter);
        } else {
            pointerOnButton(button(), 0, start + h.releasedAfter);
        }
        int framesWithoutPanel = 0;
        FrameLog log([](long frame) { return frame % 97 == 1; },
                     [&](long, double, ALLEGRO_BITMAP* screen) {
                         if (screen && !closeTo(pixel(screen, frameSide.x, frameSide.y), frameOlive, 8)) ++framesWithoutPanel;
                     });
        s.show(modeAnswering, 130, 60);
        const double returnedAt = scripted::clock();

        // The game stands still under the panel, so the panel is drawn once
        // and the passes after it, a millisecond apart, draw nothing new.
        EXPECT_EQ(framesWithoutPanel, 0);
        ASSERT_FALSE(log.times.empty());
        EXPECT_GE(returnedAt, start + h.releasedAfter) << "up until the release";
        // A pass is a millisecond: the one that sees the release ends it.
        EXPECT_LT(returnedAt - (start + h.releasedAfter), 0.0025) << "gone in the first pass after it";
        EXPECT_EQ(game.mouseButtons, 0);
        EXPECT_EQ(game.answerBonus, 100) << "the game under the panel stands, its bonus too";
        EXPECT_TRUE(scripted::sounds().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpScreen, ::testing::Values(rulesScreen, infoScreen, installedInfoScreen));

// While a help screen is up its frame is kept and copied: the copy must
// look like the frame drawn whole, and be drawn afresh when, and only when,
// what it shows changes (here the button under the mouse lights up).
TEST_P(HelpScreen, AKeptFrameLooksLikeTheWholeFrameAndIsDrawnAgainOnlyWhenTheGameChanges) {
    const Screen& screen = GetParam();
    const Box whole{0, 0, 1024, 768};
    auto wholeFrame = [&] {
        screen.drawFrame(modeTyping, 42, 30);
        return std::unique_ptr<ALLEGRO_BITMAP, void (*)(ALLEGRO_BITMAP*)>(al_clone_bitmap(scripted::screen()),
                                                                          al_destroy_bitmap);
    };
    KeptHelpFrame kept(screen.page);
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        if (step == 2) game.hoveredButton = screen.button;
        const auto expected = wholeFrame();
        al_clear_to_color(al_map_rgb(255, 0, 255));
        kept.draw(modeTyping, 42, 30);
        EXPECT_TRUE(sameBox(scripted::screen(), expected.get(), 0, 0, whole, 0));
        EXPECT_EQ(kept.drawnAfresh(), step == 2 ? 2 : 1);
    }
    game.hoveredButton = 0;
}

// The main loop opens a help screen on its button, and the round clock
// stands while it is up.
class HelpFromLoop : public HelpScreen {};

TEST_P(HelpFromLoop, OpensOnItsButtonWithTheRoundClockStandingAndTheGameBackAfter) {
    LoopState loop;
    startLoop(loop);
    scripted::reset();
    scripted::limitTime(600);
    loop.roundActive = 1;
    loop.firstRoundStarted = true;
    loop.roundSeconds = 30;
    loop.lastTick = scripted::clock();
    const double start = scripted::clock();
    const double release = start + 1.5;
    pointerOnButton(button(), 1, start);
    pointerOnButton(button(), 0, release);
    // Every 50th frame and all from just before the release on are looked at.
    std::vector<bool> panelShown;
    long helpFrames = 0;
    {
        FrameLog log([&](long frame) { return frame % 50 == 1 || scripted::clock() > release - 0.01; },
                     [&](long, double, ALLEGRO_BITMAP* screen) {
                         if (screen) panelShown.push_back(closeTo(pixel(screen, frameSide.x, frameSide.y), frameOlive, 8));
                     });
        EXPECT_TRUE(loopPass(loop));
        helpFrames = static_cast<long>(log.times.size());
        EXPECT_GE(scripted::clock(), release) << "up until the release";
        EXPECT_EQ(loop.roundSeconds, 30) << "no tick while the screen was up";
        EXPECT_EQ(std::count(panelShown.begin(), panelShown.end(), false), 0)
            << "the pass that showed the screen flips nothing of its own after it";
        panelShown.clear();
        EXPECT_TRUE(loopPass(loop));
        EXPECT_TRUE(loopPass(loop));
    }
    EXPECT_GE(helpFrames, 1) << "the screen was shown";
    EXPECT_EQ(loop.roundSeconds, 31) << "the clock goes on from where it stood";
    // The first pass after it draws the game without the panel; a pass
    // that would draw the same draws nothing.
    ASSERT_FALSE(panelShown.empty());
    EXPECT_EQ(std::count(panelShown.begin(), panelShown.end(), true), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpFromLoop, ::testing::Values(rulesScreen, infoScreen));

}  // namespace
