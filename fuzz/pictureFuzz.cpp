// The pictures: a JPEG's markers walked and its size read before decoding,
// a sheet's PNG header, and what passes the check decoded through the image
// add-on, which must then give a bitmap of exactly the size checked.
#include "data/pictureFile.h"
#include "fuzzSupport.h"

#include <allegro5/allegro_image.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!al_init() || !al_init_image_addon()) std::abort();
    // Memory bitmaps: no display is needed.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    return 0;
}

// Decoding a picture of many pixels takes long even when it is all grey;
// larger ones are only checked.
constexpr long decodedPixels = 1L << 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const JpegCheck check = checkJpeg(bytes);
    if (check.problem.empty()) {
        FUZZ_REQUIRE(check.width >= 1 && check.width <= maxPictureSide);
        FUZZ_REQUIRE(check.height >= 1 && check.height <= maxPictureSide);
        FUZZ_REQUIRE(static_cast<long>(check.width) * check.height <= maxPicturePixels);
    }
    const PngHeader png = readPngHeader(bytes);
    if (png.problem.empty())
        FUZZ_REQUIRE(static_cast<long>(png.width) * png.height <= maxPicturePixels);

    const std::string path = writeScratch("picture.jpg", data, size);
    if (!check.problem.empty() || static_cast<long>(check.width) * check.height > decodedPixels) return 0;
    std::string problem;
    ALLEGRO_BITMAP* picture = loadPicture(path, &problem);
    if (picture) {
        FUZZ_REQUIRE(al_get_bitmap_width(picture) == check.width);
        FUZZ_REQUIRE(al_get_bitmap_height(picture) == check.height);
        al_destroy_bitmap(picture);
    } else {
        FUZZ_REQUIRE(problem.rfind(path + ": ", 0) == 0);
    }
    return 0;
}
