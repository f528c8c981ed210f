// The record of everything the game takes from the multimedia library: the
// bitmaps, the fonts and the sound samples. initMedia fills it and
// shutdownMedia empties it; every drawing part reads it directly.
#pragma once

#include "core/names.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include <string>

struct Media {
    // Tile faces, frames, panels, markers and the swatches stretched into
    // panels and veils; magenta is transparent.
    ALLEGRO_BITMAP* elementsSheet = nullptr;
    // Four 285 x 410 pieces of the logo (the title, the final's panel).
    ALLEGRO_BITMAP* logoSheet = nullptr;
    // Letter glyphs: 65 x 73 on the tiles (row 0), 52 x 62 when typed (y 80).
    ALLEGRO_BITMAP* lettersSheet = nullptr;
    ALLEGRO_BITMAP* backgroundBitmap = nullptr;
    // The round's picture, any size; drawn scaled into 560 x 400.
    ALLEGRO_BITMAP* pictureBitmap = nullptr;
    // Raised whenever the picture is replaced or drawn into, so that a
    // frame can tell a new picture from the old one at the same address.
    int pictureVersion = 0;
    // An off-screen 1024 x 768 copy of the screen: the start of the
    // fade-outs and of the taken-points count.
    ALLEGRO_BITMAP* screenCopy = nullptr;
    // The final's backdrop, kept while the final is played: it changes
    // only when a column is found or the time runs out (see drawBoard).
    ALLEGRO_BITMAP* finalBackdrop = nullptr;
    // The 66 x 66 tile that the result screen throws about.
    ALLEGRO_BITMAP* tileBitmap = nullptr;
    // The current player's glow, its translucent layers laid once: seven
    // in a normal round, ten in the final.
    ALLEGRO_BITMAP* playerGlow[2] = {};
    ALLEGRO_FONT* fontBold28 = nullptr;
    ALLEGRO_FONT* fontBold20 = nullptr;
    ALLEGRO_FONT* fontRegular40 = nullptr;
    // Sample N is "media/samp/sN.ogg"; null when it is missing or there is
    // no sound device.
    ALLEGRO_SAMPLE* samples[sampleCount] = {};
    // The round's picture, also kept in memory across the display switch:
    // "pic.png" may fail to be written or read back (a read-only folder),
    // and an old one may lie there.
    ALLEGRO_BITMAP* pictureKeep = nullptr;
    bool pictureSaved = false;
};

extern Media media;

// Asset files, relative to the working directory.
constexpr const char* elementsSheetPath = "media/elecc.png";
constexpr const char* logoSheetPath = "media/M L.png";
constexpr const char* lettersSheetPath = "media/lit.png";
constexpr const char* backgroundPath = "media/tlo3.png";
// The least size of each sheet: the right and bottom edges of the farthest
// regions the game draws from it (tools/sheet_regions.csv lists them).
struct SheetNeed {
    const char* path;
    int width;
    int height;
};
constexpr SheetNeed sheetNeeds[] = {{elementsSheetPath, 460, 275},
                                    {logoSheetPath, 571, 821},
                                    {lettersSheetPath, 2275, 142},
                                    {backgroundPath, 1024, 768}};
constexpr const char* boldFontPath = "media/arialbd.ttf";
constexpr const char* regularFontPath = "media/arial.ttf";
std::string samplePath(int index);
