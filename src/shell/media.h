// Everything the game takes from the multimedia library: the display, the
// bitmaps, the fonts, the samples and the input snapshots.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include <string>

constexpr int sampleCount = 11;

struct Media {
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_BITMAP* elementsSheet = nullptr;
    ALLEGRO_BITMAP* logoSheet = nullptr;
    ALLEGRO_BITMAP* lettersSheet = nullptr;
    ALLEGRO_BITMAP* backgroundBitmap = nullptr;
    ALLEGRO_BITMAP* pictureBitmap = nullptr;
    ALLEGRO_BITMAP* screenCopy = nullptr;
    ALLEGRO_BITMAP* tileBitmap = nullptr;
    ALLEGRO_FONT* fontBold28 = nullptr;
    ALLEGRO_FONT* fontBold20 = nullptr;
    ALLEGRO_FONT* fontRegular40 = nullptr;
    ALLEGRO_SAMPLE* samples[sampleCount] = {};
    ALLEGRO_KEYBOARD_STATE keyboardState = {};
    ALLEGRO_MOUSE_STATE mouseState = {};
    ALLEGRO_EVENT inputEvent = {};
    // The round's picture, also kept in memory across the display switch:
    // "pic.png" may fail to be written or read back (a read-only folder),
    // and an old one may lie there.
    ALLEGRO_BITMAP* pictureKeep = nullptr;
    bool pictureSaved = false;
};

extern Media media;

// The picture carried across the display switch.
constexpr const char* pictureCarryPath = "pic.png";

// Asset files, relative to the working directory.
constexpr const char* elementsSheetPath = "media/elecc.png";
constexpr const char* logoSheetPath = "media/M L.png";
constexpr const char* lettersSheetPath = "media/lit.png";
constexpr const char* backgroundPath = "media/tlo3.png";
constexpr const char* boldFontPath = "media/arialbd.ttf";
constexpr const char* regularFontPath = "media/arial.ttf";
std::string samplePath(int index);

// mode 0: a 1024 x 768 window and an empty board; mode 1: full screen, the
// board untouched. Returns false, with the problem in *problem, when the
// display or an asset cannot be had.
bool initMedia(int mode, std::string* problem = nullptr);
// Saves the picture as "pic.png", writes the bank, fades out the screen
// kept in screenCopy and destroys every asset and the display.
void shutdownMedia();

// A problem with the asset files (a missing "media" folder, a sheet or font
// that is missing or cannot be decoded) as one message naming the file;
// empty when all are fine. Needs only the library, no display.
std::string findAssetProblem();

// Plays sample `index` (silently nothing when it is missing).
void playSound(int index, float gain, float speed = 1.0f,
               ALLEGRO_PLAYMODE mode = ALLEGRO_PLAYMODE_ONCE);

// Clears the target to the colour of the screen and draws a neutral picture
// (a centred question mark) into a new 560 x 400 bitmap.
ALLEGRO_BITMAP* makePlaceholderPicture();

// The picture of the display switch: "pic.png", or the copy in memory.
void reloadCarriedPicture();
// Lets the copy in memory go, at the end of the run.
void forgetCarriedPicture();
