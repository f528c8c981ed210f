// The game screen, the tile grid and the clock, drawn into the scripted
// platform's memory screen and probed at the places where each element
// belongs. The fixture's sheets are flat colours, so a probe tells which
// sprite covers a pixel; the background's few marked patches tell where a
// copied region came from; blended layers are worked out from the known
// colours; texts are compared with the same text painted by the test over
// the bare background.
#include "render/render.h"
#include "core/gameState.h"
#include "core/layout.h"
#include "shell/mediaLifecycle.h"
#include "input/pointer.h"
#include "support/fixture.h"
#include "support/gameRun.h"
#include "support/screenProbe.h"

#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace fixtureColours;

// Round marker swatches of the fixture's elements sheet, by round status.
const int markerColours[4][3] = {{230, 200, 0}, {60, 120, 255}, {0, 200, 0}, {200, 0, 0}};
// Painted by the suite over the first four source columns of the plain
// faces, so that a face drawn without its mirror flag shows it on the left.
const int faceEdge[3] = {250, 120, 200};
// The picture of these tests: four flat quarters.
const int quarters[4][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {200, 200, 30}};
// The two colours a finals cell writes its value in: yellow for a positive figure and red for the
// "X" of a zero value, as the painted comparisons in the finals test use them. They are also
// counted within cells to show that a tile or an end phase hides every value.
const int bonusYellow[3] = {199, 199, 99};
const int lossRed[3] = {222, 66, 22};

// Maps a screen pixel to the quarter the 140 x 100 picture should show there once it fills the 560
// x 400 board area from (260, 70). Each picture pixel becomes 4 x 4, so the split lies at 260 + 70
// * 4 = 540 and 70 + 50 * 4 = 270. For example, (539, 269) gives quarter 0 and (540, 270) gives 1
// + 2 = 3.
const int* quarterAt(int x, int y) { return quarters[(x >= 540 ? 1 : 0) + (y >= 270 ? 2 : 0)]; }

// Paints the w x h rectangle at (x, y) pixel by pixel into any bitmap. It then restores the
// previous target, so the screen stays the drawing target for everything drawn afterwards. A zero
// width or height paints nothing.
void fillSheet(ALLEGRO_BITMAP* sheet, int x, int y, int w, int h, const int rgb[3]) {
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    al_set_target_bitmap(sheet);
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) al_put_pixel(xx, yy, al_map_rgb(rgb[0], rgb[1], rgb[2]));
    al_set_target_bitmap(target);
}

ALLEGRO_BITMAP* makeQuarterPicture() {
    const int flags = al_get_new_bitmap_flags();
    // The picture is made a memory bitmap like the scripted screen. The saved flags are put back
    // at once, so bitmaps created later are unaffected.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* picture = al_create_bitmap(140, 100);
    al_set_new_bitmap_flags(flags);
    fillSheet(picture, 0, 0, 70, 50, quarters[0]);
    fillSheet(picture, 70, 0, 70, 50, quarters[1]);
    fillSheet(picture, 0, 50, 70, 50, quarters[2]);
    fillSheet(picture, 70, 50, 70, 50, quarters[3]);
    return picture;
}

// Turns a colour triple from the tables above into an Allegro colour for the painted comparisons.
ALLEGRO_COLOR colour(const int rgb[3]) { return al_map_rgb(rgb[0], rgb[1], rgb[2]); }

// The fixture shared by every test here. One media session is opened for the whole suite and stays
// open until the suite ends. Each test starts from a fresh game state over those same media.
class GameScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        session_ = std::make_unique<MediaSession>();
        // Marks the first four source columns of the face at sheet x 0, rows 0 to 79. Probed at
        // the right edge of a drawn cell, the mark shows that the face was flipped.
        fillSheet(media.elementsSheet, 0, 0, 4, 80, faceEdge);
        // The second mark, at sheet x 240, rows 2 to 77. These are the columns the squeezed final
        // faces are checked for at x + 77.
        fillSheet(media.elementsSheet, 240, 2, 4, 76, faceEdge);
        // The fixture's picture is destroyed before the pointer is replaced. Every board probe
        // then meets the four flat quarters in place of it.
        al_destroy_bitmap(media.pictureBitmap);
        media.pictureBitmap = makeQuarterPicture();
    }
    static void TearDownTestSuite() { session_.reset(); }
    void SetUp() override {
        freshStateKeepingMedia();
        // With -1 in every final value, no cell shows a figure or an "X" unless a test sets one.
        // The finals test shows that a negative value draws nothing.
        for (int& value : game.finalValues) value = -1;
    }

    // Board first, then tiles, because the tiles are drawn over the board. Tests that look only at
    // the board call drawBoard alone. The defaults are typing mode and an empty time bar.
    static void drawScreen(TurnMode turnMode = modeTyping, int turnTicks = 0) {
        drawBoard(turnMode, turnTicks);
        drawTiles();
    }

    static std::unique_ptr<MediaSession> session_;
};

// The static session is defined here once for the whole suite.
std::unique_ptr<MediaSession> GameScreen::session_;

::testing::AssertionResult colourAt(int x, int y, const int rgb[3], int tolerance = 4) {
    const Rgb c = screenPixel(x, y);
    if (closeTo(c, rgb, tolerance)) return ::testing::AssertionSuccess();
    const Rgb e{rgb[0], rgb[1], rgb[2]};
    return ::testing::AssertionFailure()
           << "(" << x << ", " << y << ") is " << describe(c) << ", not " << describe(e);
}

// Wraps backgroundColourAt, which fills an array, into an Rgb so that it can be compared and
// described like a screen pixel.
Rgb backgroundAt(int x, int y) {
    int rgb[3];
    backgroundColourAt(x, y, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

// A swatch drawn with a tint over a pixel, as the default (premultiplied)
// blender lays it: the tint scales the opaque swatch's components, alpha
// included, without premultiplying them; the result is the source plus the
// pixel times (1 - source alpha), clamped at 255. Allegro stores a blended
// pixel of a memory bitmap in 8 bits by truncation, which shows after a few
// layers (a 20 under ten faint layers becomes 10, not 20).
Rgb tintedOver(const int swatch[3], const int tint[4], const Rgb& under) {
    // keep is the share of the pixel under the swatch that survives. For veilTint's alpha of 50 it
    // is 205 / 255, about 0.804.
    const double keep = 1.0 - tint[3] / 255.0;
    // Example with a component of 255 tinted by 30 at alpha 1, over 20: 30 + 20 * 254 / 255 =
    // 49.92, which floors to 49. The 1e-9 keeps exact results such as 255 * 30 / 255 = 30 from
    // flooring one lower through floating-point error.
    auto mix = [keep](int s, int t, int d) {
        return std::min(255, static_cast<int>(std::floor(s * t / 255.0 + d * keep + 1e-9)));
    };
    return {mix(swatch[0], tint[0], under.r), mix(swatch[1], tint[1], under.g),
            mix(swatch[2], tint[2], under.b)};
}

// Applies the tint layer after layer, each over the previous result, so the truncation compounds
// as the existing note describes. With zero layers, under comes back unchanged.
Rgb layered(int layers, const int swatch[3], const int tint[4], Rgb under) {
    for (int i = 0; i < layers; ++i) under = tintedOver(swatch, tint, under);
    return under;
}

// Tints as tintedOver reads them: three colour factors and the alpha in the fourth place. The glow
// and panel tints carry an alpha of 1, so the pixel under them is kept almost whole and mostly
// gains the tinted swatch.
const int veilTint[4] = {30, 50, 30, 50};
const int glowTint[4] = {30, 30, 30, 1};
const int panelTint[4] = {40, 40, 99, 1};

// The expected colour of a pixel the final covers only with its veil: one veil layer over the
// background.
Rgb veiled(int x, int y) { return tintedOver(veilSwatch, veilTint, backgroundAt(x, y)); }

// Boxes are half-open: a pixel at x + w or y + h lies outside.
bool inAny(const std::vector<Box>& boxes, int x, int y) {
    for (const Box& b : boxes)
        if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) return true;
    return false;
}

// Every pixel of `area` outside `covered` against `expected(x, y)`.
::testing::AssertionResult areaIs(const Box& area, const std::vector<Box>& covered,
                                  const std::function<Rgb(int, int)>& expected, int tolerance) {
    // Every wrong pixel is counted but only the first is described, so one failure reports how
    // widespread the error is without flooding the log. A tolerance of 0 demands an exact match.
    int wrong = 0;
    std::string first;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (inAny(covered, x, y)) continue;
            const Rgb got = screenPixel(x, y);
            const Rgb want = expected(x, y);
            if (closeTo(got, want, tolerance)) continue;
            if (wrong++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                        describe(got) + ", not " + describe(want);
        }
    }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels wrong in (" << area.x << ", "
                                         << area.y << ") " << area.w << " x " << area.h
                                         << ", first " << first;
}

// The pixels a text can touch, with a margin for its smoothing.
Box textBox(ALLEGRO_FONT* font, const std::string& text, float x, float y, int align) {
    int bx, by, bw, bh;
    // bx and by are the ink's offset from the drawing point. The advance width from
    // al_get_text_width decides where centred or right-aligned text starts.
    al_get_text_dimensions(font, text.c_str(), &bx, &by, &bw, &bh);
    const int width = al_get_text_width(font, text.c_str());
    // Example: a 40-pixel-wide text centred at x 122 starts at 102. With bx = 1, the box starts at
    // 102 + 1 - 2 = 101.
    const float left = align == ALLEGRO_ALIGN_CENTRE  ? x - width / 2.0f
                       : align == ALLEGRO_ALIGN_RIGHT ? x - width
                                                      : x;
    // Two pixels of margin on the left and top, and bw + 5 and bh + 5 in size, so three on the
    // right and bottom. This covers smoothed edges.
    return {static_cast<int>(std::floor(left)) + bx - 2, static_cast<int>(y) + by - 2, bw + 5,
            bh + 5};
}

::testing::AssertionResult glyphAt(int cell, int code) {
    int rgb[3];
    glyphColour(code, rgb);
    // The glyph is expected as a 20 x 20 square from (29, 27) inside the cell. The four probes are
    // its corners, so a glyph shifted by one pixel or drawn in another code's colour fails.
    const int x = game.tileX[cell] + 7 + 22;
    const int y = game.tileY[cell] + 1 + 26;
    for (auto [dx, dy] : {std::pair{0, 0}, {19, 0}, {0, 19}, {19, 19}}) {
        auto result = colourAt(x + dx, y + dy, rgb);
        if (!result) return result << " (glyph of code " << code << " in cell " << cell << ")";
    }
    return ::testing::AssertionSuccess();
}

// --- the picture ------------------------------------------------------------

struct PhaseCase {
    int phase;
    bool picture;
};

// Names each parameter instance in the test output by its phase, instead of a byte dump.
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << "phase" << c.phase; }

class PictureByPhase : public GameScreen, public ::testing::WithParamInterface<PhaseCase> {};

// Phase 0 must show the quarters over the board area. Other phases must leave the background
// there.
TEST_P(PictureByPhase, FillsTheBoardAreaOnlyInTheNormalRounds) {
    game.gamePhase = static_cast<GamePhase>(GetParam().phase);
    drawBoard(modeTyping, 0);
    // The probes take the area's corners and both sides of each quarter split, so a picture
    // stretched to the wrong size or offset fails.
    const std::pair<int, int> inside[] = {{260, 70},  {539, 70},  {540, 70},  {819, 70},
                                          {260, 269}, {260, 270}, {819, 469}, {700, 300}};
    for (auto [x, y] : inside) {
        if (GetParam().picture)
            EXPECT_TRUE(colourAt(x, y, quarterAt(x, y)));
        else
            EXPECT_TRUE(colourAt(x, y, background)) << "no picture in this phase";
    }
    if (GetParam().picture) {
        // One pixel beyond each edge of the 560 x 400 area.
        for (auto [x, y] : {std::pair{259, 70}, {260, 69}, {820, 469}, {819, 470}})
            EXPECT_TRUE(colourAt(x, y, background)) << "the picture stays in 560 x 400";
    }

    // The grid repaints the picture by itself, over whatever lies there.
    const int black[3] = {0, 0, 0};
    // With the screen cleared to black, only drawTiles can put the picture back. The point left of
    // the area must stay black.
    al_clear_to_color(al_map_rgb(0, 0, 0));
    drawTiles();
    for (auto [x, y] : inside)
        EXPECT_TRUE(colourAt(x, y, GetParam().picture ? quarterAt(x, y) : black));
    EXPECT_TRUE(colourAt(259, 70, black));
}

// Only phase 0 expects the picture.
INSTANTIATE_TEST_SUITE_P(Phases, PictureByPhase,
                         ::testing::Values(PhaseCase{0, true}, PhaseCase{1, false},
                                           PhaseCase{2, false}, PhaseCase{3, false},
                                           PhaseCase{5, false}, PhaseCase{7, false}));

// --- the tiles --------------------------------------------------------------

TEST_F(GameScreen, FullCellsShowAMirroredFaceAndTheirGlyphEmptyCellsThePicture) {
    // Each cell holds its own index as a code, so glyphAt(i, i) catches a glyph taken from the
    // wrong cell.
    for (int i = 0; i < boardCells; ++i) game.boardLetters[i] = i;
    for (int i : {3, 8, 17, 34}) game.boardLetters[i] = emptyCell;
    // Both emptyCell and 90 are expected to show the picture. The loop below treats every code of
    // 90 or more as empty.
    game.boardLetters[21] = 90;  // any code from 90 on is empty
    // Cells 0, 12 and 33 get the marked face. All others keep the plain one.
    for (int i : {0, 12, 33}) game.tileState[i] = 1;
    drawScreen();
    for (int i = 0; i < boardCells; ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const int x = game.tileX[i];
        const int y = game.tileY[i];
        if (game.boardLetters[i] >= 90) {
            // The corners and centre of the 80 x 80 cell must show the quarter that lies under
            // them.
            for (auto [dx, dy] : {std::pair{1, 1}, {78, 78}, {40, 40}})
                EXPECT_TRUE(colourAt(x + dx, y + dy, quarterAt(x + dx, y + dy)));
            continue;
        }
        const int* face = game.tileState[i] == 1 ? tileMarked : tilePlain;
        EXPECT_TRUE(colourAt(x, y, face));
        // The cell's far corner: the face is expected to fill the cell down to row 79.
        EXPECT_TRUE(colourAt(x + 75, y + 79, face));
        EXPECT_TRUE(colourAt(x + 28, y + 27, face)) << "left of the glyph";
        EXPECT_TRUE(colourAt(x + 29, y + 26, face)) << "above the glyph";
        // Only the plain face's source carries the painted edge. Mirrored, the sheet's columns 0
        // to 3 land at the cell's right edge, x + 76 to x + 79.
        if (game.tileState[i] == 0) {
            EXPECT_TRUE(colourAt(x + 77, y + 40, faceEdge)) << "the face is mirrored";
            EXPECT_TRUE(colourAt(x + 1, y + 40, tilePlain));
        }
        EXPECT_TRUE(glyphAt(i, i));
    }
}

TEST_F(GameScreen, TheFinalsFacesAreSqueezedAndTheBonusesLieUnderThem) {
    game.gamePhase = phaseFinal;
    // Codes run 34 - i, so a glyph looked up by cell index instead of by code fails in every cell
    // but 17.
    for (int i = 0; i < boardCells; ++i) game.boardLetters[i] = 34 - i;
    for (int i = 0; i < boardCells; ++i) game.finalValues[i] = 200;
    game.tileState[6] = 1;
    // Four empty cells with values 0, 200, -5 and 5. The expected results are a red "X", a yellow
    // "200", nothing, and a yellow "5".
    game.boardLetters[10] = emptyCell;
    game.finalValues[10] = 0;
    game.boardLetters[11] = emptyCell;
    game.finalValues[11] = 200;
    game.boardLetters[12] = emptyCell;
    game.finalValues[12] = -5;
    game.boardLetters[13] = emptyCell;
    game.finalValues[13] = 5;
    drawScreen();

    for (int i : {0, 6, 34}) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const int x = game.tileX[i];
        const int y = game.tileY[i];
        const int* face = game.tileState[i] == 1 ? finalTileMarked : finalTilePlain;
        // The final faces are expected 76 wide, from x + 2 to x + 77, yet still the full 80 rows
        // high.
        EXPECT_TRUE(colourAt(x + 40, y, face)) << "the source starts at row 2";
        EXPECT_TRUE(colourAt(x + 40, y + 79, face));
        EXPECT_TRUE(colourAt(x + 2, y + 40, face));
        EXPECT_TRUE(colourAt(x + 1, y + 40, background)) << "76 wide, from x + 2";
        EXPECT_TRUE(colourAt(x + 78, y + 40, background));
        if (i != 6) {
            // Cell 6 has the marked face, whose source carries no edge mark.
            EXPECT_TRUE(colourAt(x + 77, y + 40, faceEdge)) << "mirrored";
        }
        // Every full cell here has a value of 200 under it, and none of its yellow may show.
        EXPECT_EQ(countNear({x, y, 80, 80}, bonusYellow, 20), 0) << "the tile hides its bonus";
        EXPECT_TRUE(glyphAt(i, 34 - i));
    }
    auto cellBox = [](int i) { return Box{game.tileX[i], game.tileY[i], 80, 80}; };
    // Compares a cell with the test's own painting of the text, centred at the cell's middle and
    // dy below its top, over the bare background.
    auto textIn = [&](int i, ALLEGRO_FONT* font, const int rgb[3], int dy, const char* s) {
        return looksLikePainting(cellBox(i), [=] {
            al_draw_text(font, colour(rgb), game.tileX[i] + 40, game.tileY[i] + dy,
                         ALLEGRO_ALIGN_CENTRE, s);
        });
    };
    EXPECT_TRUE(textIn(10, media.fontRegular40, lossRed, 16, "X"));
    EXPECT_TRUE(textIn(11, media.fontBold28, bonusYellow, 22, "200"));
    EXPECT_TRUE(looksLikePainting(cellBox(12), [] {})) << "a negative value shows nothing";
    EXPECT_TRUE(textIn(13, media.fontBold28, bonusYellow, 22, "5"));
}

class EndPhase : public GameScreen, public ::testing::WithParamInterface<int> {};

// In the end phases, empty cells, full cells and values alike must show neither faces nor values.
// Only the glyphs of full cells remain.
TEST_P(EndPhase, ShowsBareGlyphsWithoutFacesOrBonuses) {
    game.gamePhase = static_cast<GamePhase>(GetParam());
    for (int i = 0; i < boardCells; ++i) {
        // Odd cells are empty. The values alternate between 0, which would draw the red "X", and
        // 100, which would draw a yellow figure, so both kinds are shown to be absent.
        game.boardLetters[i] = i % 2 ? emptyCell : i;
        game.finalValues[i] = i % 3 ? 100 : 0;
    }
    drawScreen();
    for (int i = 0; i < boardCells; ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const int x = game.tileX[i];
        const int y = game.tileY[i];
        EXPECT_TRUE(colourAt(x + 3, y + 3, background));
        EXPECT_EQ(countNear({x, y, 80, 80}, bonusYellow, 20), 0);
        EXPECT_EQ(countNear({x, y, 80, 80}, lossRed, 20), 0);
        // Only the even cells are full, each holding its own index as its code.
        if (game.boardLetters[i] < 90) {
            EXPECT_TRUE(glyphAt(i, i));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phases, EndPhase, ::testing::Values(2, 3, 5, 7));

// --- the left panel ---------------------------------------------------------

struct BarCase {
    int ticks;
    int width;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.ticks << "ticks"; }

class TimeBar : public GameScreen, public ::testing::WithParamInterface<BarCase> {};

TEST_P(TimeBar, FillsOneAndAHalfPixelsPerTickUnclamped) {
    // The bar starts at x 32 and is drawn on rows 553 to 565. Its back runs to x 211, 180 pixels
    // wide.
    drawBoard(modeTyping, GetParam().ticks);
    const int end = 32 + GetParam().width;  // first pixel after the fill
    for (int y : {553, 559, 565}) {
        if (GetParam().width > 0) {
            EXPECT_TRUE(colourAt(32, y, timeBarFill));
            EXPECT_TRUE(colourAt(end - 1, y, timeBarFill));
        }
        // The first pixel after the fill is back colour while it lies inside the bar. Once the
        // fill has reached x 212 or beyond, it is background.
        EXPECT_TRUE(colourAt(end, y, end < 212 ? timeBarBack : background));
        EXPECT_TRUE(colourAt(31, y, background));
    }
    // 180 pixels fill the bar exactly, to x 211.
    EXPECT_TRUE(colourAt(211, 559, GetParam().width >= 180 ? timeBarFill : timeBarBack));
    // Past the bar's end the fill is not cut. With 183 pixels it covers x 212 to 214.
    EXPECT_TRUE(colourAt(212, 559, end > 212 ? timeBarFill : background));
    for (int x : {32, 100, 211}) {
        EXPECT_TRUE(colourAt(x, 552, background));
        EXPECT_TRUE(colourAt(x, 566, background));
    }
}

// 60 ticks give 90 pixels and 120 give exactly 180. 122 give 183, three beyond the back.
INSTANTIATE_TEST_SUITE_P(Ticks, TimeBar,
                         ::testing::Values(BarCase{0, 0}, BarCase{60, 90}, BarCase{120, 180},
                                           BarCase{122, 183}));

struct MarkerCase {
    int phase;
    int rounds;
};

void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << "phase" << c.phase << "_round" << c.rounds;
}

class RoundMarkers : public GameScreen, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(RoundMarkers, OnePerRoundInTheColourOfItsOutcome) {
    const MarkerCase& c = GetParam();
    game.gamePhase = static_cast<GamePhase>(c.phase);
    game.roundNumber = c.rounds;
    // The statuses cycle through the four outcomes. Index 13 is set too, because the markers read
    // statuses from index 1 up.
    for (int i = 0; i < 14; ++i) game.roundStatus[i] = static_cast<RoundMark>(i % 4);
    drawBoard(modeTyping, 0);
    const bool shown = c.phase == 0;
    for (int i = 1; i <= 13; ++i) {
        // Marker i starts at x 36 + 15 (i - 1), so marker 1 stands at 36 and marker 13 at 216. It
        // is expected in the colour of roundStatus[i], which here is i % 4.
        const int x = 36 + 15 * (i - 1);
        const int* expected = shown && i <= c.rounds ? markerColours[i % 4] : background;
        for (auto [dx, dy] : {std::pair{0, 0}, {9, 19}, {5, 10}})
            EXPECT_TRUE(colourAt(x + dx, 470 + dy, expected)) << "marker " << i;
        // Each marker is checked to span exactly x to x + 9 and rows 470 to 489.
        EXPECT_TRUE(colourAt(x - 1, 480, background)) << "starts at x " << x;
        EXPECT_TRUE(colourAt(x + 10, 480, background)) << "10 wide";
        EXPECT_TRUE(colourAt(x + 5, 469, background));
        EXPECT_TRUE(colourAt(x + 5, 490, background)) << "20 high";
    }
    // The band where the "Runda" line is expected, centred at x 122.
    const Box line{16, 290, 212, 40};
    if (shown) {
        const std::string runda = "Runda: " + std::to_string(c.rounds);
        EXPECT_TRUE(looksLikePainting(line, [&] {
            al_draw_text(media.fontBold28, al_map_rgb(200, 200, 20), 122, 295,
                         ALLEGRO_ALIGN_CENTRE, runda.c_str());
        }));
    } else {
        const int yellow[3] = {200, 200, 20};
        EXPECT_EQ(countNear(line, yellow, 10), 0) << "no \"Runda\" line";
    }
}

// Phase 0 with 0 rounds shows no marker. With 12 rounds, marker 13 stays background. Phases 2 and
// 3 show none even at 12 or 13 rounds.
INSTANTIATE_TEST_SUITE_P(Cases, RoundMarkers,
                         ::testing::Values(MarkerCase{0, 0}, MarkerCase{0, 1}, MarkerCase{0, 12},
                                           MarkerCase{2, 13}, MarkerCase{3, 12}));

struct MissCase {
    int missCount;
    int turnMode;
    const char* marks;  // per place: '-' none, '1' first style, '2' second style
};

void PrintTo(const MissCase& c, std::ostream* os) {
    *os << c.missCount << "misses_mode" << c.turnMode;
}

class MissMarks : public GameScreen, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissMarks, ShowOneMarkPerMissUpToThree) {
    game.missCount = GetParam().missCount;
    drawBoard(static_cast<TurnMode>(GetParam().turnMode), 0);
    for (int i = 0; i < 3; ++i) {
        const char mark = GetParam().marks[i];
        const int* expected = mark == '1' ? missMark : mark == '2' ? missMarkSecond : background;
        // Place i is a 9 x 9 mark at x 239 and y 551 + 14 i. The stacked places are probed at two
        // opposite corners, plus one pixel beyond the right and bottom edges.
        const int y = 551 + 14 * i;
        EXPECT_TRUE(colourAt(239, y, expected)) << "place " << i;
        EXPECT_TRUE(colourAt(247, y + 8, expected)) << "place " << i;
        EXPECT_TRUE(colourAt(248, y + 4, background)) << "9 wide";
        EXPECT_TRUE(colourAt(243, y + 9, background)) << "9 high";
    }
}

// One or two misses give first-style marks in either mode. Three give second-style marks only in
// mode 0 and first-style ones in modes 1 and 2. Four or nine misses show nothing at all, rather
// than being held at three.
INSTANTIATE_TEST_SUITE_P(Cases, MissMarks,
                         ::testing::Values(MissCase{0, 0, "---"}, MissCase{1, 0, "1--"},
                                           MissCase{2, 0, "11-"}, MissCase{2, 1, "11-"},
                                           MissCase{3, 0, "222"}, MissCase{3, 1, "111"},
                                           MissCase{3, 2, "111"}, MissCase{4, 0, "---"},
                                           MissCase{9, 0, "---"}));

struct FiguresCase {
    int phase;
    int bank;
};

void PrintTo(const FiguresCase& c, std::ostream* os) {
    *os << "phase" << c.phase << "_bank" << c.bank;
}

class Figures : public GameScreen, public ::testing::WithParamInterface<FiguresCase> {};

TEST_P(Figures, ShowTheWordsPicturesAndTheBankRedOnlyWhenEmpty) {
    game.gamePhase = static_cast<GamePhase>(GetParam().phase);
    // The figure is the number of words, not the last slot read.
    game.wordCount = 1235;
    game.baseWords = 1234;
    game.pictureCount = 56;
    game.bankAmount = GetParam().bank;
    drawBoard(modeTyping, 0);
    const int green[3] = {20, 200, 80};
    const int red[3] = {200, 20, 80};
    // The bank's figure area. Its colour alone tells an empty bank (red) from a filled one
    // (green).
    const Box bank{140, 212, 80, 28};
    if (GetParam().bank == 0) {
        EXPECT_GT(countNear(bank, red, 10), 10);
        EXPECT_EQ(countNear(bank, green, 60), 0);
    } else {
        EXPECT_GT(countNear(bank, green, 10), 10);
        EXPECT_EQ(countNear(bank, red, 60), 0);
        const std::string amount = std::to_string(GetParam().bank);
        // The three figures, the word count, the picture count and the bank, are expected
        // right-aligned at x 216 on rows 155, 185 and 215. The phases listed below all show them
        // alike.
        EXPECT_TRUE(looksLikePainting({100, 150, 125, 90}, [&] {
            const ALLEGRO_COLOR grey = al_map_rgb(199, 199, 199);
            al_draw_text(media.fontBold20, grey, 216, 155, ALLEGRO_ALIGN_RIGHT, "1234");
            al_draw_text(media.fontBold20, grey, 216, 185, ALLEGRO_ALIGN_RIGHT, "56");
            al_draw_text(media.fontBold20, colour(green), 216, 215, ALLEGRO_ALIGN_RIGHT,
                         amount.c_str());
        }));
    }
}

// Phases 0, 1 and 2 are expected to show the figures alike. Banks of 0 and 1 test the edge between
// red and green.
INSTANTIATE_TEST_SUITE_P(Cases, Figures,
                         ::testing::Values(FiguresCase{0, 0}, FiguresCase{0, 1},
                                           FiguresCase{0, 4500}, FiguresCase{1, 0},
                                           FiguresCase{1, 789}, FiguresCase{2, 789}));

// --- the clock --------------------------------------------------------------

struct ClockCase {
    int phase;
    int seconds;
    const char* minutes;
    const char* secondsText;
    int bonus;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << "phase" << c.phase << "_" << c.seconds << "s";
}

class Clock : public GameScreen, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(Clock, ShowsMinutesAndSecondsAndTheBonusOnOffer) {
    const ClockCase& c = GetParam();
    game.gamePhase = static_cast<GamePhase>(c.phase);
    game.answerBonus = 77;
    // drawClock is called alone, so the background is drawn first. The comparison paints the clock
    // over that same bare background.
    al_draw_bitmap(media.backgroundBitmap, 0, 0, 0);
    drawClock(c.seconds);
    EXPECT_EQ(game.answerBonus, 77) << "drawing the clock offers nothing";
    // The minutes are right-aligned at x 125 with a trailing space, which leaves room before the
    // colon drawn at the same x.
    const std::string minutes = std::string(c.minutes) + " ";
    const std::string bonus = std::to_string(c.bonus);
    EXPECT_TRUE(looksLikePainting({0, 235, 240, 170}, [&] {
        if (c.phase == 1) return;  // the final shows no clock
        const ALLEGRO_COLOR green = al_map_rgb(20, 200, 80);
        al_draw_text(media.fontRegular40, green, 125, 348, ALLEGRO_ALIGN_RIGHT, ":");
        al_draw_text(media.fontRegular40, green, 169, 350, ALLEGRO_ALIGN_RIGHT, c.secondsText);
        al_draw_text(media.fontRegular40, green, 125, 350, ALLEGRO_ALIGN_RIGHT, minutes.c_str());
        al_draw_text(media.fontBold20, green, 215, 245, ALLEGRO_ALIGN_RIGHT, bonus.c_str());
    }));
}

// The bonus on offer is 150 up to 60 seconds, 100 up to 120, and 50 up to 180. It is 0 at 0
// seconds and from 181 on. Minutes are not held to two digits: 6000 seconds read "100" and "00".
// Phase 2 shows the clock as phase 0 does.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clock,
    ::testing::Values(ClockCase{0, 0, "00", "00", 0}, ClockCase{0, 1, "00", "01", 150},
                      ClockCase{0, 9, "00", "09", 150}, ClockCase{0, 10, "00", "10", 150},
                      ClockCase{0, 60, "01", "00", 150}, ClockCase{0, 61, "01", "01", 100},
                      ClockCase{0, 120, "02", "00", 100}, ClockCase{0, 121, "02", "01", 50},
                      ClockCase{0, 180, "03", "00", 50}, ClockCase{0, 181, "03", "01", 0},
                      ClockCase{0, 599, "09", "59", 0}, ClockCase{0, 600, "10", "00", 0},
                      ClockCase{0, 6000, "100", "00", 0}, ClockCase{2, 61, "01", "01", 100},
                      ClockCase{1, 30, "", "", 0}));

// --- texts from the data ------------------------------------------------------

struct ClueCase {
    int turnMode;
    int field;  // the field written above the board, or -1 for none
};

void PrintTo(const ClueCase& c, std::ostream* os) { *os << "mode" << c.turnMode; }

class Clue : public GameScreen, public ::testing::WithParamInterface<ClueCase> {};

TEST_P(Clue, IsTheClueUntilTheAnswerIsGuessedAndTextsKeepTheirPercentSigns) {
    // The percent signs and "%d" must come out literally, which shows these texts are never used
    // as format strings.
    game.pictureFields[1] = "Zwierzę 100%";
    game.pictureFields[2] = "Co to %d?";
    game.pictureFields[3] = "Odpowiedź 50%";
    game.players[1].name = "gr.%d";
    drawBoard(static_cast<TurnMode>(GetParam().turnMode), 0);
    // Field 1 is expected in the left panel in every mode.
    EXPECT_TRUE(looksLikePainting({0, 85, 240, 40}, [] {
        al_draw_text(media.fontBold28, al_map_rgb(20, 200, 18), 122, 92, ALLEGRO_ALIGN_CENTRE,
                     "Zwierzę 100%");
    }));
    const int field = GetParam().field;
    // Modes 0 to 2 write field 2 above the board and mode 3 writes field 3. Modes 4 and 5 write
    // nothing there.
    EXPECT_TRUE(looksLikePainting({240, 25, 600, 44}, [field] {
        if (field >= 0)
            al_draw_text(media.fontBold28, al_map_rgb(22, 22, 22), 530, 32, ALLEGRO_ALIGN_CENTRE,
                         game.pictureFields[field].c_str());
    }));
    const ALLEGRO_COLOR grey = al_map_rgb(133, 133, 133);
    // Player 1's panel, untinted because player 0 is current. It should show the name literally in
    // grey, with a score of 0 right-aligned.
    EXPECT_TRUE(looksLikePainting({400, 650, 252, 62}, [grey] {
        al_draw_bitmap_region(media.elementsSheet, 0, 100, 252, 62, 400, 650, 0);
        al_draw_text(media.fontRegular40, grey, 415, 658, ALLEGRO_ALIGN_LEFT, "gr.%d");
        al_draw_text(media.fontRegular40, grey, 630, 660, ALLEGRO_ALIGN_RIGHT, "0");
    }));
    EXPECT_TRUE(looksLikePainting({860, 445, 140, 40}, [grey] {
        al_draw_bitmap_region(media.elementsSheet, 0, 163, 140, 40, 860, 445, 0);
        al_draw_text(media.fontBold20, grey, 930, 454, ALLEGRO_ALIGN_CENTRE, "OPIS GRY");
    }));
}

// The field numbers here are the ones checked above the board for each mode.
INSTANTIATE_TEST_SUITE_P(Modes, Clue,
                         ::testing::Values(ClueCase{0, 2}, ClueCase{1, 2}, ClueCase{2, 2},
                                           ClueCase{3, 3}, ClueCase{4, -1}, ClueCase{5, -1}));

// --- the players and the side buttons ----------------------------------------

struct PlayerCase {
    int phase;
    int current;
};

void PrintTo(const PlayerCase& c, std::ostream* os) {
    *os << "phase" << c.phase << "_player" << c.current;
}

class Players : public GameScreen, public ::testing::WithParamInterface<PlayerCase> {};

// Only the current player glows and is tinted. The glow's layers pile up
// towards the panel: k pixels outside it lie under the layers i with
// 2 i >= k, and nothing lies beyond the outermost. Over the panel lies one
// layer of its tint, texts included. In the final all of it lies over the
// veil.
TEST_P(Players, OnlyTheCurrentPlayerGlowsInLayersAndIsTinted) {
    const PlayerCase& c = GetParam();
    game.gamePhase = static_cast<GamePhase>(c.phase);
    game.currentPlayer = c.current;
    game.players[0].score = 57;
    game.players[1].score = 8;
    game.players[2].score = 130;
    drawBoard(modeTyping, 0);
    // The final is expected to draw 10 glow layers, other phases 7.
    const int layers = c.phase == 1 ? 10 : 7;
    auto under = [&](int x, int y) { return c.phase == 1 ? veiled(x, y) : backgroundAt(x, y); };
    auto glowAt = [&](int x, int y, int k) {
        // (k + 1) / 2 rounds k / 2 up. With 7 layers, k = 1 and 2 lie under 6 layers and k = 3
        // under 5. From k = 13 on there are none, and max keeps the count from going negative.
        const int covering = std::max(0, layers - (k + 1) / 2);
        return layered(covering, glowSwatch, glowTint, under(x, y));
    };
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE("player " + std::to_string(p));
        // Panel p spans x 100 + 300 p to x0 + 251 and rows 650 to 711.
        const int x0 = 100 + 300 * p;
        const bool current = p == c.current;
        const Rgb plain{panel[0], panel[1], panel[2]};
        const Rgb tinted = current ? tintedOver(glowSwatch, panelTint, plain) : plain;
        for (auto [x, y] : {std::pair{x0, 650}, {x0 + 5, 652}, {x0 + 251, 711}, {x0 + 248, 652}})
            EXPECT_TRUE(closeTo(screenPixel(x, y), tinted, 2))
                << "panel at (" << x << ", " << y << ") is " << describe(screenPixel(x, y))
                << ", not " << describe(tinted);
        // k runs to twice the layer count, so the outermost distances are checked to show the
        // plain background or veil.
        for (int k = 1; k <= 2 * layers; ++k) {
            // Left, right, above and below the panel.
            for (auto [x, y] : {std::pair{x0 - k, 681}, {x0 + 251 + k, 681}, {x0 + 126, 650 - k},
                                {x0 + 126, 711 + k}}) {
                const Rgb want = current ? glowAt(x, y, k) : under(x, y);
                EXPECT_TRUE(closeTo(screenPixel(x, y), want, 2))
                    << k << " outside, at (" << x << ", " << y << "): "
                    << describe(screenPixel(x, y)) << ", not " << describe(want);
            }
        }
        // Text drawn in grey shows its colour in the red channel, under the
        // current player's tint with the tint's share of red added.
        const Rgb lit{200, 200, 200};
        // Grey text not under the tint has a red of 133. The current panel's text is expected at
        // its lit grey of 200 with one panel-tint layer over it.
        const int red = current ? tintedOver(glowSwatch, panelTint, lit).r : 133;
        EXPECT_NEAR(maxRed({x0 + 10, 660, 100, 45}), red, 2) << "label";
        EXPECT_NEAR(maxRed({x0 + 130, 660, 110, 45}), red, 2) << "score";
    }
}

// Each of the three players is current once, both outside and inside the final.
INSTANTIATE_TEST_SUITE_P(Cases, Players,
                         ::testing::Values(PlayerCase{0, 0}, PlayerCase{0, 1}, PlayerCase{0, 2},
                                           PlayerCase{1, 0}, PlayerCase{1, 1}, PlayerCase{1, 2}));

// A name is drawn whole where it fits beside the score, else cut at a
// character and ended with an ellipsis: never into the score, for two,
// three or four panels and any score.
TEST_F(GameScreen, ANameTooWideForItsPanelEndsInAnEllipsisClearOfTheScore) {
    const struct {
        int count;
        const char* name;
        int score;
        bool whole;
    } cases[] = {
        {3, "gr.C", 0, true},
        {4, "Ala", 12345, true},
        {2, "Babcia Krysia", 5, false},
        {3, "Dziadek", 1234, false},
        {4, "Dziadek", 7, true},
        {4, "Maksymilianek", 1234, false},
        {4, "ŻÓŁĆŻÓŁĆŻÓŁĆŻÓŁĆ", 99999, false},
        {4, "WWWWWWWWWWWWWWWW", -5000, false},
    };
    // All cases run in one test, so each re-seeds the state. Since player 0 is current and the
    // name sits in panel count - 1, the name is always untinted grey and its ink can be found by
    // red >= 120.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " beside " + std::to_string(c.score) + ", " + std::to_string(c.count) +
                     " players");
        freshStateKeepingMedia();
        game.playerCount = c.count;
        const int p = c.count - 1;
        game.currentPlayer = 0;
        game.players[p].name = c.name;
        game.players[p].score = c.score;
        drawBoard(modeTyping, 0);
        const ScreenRect panel = layout::playerPanelAt(p, c.count);
        const ScreenPoint nameAt = layout::playerName(p, c.count);
        // The score is right-aligned at playerScore.x, so its left edge lies one text width before
        // that point.
        const int scoreLeft = layout::playerScore(p, c.count).x -
                              al_get_text_width(media.fontRegular40, std::to_string(c.score).c_str());
        // The name's ink: grey text (red 133) from its left edge on.
        int inkRight = 0;
        // The last column with grey ink between the name's start and the score is taken as the
        // name's right end.
        for (int x = nameAt.x; x < scoreLeft; ++x)
            if (maxRed({x, 660, 1, 45}) >= 120) inkRight = x;
        EXPECT_GT(inkRight, nameAt.x) << "no name drawn";
        // At least nameScoreGap - 1 columns must stay clear between the name's ink and the score.
        EXPECT_LE(inkRight, scoreLeft - layout::nameScoreGap + 1) << "the name runs into the score";
        EXPECT_LT(panel.x, nameAt.x);
        // At least a letter or two of the name; all of it where it fits.
        EXPECT_GE(inkRight - nameAt.x, 30);
        if (c.whole) {
            // A whole name's ink must span about its advance width, within 6 pixels for side
            // bearings and smoothing.
            EXPECT_NEAR(inkRight + 1 - nameAt.x, al_get_text_width(media.fontRegular40, c.name), 6);
        }
    }
}

// The shortening itself: whole when the name fits the room, else a prefix
// cut between characters and an ellipsis, within the room while any letter
// fits at all.
TEST_F(GameScreen, AShortenedNameIsAPrefixCutBetweenCharactersWithAnEllipsis) {
    ALLEGRO_FONT* font = media.fontRegular40;
    for (const std::string name : {"Ala", "Babcia Krysia", "ŻÓŁĆżółć", "Dziadek Zenek"}) {
        const int full = al_get_text_width(font, name.c_str());
        // full + 10 and full must keep the name whole. full - 1, half, 40 and 0 force a
        // shortening.
        for (const int room : {full + 10, full, full - 1, full / 2, 40, 0}) {
            SCOPED_TRACE(name + " in " + std::to_string(room) + " pixels");
            const std::string shown = fittedName(font, name, room);
            if (room >= full) {
                EXPECT_EQ(shown, name);
                continue;
            }
            // Either three dots or the single ellipsis character is accepted as the ending.
            const std::string ellipsis =
                shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "...") == 0 ? "..." : "\u2026";
            ASSERT_GE(shown.size(), ellipsis.size()) << shown;
            EXPECT_EQ(shown.compare(shown.size() - ellipsis.size(), ellipsis.size(), ellipsis), 0) << shown;
            const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
            // rfind with position 0 matches only at the start, so kept must be a prefix of the
            // name.
            EXPECT_EQ(name.rfind(kept, 0), 0u) << shown;
            ASSERT_LT(kept.size(), name.size());
            // The byte after the kept prefix must not be a UTF-8 continuation byte (10xxxxxx), so
            // the cut falls between characters.
            EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80) << "cut inside a character";
            // The width bound is checked only when some prefix was kept. At rooms of 0 or 40, an
            // ellipsis alone may already be wider.
            if (!kept.empty()) {
                EXPECT_LE(al_get_text_width(font, shown.c_str()), room) << shown;
            }
        }
    }
}

struct PointerCase {
    int phase;
    int x, y;
    // hovered is the button the pointer is expected to be over. lit is the one expected to be
    // drawn lit.
    int hovered;
    int lit;
};

void PrintTo(const PointerCase& c, std::ostream* os) {
    *os << "phase" << c.phase << "_at_" << c.x << "_" << c.y;
}

class SideButtons : public GameScreen, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(SideButtons, LightUpUnderThePointerWhereThePhaseAllows) {
    const PointerCase& c = GetParam();
    game.gamePhase = static_cast<GamePhase>(c.phase);
    // The pointer is placed on the scripted platform and read in by pollMouse before drawing, so
    // the drawing sees the new position.
    scripted::mouseAt(c.x, c.y, 0, 0.0);
    pollMouse();
    EXPECT_EQ(game.mouseX, c.x);
    EXPECT_EQ(game.mouseY, c.y);
    EXPECT_EQ(game.hoveredButton, c.hovered);
    drawBoard(modeTyping, 0);
    for (int k = 1; k <= 3; ++k) {
        // Button k is probed at row 396 + 50 (k - 1) at x 861. Its text is expected to have a red
        // of 199 when lit and 133 otherwise.
        const int y = 395 + 50 * (k - 1);
        EXPECT_TRUE(colourAt(861, y + 1, button)) << "button " << k;
        EXPECT_NEAR(maxRed({860, y + 5, 140, 30}), k == c.lit ? 199 : 133, 2) << "button " << k;
    }
}

// The cases put button 1 at x 861 to 999 and rows 396 to 434, with buttons 2 and 3 50 rows lower
// each. In phase 1 the hovered button is still reported, but only button 3 lights. Phases 2, 3 and
// 7 light none.
INSTANTIATE_TEST_SUITE_P(
    Cases, SideButtons,
    ::testing::Values(PointerCase{0, 861, 396, 1, 1}, PointerCase{0, 860, 396, 0, 0},
                      PointerCase{0, 861, 395, 0, 0}, PointerCase{0, 1000, 400, 0, 0},
                      PointerCase{0, 999, 434, 1, 1}, PointerCase{0, 930, 440, 0, 0},
                      PointerCase{0, 930, 460, 2, 2}, PointerCase{0, 930, 490, 0, 0},
                      PointerCase{0, 999, 534, 3, 3}, PointerCase{0, 930, 535, 0, 0},
                      PointerCase{1, 930, 410, 1, 0}, PointerCase{1, 930, 460, 2, 0},
                      PointerCase{1, 930, 515, 3, 3}, PointerCase{2, 930, 515, 3, 0},
                      PointerCase{3, 930, 410, 1, 0}, PointerCase{7, 930, 515, 3, 0}));

// --- the final's screen -------------------------------------------------------

// The final's screen with nothing found yet: no word in the list, only the
// row numbers, and the board empty.
void drawFinalScreen() {
    // Thirteen rounds, all in play, would show markers if the final drew any. The figures 12, 34
    // and 56 become texts whose boxes the region checks leave out.
    game.gamePhase = phaseFinal;
    game.roundNumber = 13;
    for (RoundMark& status : game.roundStatus) status = markInPlay;
    game.baseWords = 12;
    game.pictureCount = 34;
    game.bankAmount = 56;
    drawBoard(modeTyping, 0);
}

std::vector<Box> rowNumberBoxes() {
    std::vector<Box> boxes;
    // Row k's number, "k .", is centred at x 70 on row 297 + 28 (k - 1).
    for (int k = 1; k <= 7; ++k)
        boxes.push_back(textBox(media.fontBold20, std::to_string(k) + " .", 70,
                                297 + 28 * (k - 1), ALLEGRO_ALIGN_CENTRE));
    return boxes;
}

// The three regions the final is expected to leave unveiled, and the areas it redraws within them.
const Box panelRegion{16, 41, 212, 548};
const Box boardRegion{242, 20, 595, 514};
const Box stripRegion{243, 546, 596, 62};
const Box swatchStretch{23, 45, 200, 90};
const Box panelPlate{55, 70, 150, 50};
const Box listTop{18, 240, 210, 50};      // from (18, 270)
const Box listBottom{18, 400, 208, 100};  // from (18, 300)
const Box headerBand{259, 30, 562, 40};

TEST_F(GameScreen, TheFinalsVeilIsTheTintedSwatchAndThreeRegionsLiftItInPlace) {
    drawFinalScreen();
    // Veiled everywhere the final draws nothing else; over the bright
    // corner the veil's alpha shows plainly.
    for (auto [x, y] : {std::pair{5, 5}, {600, 5}, {1020, 380}, {1010, 750}, {500, 620},
                        {235, 300}, {238, 540}, {5, 760}, {99, 738}, {850, 600}})
        EXPECT_TRUE(closeTo(screenPixel(x, y), veiled(x, y), 2))
            << "(" << x << ", " << y << ") is " << describe(screenPixel(x, y)) << ", not "
            << describe(veiled(x, y));

    // The regions come back pixel for pixel, marked patches included, up to
    // their edges, except where the final draws over them.
    auto inPlace = [](int x, int y) { return backgroundAt(x, y); };
    // The last box is the time bar, x 32 to 211 and rows 553 to 565.
    std::vector<Box> overPanel = {swatchStretch, listTop, listBottom, {32, 553, 180, 13}};
    for (auto [figure, y] : {std::pair{"12", 155}, {"34", 185}, {"56", 215}})
        overPanel.push_back(textBox(media.fontBold20, figure, 216, y, ALLEGRO_ALIGN_RIGHT));
    for (const Box& number : rowNumberBoxes()) overPanel.push_back(number);
    // A tolerance of 0: the regions must be exact copies of the background.
    EXPECT_TRUE(areaIs(panelRegion, overPanel, inPlace, 0));
    EXPECT_TRUE(areaIs(boardRegion, {headerBand}, inPlace, 0));
    EXPECT_TRUE(areaIs(stripRegion, {}, inPlace, 0));

    // Just outside each region the veil lies over the background.
    const auto veil = [](int x, int y) { return veiled(x, y); };
    // A one-pixel frame around each region must be veiled, which pins the regions' edges exactly.
    for (const Box& r : {panelRegion, boardRegion, stripRegion}) {
        SCOPED_TRACE("region at " + std::to_string(r.x) + ", " + std::to_string(r.y));
        EXPECT_TRUE(areaIs({r.x - 1, r.y - 1, r.w + 2, 1}, {}, veil, 2)) << "above";
        EXPECT_TRUE(areaIs({r.x - 1, r.y + r.h, r.w + 2, 1}, {}, veil, 2)) << "below";
        EXPECT_TRUE(areaIs({r.x - 1, r.y, 1, r.h}, {}, veil, 2)) << "left";
        EXPECT_TRUE(areaIs({r.x + r.w, r.y, 1, r.h}, {}, veil, 2)) << "right";
    }
}

TEST_F(GameScreen, TheFinalStretchesTheBackgroundSwatchAndCopiesTwoPanelStripsDown) {
    drawFinalScreen();
    // Each pixel of the 5 x 5 swatch at (20, 50) becomes a block of 40 x 18.
    auto stretched = [](int x, int y) {
        // Integer division maps each 40 x 18 block back to one swatch pixel. For example, (100,
        // 80) gives 77 / 40 = 1 and 35 / 18 = 1, so it reads the background at (21, 51).
        return backgroundAt(20 + (x - 23) / 40, 50 + (y - 45) / 18);
    };
    EXPECT_TRUE(areaIs(swatchStretch, {panelPlate}, stretched, 0));
    // The plate over the stretch is expected in one flat colour.
    EXPECT_TRUE(areaIs(panelPlate, {}, [](int, int) { return Rgb{100, 50, 0}; }, 0));

    const Box heading = textBox(media.fontBold20, "Ukryte hasła", 122, 265, ALLEGRO_ALIGN_CENTRE);
    // The top strip at y 240 shows the background from 30 rows lower. The bottom strip at y 400
    // shows it from 100 rows higher.
    EXPECT_TRUE(
        areaIs(listTop, {heading}, [](int x, int y) { return backgroundAt(x, y + 30); }, 0));
    EXPECT_TRUE(areaIs(listBottom, rowNumberBoxes(),
                       [](int x, int y) { return backgroundAt(x, y - 100); }, 0));
    // Where the heading and the row numbers stand, they are written.
    EXPECT_TRUE(looksLikePainting(heading, [&] {
        al_draw_bitmap_region(media.backgroundBitmap, 18, 270, 210, 50, 18, 240, 0);
        al_draw_text(media.fontBold20, al_map_rgb(166, 166, 166), 122, 265, ALLEGRO_ALIGN_CENTRE,
                     "Ukryte hasła");
    }));
}

TEST_F(GameScreen, TheFinalsHeaderPlatesAreMirroredAndEachCoversTheLastEdgeOfTheOneBefore) {
    drawFinalScreen();
    std::vector<Box> numbers;
    for (int c = 0; c < 7; ++c)
        numbers.push_back(textBox(media.fontBold28, std::to_string(c + 1), 300 + 80 * c, 36,
                                  ALLEGRO_ALIGN_CENTRE));
    // Plate c lies at x 259 + 80 c, 82 wide, so each later plate covers the
    // last two columns of the one before; the seventh ends at x 820.
    auto plates = [](int x, int y) -> Rgb {
        if (x < 259 || x > 820 || y < 30 || y > 69) return backgroundAt(x, y);
        // Plate c covers x 259 + 80 c onward. Because the later plate wins, x 339 and 340 belong
        // to plate 1, while x 819 and 820 stay in plate 6 through min.
        const int c = std::min(6, (x - 259) / 80);
        // Mirrored, the plate's first screen column shows sheet column 81. For example, x 337 is
        // plate 0 at offset 78 and reads column 3.
        const int column = 81 - (x - 259 - 80 * c);  // in the sheet, mirrored
        const int row = y - 30;
        const int* rgb = column < headerPlateEndColumns ? headerPlateEnd
                         : row < headerPlateTopRows    ? headerPlateTop
                                                       : headerPlate;
        return {rgb[0], rgb[1], rgb[2]};
    };
    // The band plus a one-pixel frame, so the plates must not spill past x 259 to 820 or rows 30
    // to 69.
    EXPECT_TRUE(areaIs({headerBand.x - 1, headerBand.y - 1, headerBand.w + 2, headerBand.h + 2},
                       numbers, plates, 0));
    for (int c = 0; c < 7; ++c) {
        const std::string n = std::to_string(c + 1);
        // Each number is compared with its plate drawn flipped and the number drawn over it in
        // green.
        EXPECT_TRUE(looksLikePainting(numbers[c], [&] {
            al_draw_bitmap_region(media.elementsSheet, 210, 170, 82, 40, 259 + 80 * c, 30,
                                  ALLEGRO_FLIP_HORIZONTAL);
            al_draw_text(media.fontBold28, al_map_rgb(22, 222, 22), 300 + 80 * c, 36,
                         ALLEGRO_ALIGN_CENTRE, n.c_str());
        })) << "column " << c;
    }
}

TEST_F(GameScreen, TheFinalShowsTheLogoPiecesAndNoRoundMarkers) {
    drawFinalScreen();
    const int logoTop[3] = {40, 40, 200};
    const int logoBottom[3] = {200, 200, 40};
    // The first piece's corners at (841, 31) and (994, 129).
    EXPECT_TRUE(colourAt(841, 31, logoTop));
    EXPECT_TRUE(colourAt(994, 129, logoTop));
    EXPECT_TRUE(colourAt(880, 130, logoBottom)) << "the second piece lies over the first";
    EXPECT_TRUE(colourAt(1023, 359, logoBottom));
    // (900, 360) lies just below the second piece's expected bottom row, 359.
    EXPECT_FALSE(closeTo(screenPixel(900, 360), logoBottom, 20)) << "scaled to 230 high";
    // The blue of status 1 is absent, although every round here is set to be in play.
    EXPECT_EQ(countNear({16, 280, 212, 300}, markerColours[1], 20), 0) << "no round markers";
}

struct WordListCase {
    int turnMode;
    const char* reference;
};

void PrintTo(const WordListCase& c, std::ostream* os) { *os << "mode" << c.turnMode; }

class FinalWordList : public GameScreen, public ::testing::WithParamInterface<WordListCase> {};

TEST_P(FinalWordList, ShowsFoundWordsAndWhenTheFinalIsOverTheOthers) {
    game.gamePhase = phaseFinal;
    const char* words[7] = {"kotek", "łódka", "żabka", "domek", "lampa", "ąćęłń", "%d%d%"};
    for (int k = 0; k < 7; ++k) {
        game.finalWords[k] = words[k];
        // Columns 0, 3 and 6 count as found, and only they get their found word.
        game.columnFound[k] = k % 3 == 0;
        if (game.columnFound[k]) game.foundFinalWords[k] = words[k];
    }
    drawBoard(static_cast<TurnMode>(GetParam().turnMode), 0);
    const int found[3] = {22, 222, 22};
    const int missed[3] = {111, 111, 111};
    for (int k = 0; k < 7; ++k) {
        const Box row{95, 291 + 28 * k + 6, 130, 18};
        // Missed words appear only in mode 5, when the final is over.
        const bool shown = game.columnFound[k] || GetParam().turnMode == 5;
        // Found words are green in every mode. Missed ones are grey only where shown.
        EXPECT_EQ(countNear(row, found, 6) > 0, game.columnFound[k] == 1) << "row " << k;
        EXPECT_EQ(countNear(row, missed, 6) > 0, shown && !game.columnFound[k]) << "row " << k;
    }
    EXPECT_TRUE(matchesReferenceImage(GetParam().reference, {16, 240, 212, 320}));
}

INSTANTIATE_TEST_SUITE_P(Modes, FinalWordList,
                         ::testing::Values(WordListCase{0, "finalWordListPlaying"},
                                           WordListCase{5, "finalWordListOver"}));

// While the final is played its backdrop is copied from a kept bitmap. A
// frame drawn so must look like the frame drawn whole, through a column
// found, the time running out and the bitmap lost with the display; and
// what changes every frame (letters, the bank) must not draw it afresh.
TEST_F(GameScreen, TheFinalsKeptBackdropLooksLikeTheWholeFrameAndIsDrawnAfreshOnlyWhenItChanges) {
    game.gamePhase = phaseFinal;
    const char* words[7] = {"kotek", "łódka", "żabka", "domek", "lampa", "ąćęłń", "sanki"};
    for (int k = 0; k < 7; ++k) game.finalWords[k] = words[k];
    struct Step {
        const char* what;
        std::function<void()> change;
        TurnMode turnMode;
        int drawnAfresh;
    };
    const Step steps[] = {
        {"the first frame", [] {}, modeTyping, 1},
        {"a tile taken and the bank lower",
         [] {
             game.boardLetters[3] = emptyCell;
             game.bankAmount -= 10;
         },
         modeTyping, 0},
        {"a column found",
         [] {
             game.columnFound[2] = 1;
             game.foundFinalWords[2] = "żabka";
         },
         modeTyping, 1},
        {"the time up", [] {}, modeFinalTimeUp, 1},
        {"the same again", [] {}, modeFinalTimeUp, 0},
        {"the kept bitmap gone with the display",
         [] {
             // The pointer is set to null after the bitmap is destroyed, so the next frame meets a
             // missing backdrop rather than a freed one.
             al_destroy_bitmap(media.finalBackdrop);
             media.finalBackdrop = nullptr;
         },
         modeFinalTimeUp, 1},
    };
    const int flags = al_get_new_bitmap_flags();
    for (const Step& step : steps) {
        // Each step first changes the state, then draws the frame whole with the kept backdrop
        // turned off, as the reference.
        step.change();
        setFinalBackdropKept(false);
        drawScreen(step.turnMode);
        // The clone is made a memory bitmap like the screen, and the flags are restored before the
        // kept pass.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        ALLEGRO_BITMAP* whole = al_clone_bitmap(scripted::screen());
        al_set_new_bitmap_flags(flags);
        setFinalBackdropKept(true);
        // Magenta is cleared first, so any pixel the kept backdrop fails to supply shows up in the
        // comparison.
        al_clear_to_color(al_map_rgb(255, 0, 255));
        const int before = finalBackdropDrawnAfresh();
        drawScreen(step.turnMode);
        // The counter's difference says whether this frame redrew the backdrop. A taken tile, a
        // lower bank or a repeated frame must not redraw it. A found column, the time running out
        // or a lost bitmap must.
        EXPECT_EQ(finalBackdropDrawnAfresh() - before, step.drawnAfresh) << step.what;
        EXPECT_TRUE(sameBox(scripted::screen(), whole, 0, 0, {0, 0, 1024, 768}, 0)) << step.what;
        al_destroy_bitmap(whole);
    }
}

}  // namespace
