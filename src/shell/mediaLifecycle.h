// Bringing the media up and down: the display, the assets, and the picture
// carried across the display switch. Nothing of the game's state is
// touched here: the bank, the random sequence and the board are the
// caller's (shell/mainLoop).
#pragma once

#include "core/media.h"
#include "core/names.h"

#include <string>

// How much of the media initMedia brings up: all of it, or only what the
// title's first frame needs (the display and the logo), so that the first
// frame comes early; completeMedia brings the rest after that frame.
enum MediaStage { mediaWhole, mediaTitleFirst };

// A 1024 x 768 window or full screen. Returns false, with the problem in *problem, when the display
// or an asset cannot be had; what was created by then is destroyed again.
bool initMedia(DisplayMode mode, std::string* problem = nullptr, MediaStage stage = mediaWhole);
// The rest of the media after initMedia(..., mediaTitleFirst): the sound,
// the other sheets, the fonts and the game's own bitmaps. Fails as
// initMedia does, with everything destroyed, display included.
bool completeMedia(std::string* problem = nullptr);
// Fades out the screen kept in screenCopy and destroys every asset and the
// display.
void shutdownMedia();

// Destroys every asset and the display, whatever exists of them; also what
// findAssetProblem decoded when the game does not start after all.
void destroyMedia();

// A problem with the asset files (a missing data folder, a sheet or font
// that is missing or cannot be decoded) as one message naming the file;
// empty when all are fine. Needs only the library, no display. The sheets
// it decoded stay in media for initMedia.
std::string findAssetProblem();

// Keeps a copy of the round's picture in memory, to be shown again on the
// next display (the display switch).
void keepCarriedPicture();
// The picture of the display switch, from its copy in memory.
void reloadCarriedPicture();
// Lets the copy in memory go, at the end of the run.
void forgetCarriedPicture();
