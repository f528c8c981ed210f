#include "shell/mediaLifecycle.h"

#include "core/layout.h"
#include "core/trace.h"
#include "data/dataPlaces.h"
#include "data/pictureFile.h"
#include "platform/platform.h"
#include "render/fade.h"
#include "render/render.h"

#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

void destroyBitmap(ALLEGRO_BITMAP*& bitmap) {
    if (bitmap) al_destroy_bitmap(bitmap);
    bitmap = nullptr;
}

void destroyFont(ALLEGRO_FONT*& font) {
    if (font) al_destroy_font(font);
    font = nullptr;
}

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}


// The sheets decoded by the thread that findAssetProblem starts, until
// initMedia takes them.
struct SheetDecoding {
    std::thread thread;
    ALLEGRO_BITMAP* sheets[4] = {};
    std::string problem;
};
SheetDecoding decoding;

const char* const sheetFiles[4] = {elementsSheetFile, logoSheetFile, lettersSheetFile, backgroundFile};

void startSheetDecoding() {
    if (decoding.thread.joinable()) decoding.thread.join();
    for (ALLEGRO_BITMAP*& sheet : decoding.sheets) destroyBitmap(sheet);
    decoding.problem.clear();
    std::vector<std::string> paths;
    for (const char* file : sheetFiles) paths.push_back(mediaFile(file));
    decoding.thread = std::thread([paths] {
        // The flags for new bitmaps belong to the thread that sets them.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        for (int i = 0; i < 4; ++i) {
            decoding.sheets[i] = al_load_bitmap(paths[i].c_str());
            if (!decoding.sheets[i]) {
                decoding.problem = paths[i] + ": cannot load image";
                break;
            }
        }
    });
}

// Waits for the decoding, if one runs, and hands its sheets to media;
// returns its problem (the sheets are then dropped).
std::string takeDecodedSheets() {
    if (!decoding.thread.joinable()) return std::string();
    decoding.thread.join();
    ALLEGRO_BITMAP** kept[] = {&media.elementsSheet, &media.logoSheet, &media.lettersSheet, &media.backgroundBitmap};
    for (int i = 0; i < 4; ++i) {
        destroyBitmap(*kept[i]);
        *kept[i] = decoding.problem.empty() ? decoding.sheets[i] : nullptr;
        if (!decoding.problem.empty()) destroyBitmap(decoding.sheets[i]);
        decoding.sheets[i] = nullptr;
    }
    return decoding.problem;
}

}  // namespace

void destroyMedia() {
    takeDecodedSheets();
    platform::closeDisplay();
    destroyBitmap(media.elementsSheet);
    destroyBitmap(media.logoSheet);
    destroyBitmap(media.lettersSheet);
    destroyBitmap(media.pictureBitmap);
    destroyBitmap(media.backgroundBitmap);
    destroyBitmap(media.tileBitmap);
    destroyBitmap(media.playerGlow[0]);
    destroyBitmap(media.playerGlow[1]);
    destroyBitmap(media.screenCopy);
    destroyBitmap(media.finalBackdrop);
    destroyFont(media.fontBold28);
    destroyFont(media.fontBold20);
    destroyFont(media.fontRegular40);
    for (ALLEGRO_SAMPLE*& sample : media.samples) {
        platform::destroySample(sample);
        sample = nullptr;
    }
}


std::string findAssetProblem() {
    if (!isFolder(dataPlaces.media)) return dataPlaces.media + ": the folder of the game's data is missing";
    const std::string fonts[] = {mediaFile(boldFontFile), mediaFile(regularFontFile)};
    for (const char* file : sheetFiles) {
        if (!fileExists(mediaFile(file))) return mediaFile(file) + ": file is missing";
    }
    for (const std::string& path : fonts) {
        if (!fileExists(path)) return path + ": file is missing";
    }
    // A sheet smaller than the regions drawn from it would garble the screen;
    // its header tells before anything is decoded.
    for (const SheetNeed& sheet : sheetNeeds) {
        const std::string problem = sheetSizeProblem(mediaFile(sheet.file), sheet.width, sheet.height);
        if (!problem.empty()) return problem;
    }
    // The sheets are decoded once, into memory, on a thread of their own
    // while the fonts and the data are checked and the input and sound
    // start; initMedia waits for them before it opens the display and moves
    // them onto it. Decoding them, twice at first, was most of the start-up.
    startSheetDecoding();
    for (const std::string& path : fonts) {
        ALLEGRO_FONT* font = al_load_ttf_font(path.c_str(), 20, 0);
        if (!font) return path + ": cannot load font";
        // A cut-off font still opens: its tables are read lazily, and the
        // glyphs stored past the cut come out empty. A few letters from
        // both ends of the alphabet tell.
        bool whole = true;
        for (int letter : {int('A'), int('z'), int('0'), 0x141 /* Ł */, 0x17C /* ż */})
            whole = whole && al_get_glyph_width(font, letter) > 0;
        al_destroy_font(font);
        if (!whole) return path + ": the font is damaged (letters cannot be drawn)";
    }
    return std::string();
}

namespace {

// Whatever was created before a failure goes again, so that a failed start
// leaks nothing and a later shutdown finds nothing half made.
bool failWith(std::string* problem, const std::string& what) {
    if (problem) *problem = what;
    destroyMedia();
    return false;
}

// Sheets checked before the display opened are moved onto it; after a
// display switch, or when nothing checked them, they are loaded anew.
void loadSheet(ALLEGRO_BITMAP*& sheet, const char* file) {
    if (sheet)
        al_convert_bitmap(sheet);
    else
        sheet = al_load_bitmap(mediaFile(file).c_str());
}

}  // namespace

bool initMedia(DisplayMode mode, std::string* problem, MediaStage stage) {
    if (!platform::startLibrary()) return failWith(problem, "cannot start the Allegro library");
    platform::startInput();

    // The display opens while the sheets are still being decoded: the two
    // are most of the start-up, and they need not wait for each other.
    // No full screen to be had: the game goes on in a window, the board
    // as it was.
    if (!platform::openDisplay(mode) && !(mode == displayFullScreen && platform::openDisplay(displayWindow))) {
        takeDecodedSheets();
        return failWith(problem, "cannot open a 1024 x 768 display");
    }
    al_set_new_bitmap_flags(0);
    const std::string sheetProblem = takeDecodedSheets();
    if (!sheetProblem.empty()) return failWith(problem, sheetProblem);

    loadSheet(media.logoSheet, logoSheetFile);
    if (!media.logoSheet) return failWith(problem, mediaFile(logoSheetFile) + ": cannot load image");
    return stage == mediaTitleFirst || completeMedia(problem);
}

bool completeMedia(std::string* problem) {
    if (media.tileBitmap) return true;  // brought up whole already
    platform::startAudio(9);

    media.screenCopy = al_create_bitmap(1024, 768);
    media.pictureBitmap = al_create_bitmap(pictureWidth, pictureHeight);
    ++media.pictureVersion;
    media.tileBitmap = al_create_bitmap(layout::fallingTile.w, layout::fallingTile.h);

    loadSheet(media.elementsSheet, elementsSheetFile);
    loadSheet(media.lettersSheet, lettersSheetFile);
    loadSheet(media.backgroundBitmap, backgroundFile);
    const std::pair<ALLEGRO_BITMAP*, const char*> loaded[] = {
        {media.elementsSheet, elementsSheetFile},
        {media.lettersSheet, lettersSheetFile},
        {media.backgroundBitmap, backgroundFile}};
    for (const auto& [bitmap, file] : loaded) {
        if (!bitmap) return failWith(problem, mediaFile(file) + ": cannot load image");
    }
    if (!media.screenCopy || !media.pictureBitmap || !media.tileBitmap)
        return failWith(problem, "cannot create the game's bitmaps");
    al_convert_mask_to_alpha(media.elementsSheet, al_map_rgb(255, 0, 255));

    const std::string bold = mediaFile(boldFontFile);
    const std::string regular = mediaFile(regularFontFile);
    media.fontBold28 = al_load_ttf_font(bold.c_str(), 28, 0);
    media.fontBold20 = al_load_ttf_font(bold.c_str(), 20, 0);
    media.fontRegular40 = al_load_ttf_font(regular.c_str(), 40, 0);
    if (!media.fontBold28 || !media.fontBold20) return failWith(problem, bold + ": cannot load font");
    if (!media.fontRegular40) return failWith(problem, regular + ": cannot load font");

    int samplesLoaded = 0;
    for (int i = 0; i < sampleCount; ++i) {
        media.samples[i] = platform::loadSample(mediaFile(sampleFile(i)));
        samplesLoaded += media.samples[i] != nullptr;
    }
    traceState("samples loaded: " + std::to_string(samplesLoaded));

    // Without them the layers are drawn one by one.
    media.playerGlow[0] = makePlayerGlow(layout::glowLayersNormal);
    media.playerGlow[1] = makePlayerGlow(layout::glowLayersMost);

    al_set_target_bitmap(media.tileBitmap);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    const SheetRegion& tile = layout::fallingTile;
    al_draw_bitmap_region(media.elementsSheet, tile.x, tile.y, tile.w, tile.h, 0, 0, 0);
    // The fade-out starts from here when nothing else was kept.
    al_set_target_bitmap(media.screenCopy);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    // The blank picture shows the background's board area rather than black.
    al_set_target_bitmap(media.pictureBitmap);
    al_draw_bitmap_region(media.backgroundBitmap, boardLeft, boardTop, pictureWidth, pictureHeight, 0, 0, 0);
    platform::targetScreen();
    return true;
}

void keepCarriedPicture() {
    destroyBitmap(media.pictureKeep);
    if (!media.pictureBitmap) return;
    // Kept in memory: a file for it could meet a player's own file of that
    // name, a link, or a full disk.
    const int keepFlags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    media.pictureKeep = al_clone_bitmap(media.pictureBitmap);
    al_set_new_bitmap_flags(keepFlags);
}

void shutdownMedia() {
    if (media.elementsSheet && media.screenCopy) {
        // Each frame lays one more black veil of alpha 10 over the last
        // screen.
        fadeToBlack(media.screenCopy,
                    {50, [](int f) { return coverOfEqualVeils(10, f + 1); }, 0.005, wholeScreen, nullptr});
    }
    // After a display that failed to open there is no target to clear.
    if (al_get_target_bitmap()) al_clear_to_color(al_map_rgb(0, 0, 0));

    destroyMedia();
}

void reloadCarriedPicture() {
    ALLEGRO_BITMAP* picture = media.pictureKeep ? al_clone_bitmap(media.pictureKeep) : nullptr;
    destroyBitmap(media.pictureKeep);
    if (picture) {
        destroyBitmap(media.pictureBitmap);
        media.pictureBitmap = picture;
        ++media.pictureVersion;
    }
}

void forgetCarriedPicture() { destroyBitmap(media.pictureKeep); }

