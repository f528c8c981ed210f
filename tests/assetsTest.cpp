// The shipped assets, loaded through the game's own loading code: every
// region any drawing takes from a sheet holds artwork, the fonts have the
// Polish letters, and every sample decodes and fits its moment.
#include "help/help.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "core/gameState.h"
#include "core/layout.h"
#include "shell/mediaLifecycle.h"
#include "support/gameRun.h"
#include "support/isolation.h"

#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

struct Region {
    std::string sheet;
    int x, y, w, h;
    std::string kind;
    std::string use;
    std::string alpha;
};

std::vector<Region> readRegions() {
    std::ifstream in(std::string(ODSLONA_SOURCE_DIR) + "/tools/sheet_regions.csv");
    std::vector<Region> regions;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        Region r;
        std::string x, y, w, h;
        std::getline(fields, r.sheet, ',');
        std::getline(fields, x, ',');
        std::getline(fields, y, ',');
        std::getline(fields, w, ',');
        std::getline(fields, h, ',');
        std::getline(fields, r.kind, ',');
        std::getline(fields, r.use, ',');
        std::getline(fields, r.alpha, ',');
        r.x = std::stoi(x);
        r.y = std::stoi(y);
        r.w = std::stoi(w);
        r.h = std::stoi(h);
        regions.push_back(r);
    }
    return regions;
}

// Every region the layout names for the drawing is a row of the regions
// table, on its sheet: the tools that make and check the sheets put
// artwork exactly there.
TEST(SheetRegions, EveryRegionTheLayoutNamesIsInTheTable) {
    using namespace layout;
    const std::vector<std::pair<const char*, SheetRegion>> named = {
        {"elecc.png", tileFace[0]},        {"elecc.png", tileFace[1]},
        {"elecc.png", finalTileFace[0]},   {"elecc.png", finalTileFace[1]},
        {"elecc.png", helpVeilSwatch},     {"elecc.png", timeBarTrack},
        {"elecc.png", timeBarFill},        {"elecc.png", roundMarkSwatch(markNotPlayed)},
        {"elecc.png", roundMarkSwatch(markInPlay)}, {"elecc.png", roundMarkSwatch(markAnswered)},
        {"elecc.png", roundMarkSwatch(markUnanswered)}, {"elecc.png", glowSwatch},
        {"elecc.png", verdictBoxSwatch},   {"elecc.png", missingLetterMark},
        {"elecc.png", missMark},           {"elecc.png", lastMissMark},
        {"elecc.png", closingBoxSwatch},   {"elecc.png", blackSwatch},
        {"elecc.png", answerBoxSwatch},    {"elecc.png", greySwatch},
        {"elecc.png", finalVeilSwatch},    {"elecc.png", playerPanel},
        {"elecc.png", playerPanelFill},    {"elecc.png", sideButton},
        {"elecc.png", fallingTile},        {"elecc.png", finalColumnPlate},
        {"elecc.png", finalPanelPlate},    {"elecc.png", helpFrame},
        {"M L.png", logoBackdropLeft},     {"M L.png", logoBackdropRight},
        {"M L.png", logoFirstLine},        {"M L.png", logoSecondLine},
        {"tlo3.png", leftPanelSurface},    {"tlo3.png", plainPanelUpper},
        {"tlo3.png", plainPanelLower},
        {"tlo3.png", {bankFigureWipe.x, bankFigureWipe.y, bankFigureWipe.w, bankFigureWipe.h}},
        {"tlo3.png", {clueLineWipe.x, clueLineWipe.y, clueLineWipe.w, clueLineWipe.h}},
        {"tlo3.png", {bonusFigureWipe.x, bonusFigureWipe.y, bonusFigureWipe.w, bonusFigureWipe.h}},
        {"tlo3.png", {leftPanelArea.x, leftPanelArea.y, leftPanelArea.w, leftPanelArea.h}},
        {"tlo3.png", {boardArea.x, boardArea.y, boardArea.w, boardArea.h}},
        {"tlo3.png", {typingStripArea.x, typingStripArea.y, typingStripArea.w, typingStripArea.h}},
        {"lit.png", largeGlyph(0)},        {"lit.png", largeGlyph(letterCount - 1)},
        {"lit.png", typedGlyph(letterCount - 1)},
    };
    const std::vector<Region> table = readRegions();
    ASSERT_FALSE(table.empty());
    for (const auto& [sheet, r] : named) {
        const bool listed = std::any_of(table.begin(), table.end(), [&](const Region& row) {
            return row.sheet == sheet && row.x == r.x && row.y == r.y && row.w == r.w && row.h == r.h;
        });
        EXPECT_TRUE(listed) << sheet << " " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

// The game's media, loaded once for all tests here from the source tree's
// media, through links in a folder of the test's own: what the game writes
// beside its media (the picture carried across a display switch, the
// temporary word list) must not land in the working copy.
class ShippedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char cwd[4096];
        previous = getcwd(cwd, sizeof cwd) ? cwd : "/";
        folder = makeTemporaryFolder("odslona-assets");
        linkShippedMedia(ODSLONA_SOURCE_DIR, folder);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        freshGame();
        scripted::decodeSamples(true);
        std::string problem;
        loaded = initMedia(displayWindow, &problem);
        loadProblem = problem;
    }
    static void TearDownTestSuite() {
        if (loaded) shutdownMedia();
        if (chdir(previous.c_str()) != 0) std::perror("chdir");
        removeTree(folder);
    }
    void SetUp() override { ASSERT_TRUE(loaded) << loadProblem; }

    static ALLEGRO_BITMAP* sheet(const std::string& name) {
        if (name == "elecc.png") return media.elementsSheet;
        if (name == "M L.png") return media.logoSheet;
        if (name == "lit.png") return media.lettersSheet;
        if (name == "tlo3.png") return media.backgroundBitmap;
        return nullptr;
    }

    static inline std::string previous;
    static inline std::string folder;
    static inline bool loaded = false;
    static inline std::string loadProblem;
};

// The sizes checked at start-up are the farthest edges of the regions drawn.
TEST(SheetNeeds, AreTheFarthestEdgesOfTheRegionsDrawn) {
    std::map<std::string, std::pair<int, int>> edges;
    for (const Region& r : readRegions()) {
        auto& [w, h] = edges[r.sheet];
        w = std::max(w, r.x + r.w);
        h = std::max(h, r.y + r.h);
    }
    ASSERT_EQ(edges.size(), std::size(sheetNeeds));
    for (const SheetNeed& need : sheetNeeds) {
        EXPECT_EQ(edges[need.file].first, need.width) << need.file;
        EXPECT_EQ(edges[need.file].second, need.height) << need.file;
    }
}

TEST_F(ShippedAssets, SheetsHaveTheirSizes) {
    EXPECT_GE(al_get_bitmap_width(media.elementsSheet), 460);
    EXPECT_GE(al_get_bitmap_height(media.elementsSheet), 275);
    EXPECT_GE(al_get_bitmap_width(media.lettersSheet), 65 * 35);
    EXPECT_GE(al_get_bitmap_height(media.lettersSheet), 142);
    EXPECT_GE(al_get_bitmap_width(media.logoSheet), 571);
    EXPECT_GE(al_get_bitmap_height(media.logoSheet), 821);
    EXPECT_EQ(al_get_bitmap_width(media.backgroundBitmap), 1024);
    EXPECT_EQ(al_get_bitmap_height(media.backgroundBitmap), 768);
}

TEST_F(ShippedAssets, EveryRegionLiesInItsSheetAndHoldsArtwork) {
    const std::vector<Region> regions = readRegions();
    ASSERT_GT(regions.size(), 100u);
    int glyphs = 0;
    for (const Region& r : regions) {
        SCOPED_TRACE(r.sheet + " " + r.use + " at " + std::to_string(r.x) + "," + std::to_string(r.y));
        ALLEGRO_BITMAP* bitmap = sheet(r.sheet);
        ASSERT_NE(bitmap, nullptr);
        ASSERT_LE(r.x + r.w, al_get_bitmap_width(bitmap));
        ASSERT_LE(r.y + r.h, al_get_bitmap_height(bitmap));
        int visible = 0;
        int holes = 0;
        int magenta = 0;
        int seeThrough = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                unsigned char cr, cg, cb, ca;
                al_unmap_rgba(al_get_pixel(bitmap, x, y), &cr, &cg, &cb, &ca);
                seeThrough += ca < 255;
                if (ca == 0) {
                    ++holes;
                    continue;
                }
                if (cr == 255 && cg == 0 && cb == 255) ++magenta;
                ++visible;
            }
        }
        EXPECT_EQ(magenta, 0) << "magenta only where transparency is meant";
        // Opaque pieces are drawn without blending (tile faces, the
        // background): a see-through pixel would show as black there.
        if (r.alpha == "opaque")
            EXPECT_EQ(seeThrough, 0) << "a swatch, panel or face must be solid";
        else
            EXPECT_GT(visible, r.w * r.h / 20) << "artwork expected";
        glyphs += r.kind.rfind("glyph", 0) == 0;
    }
    EXPECT_EQ(glyphs, 70) << "both rows of letters, 35 each";
}

TEST_F(ShippedAssets, TheFallingTileKeepsItsTransparentCorners) {
    // The sprite is copied after the mask is turned into alpha.
    unsigned char r, g, b, a;
    al_unmap_rgba(al_get_pixel(media.tileBitmap, 33, 33), &r, &g, &b, &a);
    EXPECT_EQ(a, 255) << "the middle of the tile is solid";
    bool anyTransparent = false;
    for (int x = 0; x < 66 && !anyTransparent; ++x) {
        al_unmap_rgba(al_get_pixel(media.tileBitmap, x, 0), &r, &g, &b, &a);
        anyTransparent = a == 0;
    }
    EXPECT_TRUE(anyTransparent) << "the magenta around the tile became transparent";
}

// Pixels a text leaves on a small transparent bitmap, as a string of bits.
std::string rendering(ALLEGRO_FONT* font, int codepoint) {
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* canvas = al_create_bitmap(80, 80);
    al_set_new_bitmap_flags(flags);
    al_set_target_bitmap(canvas);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_draw_glyph(font, al_map_rgb(255, 255, 255), 10, 10, codepoint);
    std::string bits;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            unsigned char r, g, b, a;
            al_unmap_rgba(al_get_pixel(canvas, x, y), &r, &g, &b, &a);
            bits.push_back(a > 100 ? '1' : '0');
        }
    al_destroy_bitmap(canvas);
    al_set_target_bitmap(target);
    return bits;
}

TEST_F(ShippedAssets, FontsDrawEveryPolishLetter) {
    // Each Polish letter with the plain letter it is built on: a font that fell back to the
    // plain shape, or dropped the mark, draws the two alike.
    const std::pair<int, int> letters[] = {
        {0x105, 'a'}, {0x107, 'c'}, {0x119, 'e'}, {0x142, 'l'}, {0x144, 'n'}, {0xF3, 'o'},
        {0x15B, 's'}, {0x17A, 'z'}, {0x17C, 'z'}, {0x104, 'A'}, {0x106, 'C'}, {0x118, 'E'},
        {0x141, 'L'}, {0x143, 'N'}, {0xD3, 'O'},  {0x15A, 'S'}, {0x179, 'Z'}, {0x17B, 'Z'}};
    for (ALLEGRO_FONT* font : {media.fontBold28, media.fontBold20, media.fontRegular40}) {
        // A code point no Latin font has: what a missing letter would look like.
        const std::string missing = rendering(font, 0x4E00);
        for (const auto& [letter, plain] : letters) {
            const std::string drawn = rendering(font, letter);
            EXPECT_NE(drawn.find('1'), std::string::npos) << std::hex << letter;
            EXPECT_NE(drawn, missing) << std::hex << letter;
            EXPECT_NE(drawn, rendering(font, plain)) << std::hex << letter;
        }
        // ź and ż share their plain letter; their marks must still tell them apart.
        EXPECT_NE(rendering(font, 0x17A), rendering(font, 0x17C));
        EXPECT_NE(rendering(font, 0x179), rendering(font, 0x17B));
    }
}

// Relative luminance of an sRGB colour, 0..1.
double luminance(unsigned char r, unsigned char g, unsigned char b) {
    auto linear = [](unsigned char c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// Where a line of a help panel lies on the screen, and which of its pixels
// the glyphs cover: fully (255), partly, or not at all (0).
struct LineInk {
    int x, y, w, h;
    std::vector<unsigned char> coverage;
    unsigned char at(int px, int py) const {
        if (px < x || py < y || px >= x + w || py >= y + h) return 0;
        return coverage[static_cast<size_t>((py - y) * w + (px - x))];
    }
};

LineInk inkOf(const HelpLine& line) {
    ALLEGRO_FONT* font = line.font == HelpFont::bold28 ? media.fontBold28 : media.fontBold20;
    int bx, by, bw, bh;
    al_get_text_dimensions(font, line.text.c_str(), &bx, &by, &bw, &bh);
    const int width = al_get_text_width(font, line.text.c_str());
    const float left = line.align == ALLEGRO_ALIGN_CENTRE ? line.x - width / 2.0f : line.x;
    LineInk ink{static_cast<int>(left) + bx - 2, static_cast<int>(line.y) + by - 2, bw + 4, bh + 4, {}};
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* mask = al_create_bitmap(ink.w, ink.h);
    al_set_new_bitmap_flags(flags);
    al_set_target_bitmap(mask);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_draw_text(font, al_map_rgb(255, 255, 255), line.x - ink.x, line.y - ink.y, line.align, line.text.c_str());
    for (int py = 0; py < ink.h; ++py) {
        for (int px = 0; px < ink.w; ++px) {
            unsigned char r, g, b, a;
            al_unmap_rgba(al_get_pixel(mask, px, py), &r, &g, &b, &a);
            ink.coverage.push_back(a);
        }
    }
    al_destroy_bitmap(mask);
    al_set_target_bitmap(target);
    return ink;
}

TEST_F(ShippedAssets, HelpPanelsKeepTheirTextReadableOverTheBrightestBoard) {
    // The real rules and information screens over a round whose picture is
    // white and whose tiles are all taken: every line is drawn in its colour
    // over its panel and stands out from what lies around its letters.
    resetGameState();
    layoutBoard();
    for (TileCode& cell : game.boardLetters) cell = emptyCell;
    game.roundNumber = 1;
    al_set_target_bitmap(media.pictureBitmap);
    al_clear_to_color(al_map_rgb(255, 255, 255));
    platform::targetScreen();
    const struct {
        const char* name;
        SideButton button;
        void (*show)(TurnMode, int, int);
        std::vector<HelpLine> lines;
        int boardX, boardY;  // a point of the panel over the board, clear of text
    } screens[] = {{"rules", rulesButton, showRules, rulesLines(), 800, 110},
                   {"information", infoButton, showInfo, infoLines(0), 800, 430}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        scripted::reset();
        pointerOnButton(s.button, 1, 0.0);
        pointerOnButton(s.button, 0, 0.0005);
        ALLEGRO_BITMAP* shown = nullptr;
        scripted::onFlip([&](ALLEGRO_BITMAP* screen, long, double) {
            if (!shown) shown = al_clone_bitmap(screen);
        });
        s.show(modeTyping, 0, 0);
        scripted::onFlip(nullptr);
        ASSERT_NE(shown, nullptr);
        std::vector<LineInk> inks;
        for (const HelpLine& line : s.lines) inks.push_back(inkOf(line));
        // Around a line's letters: what no letter of any line covers.
        auto anyInk = [&](int px, int py) {
            return std::any_of(inks.begin(), inks.end(), [&](const LineInk& ink) { return ink.at(px, py) > 0; });
        };
        for (size_t i = 0; i < inks.size(); ++i) {
            const HelpLine& line = s.lines[i];
            const LineInk& ink = inks[i];
            SCOPED_TRACE(line.text);
            double brightestAround = 0;
            int covered = 0, inColour = 0, around = 0;
            for (int py = ink.y; py < ink.y + ink.h; ++py) {
                for (int px = ink.x; px < ink.x + ink.w; ++px) {
                    unsigned char r, g, b;
                    al_unmap_rgb(al_get_pixel(shown, px, py), &r, &g, &b);
                    if (ink.at(px, py) == 255) {
                        ++covered;
                        inColour += std::abs(r - line.r) <= 2 && std::abs(g - line.g) <= 2 && std::abs(b - line.b) <= 2;
                    } else if (!anyInk(px, py)) {
                        ++around;
                        brightestAround = std::max(brightestAround, luminance(r, g, b));
                    }
                }
            }
            EXPECT_GT(around, ink.w) << "the line has room around it";
            EXPECT_EQ(inColour, covered) << "the letters lie on top, in their colour";
            const double text = luminance(static_cast<unsigned char>(line.r), static_cast<unsigned char>(line.g),
                                          static_cast<unsigned char>(line.b));
            EXPECT_GE((text + 0.05) / (brightestAround + 0.05), 4.5) << "contrast of the text";
        }
        unsigned char r, g, b;
        al_unmap_rgb(al_get_pixel(shown, s.boardX, s.boardY), &r, &g, &b);
        EXPECT_GT(luminance(r, g, b), luminance(0, 0, 0) + 0.005) << "the game stays faintly in view";
        al_destroy_bitmap(shown);
    }
    resetGameState();
}

struct SampleFacts {
    double seconds;
    double peak;         // 0..1
    double seamJump;     // |first - last|, as the loop steps from its end to its start
    double seamBend;     // change of slope across that step
    double usualJump;    // 99.5th percentile of the steps between neighbouring values
    double usualBend;    // the same of the changes of slope
};

double percentile995(std::vector<double> values) {
    if (values.empty()) return 0;
    const size_t k = values.size() * 995 / 1000;
    std::nth_element(values.begin(), values.begin() + k, values.end());
    return values[k];
}

SampleFacts factsOf(ALLEGRO_SAMPLE* sample) {
    const unsigned length = al_get_sample_length(sample);
    const unsigned channels = al_get_channel_count(al_get_sample_channels(sample));
    const void* data = al_get_sample_data(sample);
    auto value = [&](unsigned frame) -> double {
        const unsigned i = frame * channels;
        switch (al_get_sample_depth(sample)) {
            case ALLEGRO_AUDIO_DEPTH_INT16: return static_cast<const int16_t*>(data)[i] / 32768.0;
            case ALLEGRO_AUDIO_DEPTH_FLOAT32: return static_cast<const float*>(data)[i];
            default: return 0;
        }
    };
    SampleFacts facts{static_cast<double>(length) / al_get_sample_frequency(sample), 0, 1, 1, 0, 0};
    std::vector<double> jumps, bends;
    for (unsigned f = 0; f < length; ++f) {
        facts.peak = std::max(facts.peak, std::fabs(value(f)));
        if (f >= 1) jumps.push_back(std::fabs(value(f) - value(f - 1)));
        if (f >= 2) bends.push_back(std::fabs(value(f) - 2 * value(f - 1) + value(f - 2)));
    }
    if (length > 2) {
        const double last = value(length - 1), first = value(0);
        facts.seamJump = std::fabs(first - last);
        facts.seamBend = std::fabs(first - 2 * last + value(length - 2));
        facts.usualJump = percentile995(jumps);
        facts.usualBend = percentile995(bends);
    }
    return facts;
}

TEST_F(ShippedAssets, EverySampleDecodesIsAudibleAndFitsItsMoment) {
    // The longest each sound may last, from the moments it is played at.
    const double longest[sampleCount] = {5.0, 0.8, 1.2, 1.0, 3.5, 6.0, 2.5, 0.08, 2.5, 10.0, 1.2};
    double loudest = 0;
    double quietest = 1;
    for (int i = 0; i < sampleCount; ++i) {
        SCOPED_TRACE("sample " + std::to_string(i));
        ASSERT_NE(media.samples[i], nullptr) << sampleFile(i);
        const SampleFacts facts = factsOf(media.samples[i]);
        EXPECT_GT(facts.seconds, 0.01);
        EXPECT_LE(facts.seconds, longest[i]);
        EXPECT_GT(facts.peak, 0.1) << "not silent";
        EXPECT_LE(facts.peak, 1.0);
        loudest = std::max(loudest, facts.peak);
        quietest = std::min(quietest, facts.peak);
    }
    EXPECT_LT(20 * std::log10(loudest / quietest), 12.0) << "no sample much louder than the rest";
    // Played as a loop, the step from the last value to the first must be like any other
    // step of the sound, and the slope must carry on across it.
    const SampleFacts loop = factsOf(media.samples[9]);
    EXPECT_GE(loop.seconds, 2.0) << "the looping bed is not a blip";
    EXPECT_LE(loop.seamJump, loop.usualJump) << "the loop's seam would click";
    EXPECT_LE(loop.seamBend, loop.usualBend) << "the loop's seam bends the wave";
}

}  // namespace
