/*
 * Picture files are turned into usable data only after cheap byte-level checks. loadPicture reads
 * a JPEG within maxPictureBytes, walks its markers with checkJpeg, decodes it with libjpeg into
 * packed RGB rows and copies those into a locked Allegro bitmap with an opaque alpha byte. PNG
 * sheets are not decoded here: sheetSizeProblem takes the size from readPngHeader and walks every
 * chunk's CRC with pngChunksProblem, so the image add-on later gets only whole files. Every
 * failure becomes one message naming the path.
 */
#include "data/pictureFile.h"

#include <array>

#include "data/fileRead.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// Big-endian 16-bit value from the bytes at `at` and `at + 1`; callers make sure both exist, as
// checkJpeg does with its pos + 2 > size test.
int be16(const std::string& b, std::size_t at) {
    return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

unsigned char byteAt(const std::string& b, std::size_t at) { return static_cast<unsigned char>(b[at]); }

// The SOF markers C0 to CF, less DHT (C4), JPG (C8) and DAC (CC), which share that range but carry
// no frame header.
bool isFrameHeader(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// A marker that stands alone, without a length: TEM, the restarts, SOI.
bool standsAlone(unsigned char marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }

}  // namespace

JpegCheck checkJpeg(const std::string& bytes) {
    JpegCheck check;
    const std::size_t size = bytes.size();
    // Four bytes at least: the start-of-image marker plus room for one more marker.
    if (size < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) {
        check.problem = "is not a JPEG file";
        return check;
    }
    bool sizeKnown = false;
    bool huffmanTables = false;
    unsigned char frameMarker = 0;
    // pos starts just past the start-of-image marker and, from here on, points at the byte after
    // the last one read.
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
        // The end-of-image marker is accepted only once a frame header has given the size.
        if (marker == 0xD9) {
            if (!sizeKnown) check.problem = "is cut short: the file ends before its image data";
            return check;
        }
        if (standsAlone(marker)) continue;
        if (pos + 2 > size) {
            check.problem = "is cut short at byte " + std::to_string(pos) + ", inside a marker";
            return check;
        }
        // The length counts its own two bytes, so a segment spans pos .. pos + length - 1; length
        // 2 is an empty segment, and anything below 2 cannot be one.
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
            // Eight bytes hold the length, the precision, the height, the width and the component
            // count; the height sits at pos + 3 and the width at pos + 5.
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
            // The product is taken in long so that it cannot overflow int. Example: 8192 x 2048 is
            // 16,777,216 pixels, exactly 4096 x 4096, and passes; 8192 x 2049 is refused for its
            // pixels, though both sides are within 8192.
            if (check.width > maxPictureSide || check.height > maxPictureSide ||
                static_cast<long>(check.width) * check.height > maxPicturePixels) {
                check.problem = "is " + std::to_string(check.width) + " x " + std::to_string(check.height) +
                                " pixels; a picture may have at most " + std::to_string(maxPictureSide) +
                                " on a side and " + std::to_string(maxPicturePixels / 1000000) +
                                " million pixels (4096 x 4096)";
                return check;
            }
            sizeKnown = true;
            // Kept for the scan check below; a later frame header replaces both the size and the
            // marker.
            frameMarker = marker;
        }
        if (marker == 0xC4) huffmanTables = true;
        pos += static_cast<std::size_t>(length);
        // Every segment but the start of scan is finished once skipped. After the scan header
        // comes entropy-coded data, which has no length and must be walked byte by byte.
        if (marker != 0xDA) continue;
        if (!sizeKnown) {
            check.problem = "is broken: image data before the frame header";
            return check;
        }
        // An arithmetic coding's frame marker over Huffman tables: the data
        // is Huffman's, and decoding it the other way shows noise.
        if ((frameMarker == 0xC9 || frameMarker == 0xCA) && huffmanTables) {
            char name[8];
            std::snprintf(name, sizeof name, "SOF%d", frameMarker - 0xC0);
            check.problem = std::string("is damaged: its frame marker (") + name +
                            ") says arithmetic coding, but it holds Huffman tables";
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
            // A fill byte moves pos by one only, so the 0xFF after it is examined again. Example:
            // FF FF D9 steps once, then sees FF D9 and breaks with pos on that FF.
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7) || next == 0xFF) {
                pos += next == 0xFF ? 1 : 2;
                continue;
            }
            // The outer loop resumes from that 0xFF, skips it and reads the marker, so a
            // progressive file's further tables and scans are walked in the same way.
            break;
        }
    }
}

namespace {

// libjpeg's errors end the decoding through a jump; its warnings ("Corrupt
// JPEG data", a marker where image data should be) would otherwise go to
// standard error without the file's name while a garbled picture is shown.
struct JpegErrors {
    // Must be the first member: libjpeg hands back only info->err, and errorsOf casts that pointer
    // back to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    std::string message;  // the first error or warning
    // Set by any warning; decodeJpeg stops reading rows at its next check and reports the picture
    // as damaged.
    bool warned = false;
};

JpegErrors* errorsOf(j_common_ptr info) { return reinterpret_cast<JpegErrors*>(info->err); }

void keepMessage(j_common_ptr info) {
    JpegErrors* errors = errorsOf(info);
    // Only the first message is kept, since later ones usually follow from it.
    if (!errors->message.empty()) return;
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    errors->message = text;
}

[[noreturn]] void onJpegError(j_common_ptr info) {
    keepMessage(info);
    // Returns to the setjmp in decodeJpeg; libjpeg's default error_exit would end the program
    // instead.
    std::longjmp(errorsOf(info)->jump, 1);
}

void onJpegMessage(j_common_ptr info, int level) {
    // libjpeg passes -1 for warnings and 0 or more for trace levels.
    if (level >= 0) return;  // trace messages
    errorsOf(info)->warned = true;
    keepMessage(info);
}

// Decodes checked JPEG bytes into RGB rows; false, with libjpeg's reason,
// at any error or warning. Only plain data lives across the jump.
bool decodeJpeg(const std::string& bytes, int* width, int* height, std::vector<unsigned char>* rgb,
                std::string* why) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onJpegError;
    errors.manager.emit_message = onJpegMessage;
    // setjmp returns nonzero when onJpegError jumps back; the decompressor is destroyed there so
    // that its memory is freed before the failure is returned.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        *why = errors.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // The output colour space must be set between reading the header and starting decompression;
    // RGB makes grayscale and colour files alike come out three bytes a pixel, as the copy into
    // the bitmap expects.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    // One packed buffer, with row y starting at y * width * 3; checkJpeg's limits keep it within
    // 4096 x 4096 x 3 bytes.
    rgb->assign(static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height) * 3, 0);
    // The warned test stops at the first warning instead of filling the rest of a damaged picture.
    while (info.output_scanline < info.output_height && !errors.warned) {
        JSAMPROW row = rgb->data() + static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(*width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    // Finishing is only for a fully read image; after a warning the decompressor is simply
    // destroyed.
    if (!errors.warned) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (errors.warned) {
        *why = errors.message;
        return false;
    }
    return true;
}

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
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    std::string why;
    // The decoder runs only on bytes that checkJpeg passed, so the size of its buffer is already
    // bounded.
    if (!decodeJpeg(read.content, &width, &height, &rgb, &why)) {
        *problem = path + ": the picture is damaged (" + why + ")";
        return nullptr;
    }
    ALLEGRO_BITMAP* bitmap = al_create_bitmap(width, height);
    if (!bitmap) {
        *problem = path + ": no bitmap of " + std::to_string(width) + " x " + std::to_string(height) + " can be made";
        return nullptr;
    }
    // ABGR_8888_LE lays each pixel out in memory as the bytes R, G, B, A, which is why the loop
    // copies in[0..2] and then writes 255. A write-only lock does not fetch the old contents.
    ALLEGRO_LOCKED_REGION* locked = al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    if (!locked) {
        al_destroy_bitmap(bitmap);
        *problem = path + ": the picture's bitmap cannot be written";
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        // Each row is found through pitch, which can be wider than width * 4 or even negative,
        // rather than by assuming packed rows.
        auto* out = static_cast<unsigned char*>(locked->data) + static_cast<std::ptrdiff_t>(y) * locked->pitch;
        const unsigned char* in = rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
        for (int x = 0; x < width; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
        }
    }
    // Unlocking hands the pixels to the bitmap; the caller gets the only pointer and must destroy
    // it.
    al_unlock_bitmap(bitmap);
    return bitmap;
}

PngHeader readPngHeader(const std::string& bytes) {
    PngHeader header;
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes reach the end of IHDR's size fields: an 8-byte signature, a 4-byte length, the type
    // at 12, the width at 16 and the height at 20.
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
    // The side tests come first, so the 64-bit product is reached only with both sides within
    // maxPictureSide.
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
    // Built once, on the first call, as a function-local static; each entry is that byte's CRC-32
    // after eight shift-and-xor steps.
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
    // Covers bytes from .. from + count - 1; the caller keeps that range inside the string.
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
    // A chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, 12 + length in all,
    // and the walk starts after the 8-byte signature. Example: IHDR, with 13 bytes of data, at 8
    // puts the next chunk at 8 + 12 + 13 = 33.
    while (at + 12 <= bytes.size()) {
        const uint32_t length = be32(at);
        // Written as a subtraction, which the loop test keeps from wrapping, so a huge length
        // cannot overflow at + 12 + length.
        if (length > bytes.size() - at - 12) return "is cut short";
        const std::string type = bytes.substr(at + 4, 4);
        // The CRC covers the type and the data but not the length.
        if (crc32Of(bytes, at + 4, 4 + length) != be32(at + 8 + length))
            return "is damaged (its " + type + " chunk fails its check)";
        // Any bytes after IEND are not examined.
        if (type == "IEND") return std::string();
        at += 12 + length;
    }
    // Reached when fewer than 12 bytes remain before an end chunk, including a file that stops
    // right after its signature.
    return "is cut short";
}

std::string sheetSizeProblem(const std::string& path, int needWidth, int needHeight, bool exact) {
    // The whole file is walked before it is decoded: the image add-on's
    // decoder leaks what it holds when a file ends early or is damaged.
    const FileRead read = readRegularFile(path, maxPictureBytes);
    if (read.status != FileReadStatus::ok) return fileReadProblem(path, read, "sheet");
    const PngHeader header = readPngHeader(read.content);
    if (!header.problem.empty()) return path + ": the sheet " + header.problem;
    // The too-small test comes before the exact one, so a small sheet gets the "draws up to"
    // message even when `exact` is set.
    if (header.width < needWidth || header.height < needHeight)
        return path + ": the sheet is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
               " pixels; the game draws from it up to " + std::to_string(needWidth) + " x " +
               std::to_string(needHeight);
    if (exact && (header.width != needWidth || header.height != needHeight))
        return path + ": the sheet is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
               " pixels; its tiles are laid out on a sheet of exactly " + std::to_string(needWidth) + " x " +
               std::to_string(needHeight);
    // Checked after the size tests, because the header's 24 bytes are read even from a cut file,
    // so a wrong size is named first; maxPictureBytes >> 20 gives 32 MiB.
    if (read.cut) return path + ": the sheet is larger than " + std::to_string(maxPictureBytes >> 20) + " MiB";
    const std::string chunks = pngChunksProblem(read.content);
    if (!chunks.empty()) return path + ": the sheet " + chunks;
    return std::string();
}
