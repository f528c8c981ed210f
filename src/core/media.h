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
    // Sample N is "samp/sN.ogg" in the data folder; null when it is missing or there is
    // no sound device.
    ALLEGRO_SAMPLE* samples[sampleCount] = {};
    // The round's picture, kept in memory across the display switch: no
    // file is written for it, so none of the player's can be overwritten
    // and no full disk can lose it.
    ALLEGRO_BITMAP* pictureKeep = nullptr;
};

extern Media media;

// Asset files, by their names in the data folder (see data/dataPlaces.h
// for where that is).
constexpr const char* elementsSheetFile = "elecc.png";
constexpr const char* logoSheetFile = "M L.png";
constexpr const char* lettersSheetFile = "lit.png";
constexpr const char* backgroundFile = "tlo3.png";
// The least size of each sheet: the right and bottom edges of the farthest
// regions the game draws from it (tools/sheet_regions.csv lists them). The
// letters' sheet must be exactly that size: its tiles are cut on a fixed
// grid, and a sheet of another layout draws every tile blank.
struct SheetNeed {
    const char* file;
    int width;
    int height;
    bool exact = false;
};
constexpr SheetNeed sheetNeeds[] = {{elementsSheetFile, 460, 275},
                                    {logoSheetFile, 571, 821},
                                    {lettersSheetFile, 2275, 142, true},
                                    {backgroundFile, 1024, 768}};
constexpr const char* boldFontFile = "arialbd.ttf";
constexpr const char* regularFontFile = "arial.ttf";
// "samp/sN.ogg".
std::string sampleFile(int index);
