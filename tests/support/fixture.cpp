/*
 * Builds a throwaway game folder for each test: under a new temporary root it writes a media
 * folder with sheets painted in known colours, copied fonts, an encoded word base, a catalogue and
 * one flat-coloured picture per record. The colour functions used to paint the sheets are the same
 * ones tests call to predict what the screen should show. FixtureDir's constructor saves the
 * working folder and ODSLONA_BANK, writes the media, enters the root and points the bank there.
 * Its destructor restores both and deletes the tree.
 */
#include "support/fixture.h"

#include "support/isolation.h"

#include "data/wordList.h"
#include "platform/platform.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The two fonts are copied from here under the names the game loads. If either file is absent,
// copyFile throws and the fixture is never built.
const char* const fontFolder = "/usr/share/fonts/truetype/liberation2/";

ALLEGRO_COLOR colourOf(const int rgb[3]) { return al_map_rgb(rgb[0], rgb[1], rgb[2]); }

// Writes through al_put_pixel to the current target over the half-open box [x, x+w) by [y, y+h).
// startBitmap has already made the sheet the target and locked it, so each put lands in the locked
// pixels.
void fill(int x, int y, int w, int h, ALLEGRO_COLOR colour) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) al_put_pixel(xx, yy, colour);
}

void fill(int x, int y, int w, int h, const int rgb[3]) { fill(x, y, w, h, colourOf(rgb)); }

// Takes ownership of the bitmap: once it is saved, it is destroyed.
void save(ALLEGRO_BITMAP* bitmap, const std::string& path) {
    if (!al_save_bitmap(path.c_str(), bitmap))
        throw std::runtime_error("fixture: cannot save " + path);
    al_destroy_bitmap(bitmap);
}

// Leaves the new bitmap flags set to memory bitmaps and the target moved to this sheet; writeMedia
// puts both back afterwards. The lock must be ended by finish, which unlocks before saving.
ALLEGRO_BITMAP* startBitmap(int w, int h, ALLEGRO_COLOR clear) {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* bitmap = al_create_bitmap(w, h);
    al_set_target_bitmap(bitmap);
    al_clear_to_color(clear);
    al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READWRITE);
    return bitmap;
}

void finish(ALLEGRO_BITMAP* bitmap, const std::string& path) {
    al_unlock_bitmap(bitmap);
    save(bitmap, path);
}

// A magenta ground with filled regions at fixed offsets. Inside the olive 160 x 160 square, the
// magenta 140 x 140 fill leaves a frame 10 pixels wide.
void writeElementsSheet(const std::string& path) {
    using namespace fixtureColours;
    ALLEGRO_BITMAP* sheet = startBitmap(512, 320, al_map_rgb(255, 0, 255));
    fill(0, 0, 80, 80, tilePlain);
    fill(80, 0, 80, 80, tileMarked);
    fill(240, 2, 80, 76, finalTilePlain);
    fill(320, 2, 80, 76, finalTileMarked);
    fill(0, 80, 5, 20, timeBarBack);
    fill(10, 80, 5, 20, timeBarFill);
    const int markers[4][3] = {{230, 200, 0}, {60, 120, 255}, {0, 200, 0}, {200, 0, 0}};
    fill(20, 80, 5, 10, markers[1]);  // glowSwatch
    fill(30, 80, 5, 10, markers[2]);
    fill(40, 80, 11, 11, missMarkSecond);
    fill(20, 90, 9, 9, missMark);
    fill(60, 80, 10, 10, band);
    fill(80, 80, 10, 10, al_map_rgb(220, 220, 220));
    fill(100, 80, 5, 5, veilSwatch);
    fill(0, 100, 252, 62, panel);
    fill(260, 100, 5, 5, panel);
    fill(0, 163, 140, 40, button);
    fill(144, 164, 66, 66, al_map_rgb(255, 128, 0));
    fill(144, 164, 8, 8, al_map_rgb(255, 0, 255));  // a transparent corner
    fill(210, 170, 82, 40, headerPlate);
    fill(210, 170, 82, headerPlateTopRows, headerPlateTop);
    fill(210, 170, headerPlateEndColumns, 40, headerPlateEnd);
    fill(0, 225, 150, 50, al_map_rgb(100, 50, 0));
    fill(300, 100, 160, 160, al_map_rgb(150, 150, 0));
    fill(310, 110, 140, 140, al_map_rgb(255, 0, 255));
    finish(sheet, path);
}

// The sheet is 35 cells of 65 wide (2275) and 142 high. For each code, a 20 x 20 square in
// glyphColour(code) sits at x = 65 * code + 22, y = 26, and a smaller one at x = 52 * code + 16, y
// = 100. For code 2 these are at x 152 and x 120.
void writeLettersSheet(const std::string& path) {
    ALLEGRO_BITMAP* sheet = startBitmap(2275, 142, al_map_rgba(0, 0, 0, 0));
    for (int code = 0; code < 35; ++code) {
        int rgb[3];
        glyphColour(code, rgb);
        fill(65 * code + 22, 26, 20, 20, rgb);  // large glyph: centre of 65 x 73
        fill(52 * code + 16, 80 + 20, 20, 20, rgb);  // small glyph
    }
    finish(sheet, path);
}

// Four 285 x 410 quadrants, with row 410 and column 285 left transparent between them.
void writeLogoSheet(const std::string& path) {
    ALLEGRO_BITMAP* sheet = startBitmap(571, 821, al_map_rgba(0, 0, 0, 0));
    fill(0, 0, 285, 410, al_map_rgb(200, 40, 40));
    fill(0, 411, 285, 410, al_map_rgb(40, 200, 40));
    fill(286, 0, 285, 410, al_map_rgb(40, 40, 200));
    fill(286, 411, 285, 410, al_map_rgb(200, 200, 40));
    finish(sheet, path);
}

// The sheet starts cleared to the plain background, so only pixels that differ from it need a put.
void writeBackground(const std::string& path) {
    ALLEGRO_BITMAP* sheet = startBitmap(1024, 768, colourOf(fixtureColours::background));
    int rgb[3];
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            backgroundColourAt(x, y, rgb);
            if (!std::equal(rgb, rgb + 3, fixtureColours::background))
                al_put_pixel(x, y, colourOf(rgb));
        }
    }
    finish(sheet, path);
}

bool inside(const int box[4], int x, int y) {
    return x >= box[0] && x < box[0] + box[2] && y >= box[1] && y < box[1] + box[3];
}

void setColour(int rgb[3], const int from[3]) {
    for (int i = 0; i < 3; ++i) rgb[i] = from[i];
}

void writePicture(const std::string& path, int n) {
    int rgb[3];
    pictureColour(n, rgb);
    ALLEGRO_BITMAP* picture = startBitmap(140, 100, colourOf(rgb));
    finish(picture, path);
}

void copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) throw std::runtime_error("fixture: cannot read " + from);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
}

}  // namespace

std::vector<std::string> FixtureOptions::defaultWords() {
    return {"kotek", "łódka", "żabka", "domek", "pies", "mama", "żółw", "kanapa", "okno", "lampa"};
}

std::vector<std::string> FixtureOptions::defaultRecords(int count) {
    std::vector<std::string> records;
    for (int n = 0; n < count; ++n) {
        const std::string k = std::to_string(n);
        records.push_back("id" + k + "/Kategoria " + k + "/Co to jest " + k + "?/Rzecz " + k +
                          "/rzecz " + k + "/rzecz " + k + "/");
    }
    return records;
}

// The 5 x 5 block at (20, 50) marks its corner pixel, the rest of its first column and the rest of
// its first row, each in its own colour. Its other pixels are plain background.
void backgroundColourAt(int x, int y, int rgb[3]) {
    using namespace fixtureColours;
    if (x >= 20 && x < 25 && y >= 50 && y < 55) {
        if (x == 20 && y == 50)
            setColour(rgb, swatchCorner);
        else if (x == 20)
            setColour(rgb, swatchColumn);
        else if (y == 50)
            setColour(rgb, swatchRow);
        else
            setColour(rgb, background);
        return;
    }
    using namespace backgroundPatches;
    if (inside(corner, x, y)) {
        setColour(rgb, brightCorner);
        return;
    }
    // The first patch that holds the point wins. Red and blue step by 2 and wrap every 100 pixels:
    // 3 pixels right of a patch's edge gives red 46, and 100 pixels right gives 40 again.
    for (const int* patch : {panelTop, panelMiddle, boardLeft, boardRight, stripEnd}) {
        if (!inside(patch, x, y)) continue;
        // Two steps a pixel, so that an exact copy one pixel off shows
        // even to a tolerance of 1; the low green keeps clear of the texts'
        // greys, greens and yellows.
        rgb[0] = 40 + 2 * ((x - patch[0]) % 100);
        rgb[1] = 40;
        rgb[2] = 40 + 2 * ((y - patch[1]) % 100);
        return;
    }
    setColour(rgb, background);
}

// Code 0 gives (0, 255, 128) and code 34 gives (238, 17, 128). Each code from 0 to 34 has its own
// red.
void glyphColour(int code, int rgb[3]) {
    rgb[0] = 7 * code;
    rgb[1] = 255 - 7 * code;
    rgb[2] = 128;
}

// Picture 0 is (60, 90, 200) and picture 1 is (100, 90, 223). Red wraps modulo 256, so it repeats
// every 32 pictures.
void pictureColour(int n, int rgb[3]) {
    rgb[0] = (40 * n + 60) % 256;
    rgb[1] = 90;
    rgb[2] = (200 + 23 * n) % 256;
}

// stat follows links, so a link that points nowhere counts as missing.
bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// An unreadable or absent file yields an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces any earlier content and reports no failure.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// The library must be started before any bitmap is made. The target and the new bitmap flags are
// saved here because startBitmap changes both. mkdir results go unchecked, so a folder that
// already exists is fine.
void FixtureDir::writeMedia(const std::string& dir, const FixtureOptions& options) {
    platform::startLibrary();
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    const int flags = al_get_new_bitmap_flags();
    const std::string media = dir + "/media";
    mkdir(media.c_str(), 0755);
    mkdir((media + "/obrazki").c_str(), 0755);
    if (options.writeSheets) {
        writeElementsSheet(media + "/elecc.png");
        writeLettersSheet(media + "/lit.png");
        writeLogoSheet(media + "/M L.png");
        writeBackground(media + "/tlo3.png");
    }
    if (options.writeFonts) {
        copyFile(std::string(fontFolder) + "LiberationSans-Bold.ttf", media + "/arialbd.ttf");
        copyFile(std::string(fontFolder) + "LiberationSans-Regular.ttf", media + "/arial.ttf");
    }
    writeFile(media + "/bazaH.txt", encodeWordList(options.words));
    std::string catalogue;
    for (const std::string& record : options.records) catalogue += record + "\n";
    writeFile(media + "/data.txt", catalogue);
    // A negative count means one picture per catalogue record, named 0.jpg, 1.jpg and so on.
    const int pictures =
        options.pictures < 0 ? static_cast<int>(options.records.size()) : options.pictures;
    for (int n = 0; n < pictures; ++n)
        writePicture(media + "/obrazki/" + std::to_string(n) + ".jpg", n);
    al_set_new_bitmap_flags(flags);
    if (target) al_set_target_bitmap(target);
}

FixtureDir::FixtureDir(const FixtureOptions& options) {
    // Lets a test of the harness see what a broken fixture does to the run.
    if (std::getenv("ODSLONA_TEST_BREAK_FIXTURE"))
        throw std::runtime_error("fixture: broken on purpose (ODSLONA_TEST_BREAK_FIXTURE)");
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) previous_ = cwd;
    if (const char* bank = std::getenv("ODSLONA_BANK")) previousBank_ = bank;
    root_ = makeTemporaryFolder("odslona-test");
    writeMedia(root_, options);
    if (chdir(root_.c_str()) != 0) throw std::runtime_error("fixture: cannot enter " + root_);
    setenv("ODSLONA_BANK", bankFile().c_str(), 1);
}

// Undoes the constructor in reverse order. A failure is only printed to standard error, so a
// failed cleanup never throws out of a destructor.
FixtureDir::~FixtureDir() {
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) std::perror("fixture");
    if (previousBank_)
        setenv("ODSLONA_BANK", previousBank_->c_str(), 1);
    else
        unsetenv("ODSLONA_BANK");
    if (!removeTree(root_)) std::fprintf(stderr, "fixture: %s could not be removed\n", root_.c_str());
}
