// The round pictures: JPEG files checked before they are decoded, so that a
// huge or broken file costs neither the memory nor the time of decoding it.
#pragma once

#include <allegro5/allegro.h>

#include <cstddef>
#include <string>

// Far above any picture worth showing in 560 x 400, far below a size that
// would hold up a round: at most 64 MiB once decoded.
constexpr std::size_t maxPictureBytes = 32u << 20;
constexpr int maxPictureSide = 8192;
constexpr long maxPicturePixels = 4096L * 4096L;

struct JpegCheck {
    int width = 0;
    int height = 0;
    // Why the picture cannot be used (not a JPEG, cut short, too large),
    // or empty.
    std::string problem;
};

// Walks the markers of a JPEG file's bytes: its frame size, and whether
// every segment lies whole inside the file and the image data ends in its
// end marker. Decodes nothing.
JpegCheck checkJpeg(const std::string& bytes);

// Reads, checks and decodes a picture, as a bitmap of the current
// new-bitmap flags. Null, with "PATH: why" in *problem, when it cannot be
// used; a picture the decoder warns about (corrupt data, a frame marker
// that does not match its data) is damaged too, not shown garbled.
ALLEGRO_BITMAP* loadPicture(const std::string& path, std::string* problem);

// The size a PNG file's header gives, read without decoding it; a problem
// when it is no PNG.
struct PngHeader {
    int width = 0;
    int height = 0;
    std::string problem;
};
PngHeader readPngHeader(const std::string& bytes);

// Whether a PNG file's chunks lie whole in it, each passing its check, up
// to the end chunk: "is cut short", "is damaged (...)", or empty.
std::string pngChunksProblem(const std::string& bytes);

// Why a sheet cannot serve: no PNG, smaller than the regions drawn from it
// (needWidth x needHeight), of another size when `exact`, too large to
// decode, cut short or damaged; empty when it can.
std::string sheetSizeProblem(const std::string& path, int needWidth, int needHeight, bool exact = false);
