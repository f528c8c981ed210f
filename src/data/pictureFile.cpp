#include "data/pictureFile.h"

#include <array>

#include "data/fileRead.h"

#include <cstdint>

namespace {

int be16(const std::string& b, std::size_t at) {
    return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

unsigned char byteAt(const std::string& b, std::size_t at) { return static_cast<unsigned char>(b[at]); }

bool isFrameHeader(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// A marker that stands alone, without a length: TEM, the restarts, SOI.
bool standsAlone(unsigned char marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }

}  // namespace

JpegCheck checkJpeg(const std::string& bytes) {
    JpegCheck check;
    const std::size_t size = bytes.size();
    if (size < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) {
        check.problem = "is not a JPEG file";
        return check;
    }
    bool sizeKnown = false;
    std::size_t pos = 2;
    for (;;) {
        // Up to the next marker: anything but 0xFF is skipped, as the
        // decoder skips it, and so are fill bytes.
        while (pos < size && byteAt(bytes, pos) != 0xFF) ++pos;
        while (pos < size && byteAt(bytes, pos) == 0xFF) ++pos;
        if (pos >= size) {
            check.problem = "is cut short: the file ends before the end of its image";
            return check;
        }
        const unsigned char marker = byteAt(bytes, pos++);
        if (marker == 0xD9) {
            if (!sizeKnown) check.problem = "is cut short: the file ends before its image data";
            return check;
        }
        if (standsAlone(marker)) continue;
        if (pos + 2 > size) {
            check.problem = "is cut short at byte " + std::to_string(pos) + ", inside a marker";
            return check;
        }
        const int length = be16(bytes, pos);
        if (length < 2) {
            check.problem = "is broken: a marker segment of length " + std::to_string(length) + " at byte " +
                            std::to_string(pos);
            return check;
        }
        if (pos + static_cast<std::size_t>(length) > size) {
            check.problem = "is cut short at byte " + std::to_string(size) + ", inside a segment of " +
                            std::to_string(length) + " bytes";
            return check;
        }
        if (isFrameHeader(marker)) {
            if (length < 8) {
                check.problem = "is broken: a frame header of " + std::to_string(length) + " bytes";
                return check;
            }
            check.height = be16(bytes, pos + 3);
            check.width = be16(bytes, pos + 5);
            if (check.width == 0 || check.height == 0) {
                check.problem = "has no size in its frame header (" + std::to_string(check.width) + " x " +
                                std::to_string(check.height) + ")";
                return check;
            }
            if (check.width > maxPictureSide || check.height > maxPictureSide ||
                static_cast<long>(check.width) * check.height > maxPicturePixels) {
                check.problem = "is " + std::to_string(check.width) + " x " + std::to_string(check.height) +
                                " pixels; a picture may have at most " + std::to_string(maxPictureSide) +
                                " on a side and " + std::to_string(maxPicturePixels / 1000000) +
                                " million pixels (4096 x 4096)";
                return check;
            }
            sizeKnown = true;
        }
        pos += static_cast<std::size_t>(length);
        if (marker != 0xDA) continue;
        if (!sizeKnown) {
            check.problem = "is broken: image data before the frame header";
            return check;
        }
        // Entropy-coded data: 0xFF is followed by 0 (a stuffed byte), a
        // restart or a fill byte inside it; anything else is the next marker.
        for (;;) {
            while (pos < size && byteAt(bytes, pos) != 0xFF) ++pos;
            if (pos + 1 >= size) {
                check.problem = "is cut short: the image data has no end marker";
                return check;
            }
            const unsigned char next = byteAt(bytes, pos + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7) || next == 0xFF) {
                pos += next == 0xFF ? 1 : 2;
                continue;
            }
            break;
        }
    }
}

namespace {

// The bytes of a checked picture, handed to the image add-on as a file
// that never ends: past its last byte it reads as end markers, again and
// again. The library's JPEG reader hands the decoder an empty buffer at the
// end of a file, and the decoder then reads on past that buffer's end; with
// an end marker always there to read, it stops where it should.
struct EndlessJpeg {
    const std::string* bytes;
    int64_t pos;
};

EndlessJpeg* streamOf(ALLEGRO_FILE* f) { return static_cast<EndlessJpeg*>(al_get_file_userdata(f)); }

size_t endlessRead(ALLEGRO_FILE* f, void* ptr, size_t size) {
    EndlessJpeg* s = streamOf(f);
    auto* out = static_cast<unsigned char*>(ptr);
    const int64_t length = static_cast<int64_t>(s->bytes->size());
    for (size_t i = 0; i < size; ++i, ++s->pos) {
        if (s->pos < length)
            out[i] = static_cast<unsigned char>((*s->bytes)[static_cast<size_t>(s->pos)]);
        else
            out[i] = (s->pos - length) % 2 == 0 ? 0xFF : 0xD9;
    }
    return size;
}

bool endlessSeek(ALLEGRO_FILE* f, int64_t offset, int whence) {
    EndlessJpeg* s = streamOf(f);
    int64_t to = offset;
    if (whence == ALLEGRO_SEEK_CUR) to += s->pos;
    if (whence == ALLEGRO_SEEK_END) to += static_cast<int64_t>(s->bytes->size());
    if (to < 0) return false;
    s->pos = to;
    return true;
}

int endlessUngetc(ALLEGRO_FILE* f, int c) {
    EndlessJpeg* s = streamOf(f);
    if (s->pos > 0) --s->pos;
    return c;
}

const ALLEGRO_FILE_INTERFACE endlessJpegInterface = {
    [](const char*, const char*) -> void* { return nullptr; },
    [](ALLEGRO_FILE*) { return true; },
    endlessRead,
    [](ALLEGRO_FILE*, const void*, size_t) -> size_t { return 0; },
    [](ALLEGRO_FILE*) { return true; },
    [](ALLEGRO_FILE* f) -> int64_t { return streamOf(f)->pos; },
    endlessSeek,
    [](ALLEGRO_FILE*) { return false; },
    [](ALLEGRO_FILE*) { return 0; },
    [](ALLEGRO_FILE*) -> const char* { return ""; },
    [](ALLEGRO_FILE*) {},
    endlessUngetc,
    [](ALLEGRO_FILE* f) -> off_t { return static_cast<off_t>(streamOf(f)->bytes->size()); },
};

}  // namespace

ALLEGRO_BITMAP* loadPicture(const std::string& path, std::string* problem) {
    const FileRead read = readRegularFile(path, maxPictureBytes);
    if (read.status != FileReadStatus::ok) {
        *problem = fileReadProblem(path, read, "picture");
        return nullptr;
    }
    if (read.cut) {
        *problem = path + ": the picture is larger than " + byteSize(maxPictureBytes);
        return nullptr;
    }
    const JpegCheck check = checkJpeg(read.content);
    if (!check.problem.empty()) {
        *problem = path + ": the picture " + check.problem;
        return nullptr;
    }
    EndlessJpeg stream{&read.content, 0};
    ALLEGRO_FILE* file = al_create_file_handle(&endlessJpegInterface, &stream);
    if (!file) {
        *problem = path + ": cannot open the picture";
        return nullptr;
    }
    ALLEGRO_BITMAP* bitmap = al_load_bitmap_f(file, ".jpg");
    al_fclose(file);
    if (!bitmap) *problem = path + ": the picture cannot be decoded";
    return bitmap;
}

PngHeader readPngHeader(const std::string& bytes) {
    PngHeader header;
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, signature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        header.problem = "is not a PNG file";
        return header;
    }
    const auto be32 = [&bytes](std::size_t at) {
        return (static_cast<uint32_t>(byteAt(bytes, at)) << 24) | (static_cast<uint32_t>(byteAt(bytes, at + 1)) << 16) |
               (static_cast<uint32_t>(byteAt(bytes, at + 2)) << 8) | byteAt(bytes, at + 3);
    };
    const uint32_t width = be32(16);
    const uint32_t height = be32(20);
    if (width > static_cast<uint32_t>(maxPictureSide) || height > static_cast<uint32_t>(maxPictureSide) ||
        static_cast<uint64_t>(width) * height > static_cast<uint64_t>(maxPicturePixels)) {
        header.problem = "is " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels, too large to decode (at most " + std::to_string(maxPictureSide) +
                         " on a side and " + std::to_string(maxPicturePixels / 1000000) + " million pixels)";
        return header;
    }
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    return header;
}

namespace {

uint32_t crc32Of(const std::string& bytes, std::size_t from, std::size_t count) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < from + count; ++i) c = table[(c ^ byteAt(bytes, i)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace

std::string pngChunksProblem(const std::string& bytes) {
    const auto be32 = [&bytes](std::size_t at) {
        return (static_cast<uint32_t>(byteAt(bytes, at)) << 24) | (static_cast<uint32_t>(byteAt(bytes, at + 1)) << 16) |
               (static_cast<uint32_t>(byteAt(bytes, at + 2)) << 8) | byteAt(bytes, at + 3);
    };
    std::size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = be32(at);
        if (length > bytes.size() - at - 12) return "is cut short";
        const std::string type = bytes.substr(at + 4, 4);
        if (crc32Of(bytes, at + 4, 4 + length) != be32(at + 8 + length))
            return "is damaged (its " + type + " chunk fails its check)";
        if (type == "IEND") return std::string();
        at += 12 + length;
    }
    return "is cut short";
}

std::string sheetSizeProblem(const std::string& path, int needWidth, int needHeight, bool exact) {
    // The whole file is walked before it is decoded: the image add-on's
    // decoder leaks what it holds when a file ends early or is damaged.
    const FileRead read = readRegularFile(path, maxPictureBytes);
    if (read.status != FileReadStatus::ok) return fileReadProblem(path, read, "sheet");
    const PngHeader header = readPngHeader(read.content);
    if (!header.problem.empty()) return path + ": the sheet " + header.problem;
    if (header.width < needWidth || header.height < needHeight)
        return path + ": the sheet is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
               " pixels; the game draws from it up to " + std::to_string(needWidth) + " x " +
               std::to_string(needHeight);
    if (exact && (header.width != needWidth || header.height != needHeight))
        return path + ": the sheet is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
               " pixels; its tiles are laid out on a sheet of exactly " + std::to_string(needWidth) + " x " +
               std::to_string(needHeight);
    if (read.cut) return path + ": the sheet is larger than " + std::to_string(maxPictureBytes >> 20) + " MiB";
    const std::string chunks = pngChunksProblem(read.content);
    if (!chunks.empty()) return path + ": the sheet " + chunks;
    return std::string();
}
