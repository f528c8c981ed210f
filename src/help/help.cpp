/*
 * Draws the rules and information panels over a frozen game screen until no mouse button is held.
 * holdPanel polls the mouse every frame and builds a ScreenPrint from the game screen's values,
 * the panel and the base's word count. It draws only when the display does not already show that
 * print. The drawing goes through KeptHelpFrame to drawRulesFrame or drawInfoFrame, which draw the
 * game screen and then drawPanel's veil, frame and text in one batch. The rules text is built
 * once, while the info text is rebuilt from the word count, the seated players and where the new
 * words are logged.
 */
#include "help/help.h"

#include "core/gameState.h"
#include "core/layout.h"
#include "core/media.h"
#include "data/dataPlaces.h"
#include "data/wordBase.h"
#include "platform/platform.h"
#include "render/regions.h"
#include "render/render.h"
#include "render/screenPrint.h"
#include "input/pointer.h"

#include <allegro5/allegro_font.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int left = ALLEGRO_ALIGN_LEFT;
constexpr int centre = ALLEGRO_ALIGN_CENTRE;

// A help panel: the veil's tint and the area that veil and frame cover.
struct Panel {
    // Alpha of the grey tint laid over the game: 180 for the rules, 170 for the info panel.
    int veilAlpha;
    ScreenRect area;
};

constexpr Panel rulesPanel{180, layout::rulesPanelArea};
constexpr Panel infoPanel{170, layout::infoPanelArea};

// Every rules line shares the left edge, the smaller font and left alignment; only height, colour
// and text vary.
HelpLine rules(float y, int r, int g, int b, const char* text) {
    return {layout::rulesTextLeft, y, HelpFont::bold20, r, g, b, left, text};
}

// Info lines are all centred on one column in light grey.
HelpLine info(float y, const std::string& text) {
    return {layout::infoTextCentre, y, HelpFont::bold20, 200, 200, 200, centre, text};
}

void drawPanel(const Panel& panel, const std::vector<HelpLine>& lines) {
    const ScreenRect& a = panel.area;
    // Veil first, then the frame (reaching helpFrameBelow lower than the veil), then the text, so
    // the text lands on top.
    tintRegion(media.elementsSheet, al_map_rgba(50, 50, 50, panel.veilAlpha), layout::helpVeilSwatch, a);
    stretchRegion(media.elementsSheet, layout::helpFrame, {a.x, a.y, a.w, a.h + layout::helpFrameBelow});
    for (const HelpLine& line : lines) {
        // Any font other than bold28 draws with bold20.
        ALLEGRO_FONT* font = line.font == HelpFont::bold28 ? media.fontBold28 : media.fontBold20;
        al_draw_text(font, al_map_rgb(line.r, line.g, line.b), line.x, line.y, line.align, line.text.c_str());
    }
}

void drawHelpFrame(const Panel& panel, const std::vector<HelpLine>& lines, TurnMode turnMode, int roundSeconds,
                   int turnTicks) {
    BatchedDrawing batch;
    // drawGameScreen takes the ticks before the seconds, unlike this function's own parameters.
    drawGameScreen(turnMode, turnTicks, roundSeconds);
    drawPanel(panel, lines);
}

// Any page that is not the rules gets the info panel; the result refers to a namespace constant,
// so its address stays fixed.
const Panel& panelOf(HelpPage page) { return page == HelpPage::rules ? rulesPanel : infoPanel; }

ScreenPrint helpPrint(HelpPage page, TurnMode turnMode, int roundSeconds, int turnTicks) {
    // The panel's address and game.baseWords, which the info panel prints, are added to the game
    // screen's print.
    return gameScreenPrint(turnMode, turnTicks, roundSeconds).add(&panelOf(page)).add(game.baseWords);
}

// The frames of a help screen: the game as the caller left it, frozen,
// under the panel, until no mouse button is held.
void holdPanel(HelpPage page, TurnMode turnMode, int roundSeconds, int turnTicks) {
    // One KeptHelpFrame serves every pass of the loop below.
    KeptHelpFrame frame(page);
    // do-while: one frame is drawn even when the button is already up at the first poll.
    do {
        // This refreshes game.mouseButtons, which the loop's condition reads.
        pollMouse();
        // The game stands still under the panel: a frame the display shows
        // already is not drawn again.
        const ScreenPrint print = helpPrint(page, turnMode, roundSeconds, turnTicks);
        if (!screenShows(print)) {
            frame.draw(turnMode, roundSeconds, turnTicks);
            platform::flip();
            // Noted only after the flip, so the next pass can skip an unchanged frame.
            noteFlipped(print);
        }
        // A millisecond's rest between polls keeps the loop from spinning at full speed.
        platform::rest(0.001);
    } while (game.mouseButtons != 0);
}

}  // namespace

const std::vector<HelpLine>& rulesLines() {
    // Built on the first call only; the returned reference stays valid for the whole run.
    static const std::vector<HelpLine> lines = {
        {layout::rulesTextLeft, 53, HelpFont::bold28, 160, 160, 20, left, "Skrócony opis i zasady gry"},
        rules(65, 160, 160, 20, "__________________________________"),
        rules(93, 133, 166, 166, "Do odgadnięcia 12 haseł odsłanianego obrazka."),
        rules(118, 133, 166, 166, "Wpisujemy tylko słowa rzeczowniki w mianowniku, minimum"),
        rules(143, 133, 166, 166, "4-literowe (3-literowe z polską literą), z liter na tablicy."),
        rules(168, 133, 166, 166, "Za każdą trafioną literkę 1 pkt, za hasło bonus 50-150 pkt."),
        rules(193, 133, 166, 166, "Słowa i hasła wpisywane są małymi literami."),
        rules(218, 133, 166, 166, "Czas zatrzymywany jest przy odsłanianiu obrazka, bonusów,"),
        rules(243, 133, 166, 166, "wpisywaniu hasła i podczas korzystania z przycisków."),
        rules(268, 133, 166, 166, "Sterowanie:"),
        rules(293, 16, 166, 166, "     SPACJA - początek gry, rundy i kontynuacja gry;"),
        rules(318, 16, 166, 166, "     ENTER  - zatwierdzenie słowa lub hasła-odpowiedzi"),
        rules(343, 16, 166, 166, "     BACKSPACE, DELETE - cofanie wpisanych liter"),
        rules(368, 16, 166, 166, "     ESC - opuszczenie gry"),
        rules(393, 16, 166, 166, "     F11 - pełny ekran,  F2 - pauza,  F3 - dźwięk wył./wł."),
        rules(418, 133, 166, 166, "Myszka - obsługa przycisków: INFO, OPIS GRY, WYJŚCIE"),
        rules(443, 133, 166, 166, "Strata kolejki gdy: "),
        rules(468, 133, 166, 166, "   - brak wpisanego słowa w bazie, brak litery w tablicy,"),
        rules(493, 133, 166, 166, "   - koniec czasu lub nietrafione hasło."),
        rules(518, 133, 166, 166, "Cztery kolejki z rzędu bez poprawnego słowa kończą rundę."),
        rules(553, 16, 166, 166, "Finał:......."),
        {340, 553, HelpFont::bold20, 133, 166, 166, left, "Do finału przechodzi gracz, który zdobył najwięcej"},
        rules(578, 133, 166, 166, "punktów. Tu mamy 90 sek. na odgadnięcie i wpisanie 7 słów"),
        rules(603, 133, 166, 166, "ukrytych w kolumnach  1-7. Kolejność odgadywania dowolna."),
        rules(628, 133, 166, 166, "Pod każdą literką ukryty jest bonus lub utrata dotychczas"),
        rules(653, 133, 166, 166, "zebranych punktów. Aby otrzymać wszystkie utracone punkty "),
        rules(678, 133, 166, 166, "i kasę z Banku należy odgadnąć wszystkie słowa."),
    };
    return lines;
}

namespace {

// The log's path as the player knows it: the home folder as "~".
std::string shownLogPath(const std::string& path) {
    // With HOME unset or empty, the path is shown unchanged apart from the shortening below.
    std::string shown = path;
    const char* home = std::getenv("HOME");
    // The trailing "/" keeps HOME=/home/ab from matching /home/abc/...; with it, /home/ab/x/log
    // shows as ~/x/log.
    const std::string homeFolder = home && *home ? std::string(home) + "/" : std::string();
    if (!homeFolder.empty() && shown.compare(0, homeFolder.size(), homeFolder) == 0)
        shown = "~/" + shown.substr(homeFolder.size());
    // The panel holds about this many letters of the line; the end of the
    // path, the file's own name, is what matters most.
    constexpr size_t widest = 54;
    // A 60-byte path keeps its last 51 bytes after "...", 54 bytes in all.
    if (shown.size() > widest) shown = "..." + shown.substr(shown.size() - (widest - 3));
    return shown;
}

}  // namespace

std::vector<HelpLine> infoLines(int words) {
    char count[96];
    // snprintf cuts the line to fit the 96-byte buffer rather than overrunning it.
    std::snprintf(count, sizeof count, "Baza zawiera  %d   słów - zajęło to sporo czasu.", words);
    // The table as it is seated (--players), three by default.
    const char* seated = game.playerCount == 2 ? "dwóch" : game.playerCount == 4 ? "czterech" : "trzech";
    char players[96];
    std::snprintf(players, sizeof players, "Dla %s graczy przy jednej klawiaturze.", seated);
    std::vector<HelpLine> lines = {
        {layout::infoTextCentre, 140, HelpFont::bold28, 160, 160, 20, centre, "--- Informacje o grze ---"},
        info(190, "Gra słowna z obrazkiem ukrytym pod literami."),
        info(215, players),
        info(252, "Gra napisana w C++ z biblioteką Allegro 5 jesienią 2019 roku."),
        info(277, "Gra powstała z zamiłowania do łamigłówek słownych."),
        info(314, "Zasady gry opisuje przycisk OPIS GRY."),
        info(339, "Można dodawać własne obrazki z opisami"),
        info(364, "według zasad opisanych w pliku 'info.txt'. "),
        info(401, count),
    };
    // The y of the line that follows the log note: 476 after one line, 501 when the log's path
    // takes a line of its own at 476.
    float below = 476;
    if (dataPlaces.inWorkingFolder) {
        lines.push_back(info(451, "Nowe słowa zapisywane są do pliku 'nowe_slowa.txt'"));
    } else {
        // An installed game logs in the player's own folder: the line below
        // names it.
        lines.push_back(info(451, "Nowe słowa zapisywane są do pliku"));
        lines.push_back(info(476, "'" + shownLogPath(dataPlaces.newWordsLog) + "'"));
        below = 501;
    }
    lines.push_back(info(below, "Te sprawdzone możecie przesyłać mi to dołączę do bazy. "));
    lines.push_back(info(546, "Odsłona   (Polska)"));
    return lines;
}

void showRules(TurnMode turnMode, int roundSeconds, int turnTicks) {
    holdPanel(HelpPage::rules, turnMode, roundSeconds, turnTicks);
}

void showInfo(TurnMode turnMode, int roundSeconds, int turnTicks) {
    holdPanel(HelpPage::info, turnMode, roundSeconds, turnTicks);
}

void drawRulesFrame(TurnMode turnMode, int roundSeconds, int turnTicks) {
    drawHelpFrame(rulesPanel, rulesLines(), turnMode, roundSeconds, turnTicks);
}

void drawInfoFrame(TurnMode turnMode, int roundSeconds, int turnTicks) {
    // The info lines are rebuilt on every frame drawn, from game.baseWords at that moment.
    drawHelpFrame(infoPanel, infoLines(game.baseWords), turnMode, roundSeconds, turnTicks);
}

void KeptHelpFrame::draw(TurnMode turnMode, int roundSeconds, int turnTicks) {
    // The print's value goes to KeptFrame together with a callback that draws the page this frame
    // was made for.
    frame_.draw(helpPrint(page_, turnMode, roundSeconds, turnTicks).value(), [&] {
        if (page_ == HelpPage::rules)
            drawRulesFrame(turnMode, roundSeconds, turnTicks);
        else
            drawInfoFrame(turnMode, roundSeconds, turnTicks);
    });
}
