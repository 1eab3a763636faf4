/*
 * Turns PNG bytes into tightly packed 8-bit RGBA rows and writes such rows back out through
 * libpng. File loading runs in two stages: checkPng walks the chunks and takes the size from the
 * header, then decodePng inflates the pixels. Loading from a buffer skips the first stage, so
 * decodePng tests signature and size again itself. libpng reports failures through onPngError,
 * which stores the message and jumps back to the setjmp point of the function in progress.
 */
#include "platform/render/Image.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/base/Log.h"
#include "platform/data/FileUtils.h"

namespace mz {

namespace {

// Guards against bad headers: a side larger than any texture we can upload, or more pixels than
// the game's largest sheet four times over (16384 x 16384 would decode into 1 GB).
constexpr std::uint32_t kMaxDimension = 16384;
// At four bytes a pixel this caps a decoded image at 64 MiB. A long strip may still use the full
// side: 16384 x 1024 is exactly the limit and passes, 16384 x 1025 does not.
constexpr std::uint64_t kMaxPixels = 4096ull * 4096ull;

bool isSupportedSize(std::uint32_t w, std::uint32_t h) {
    return w > 0 && h > 0 && w <= kMaxDimension && h <= kMaxDimension &&
           static_cast<std::uint64_t>(w) * h <= kMaxPixels;
}

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

void readFromBuffer(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // libpng expects exactly n bytes and knows no short read, so running out must end in
    // png_error, which does not return; the copy below is then not reached.
    if (r->pos + n > r->size) png_error(png, "truncated data");
    std::memcpy(out, r->data + r->pos, n);
    r->pos += n;
}

void onPngError(png_structp png, png_const_charp msg) {
    // The error pointer is the caller's local string. It has to be filled before the jump, because
    // libpng requires this handler not to return.
    auto* why = static_cast<std::string*>(png_get_error_ptr(png));
    if (why) *why = msg;
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Colour times alpha, rounded as (c * a + 127) / 255. Sheets are mostly fully transparent or
// fully opaque, and those pixels need no arithmetic.
void premultiplyAlpha(std::uint8_t* px, std::size_t size) {
    for (std::size_t i = 0; i < size; i += 4) {
        unsigned a = px[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            px[i] = px[i + 1] = px[i + 2] = 0;
            continue;
        }
        // With c = 200 and a = 128 this gives (25600 + 127) / 255 = 100. The result never exceeds
        // a, as premultiplied colour requires.
        for (int c = 0; c < 3; ++c) px[i + c] = static_cast<std::uint8_t>((px[i + c] * a + 127) / 255);
    }
}

}  // namespace

bool Image::readPngFile(const std::string& fullPath, std::vector<std::uint8_t>& bytes, int& width,
                        int& height) {
    bytes = FileUtils::shared().getDataFromFile(fullPath);
    if (bytes.empty()) {
        log("Image: cannot read \"%s\"", fullPath.c_str());
        return false;
    }
    std::string why;
    if (!checkPng(bytes.data(), bytes.size(), width, height, why)) {
        log("Image: \"%s\" %s", fullPath.c_str(), why.c_str());
        // Leaves bytes empty on failure, though width and height may already hold the header's
        // size when a later chunk was bad.
        bytes.clear();
        return false;
    }
    return true;
}

bool Image::initWithPngFile(const std::string& fullPath, bool premultiply) {
    std::vector<std::uint8_t> bytes;
    int width = 0, height = 0;
    if (!readPngFile(fullPath, bytes, width, height)) return false;
    return initWithPngData(bytes.data(), bytes.size(), premultiply, fullPath);
}

bool Image::initWithPngData(const std::uint8_t* data, std::size_t size, bool premultiply,
                            const std::string& nameForLog) {
    std::string why;
    if (decodePng(data, size, premultiply, why)) return true;
    log("Image: \"%s\" %s", nameForLog.c_str(), why.c_str());
    return false;
}

bool Image::decodePng(const std::uint8_t* data, std::size_t size, bool premultiply, std::string& error,
                      std::vector<std::uint8_t> storage) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        error = "is not a PNG file";
        return false;
    }
    std::string why;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, onPngError, onPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    Reader reader{data, size, 0};
    // Declared before setjmp so that a longjmp leaves them in a defined state.
    std::vector<std::uint8_t> pixels = std::move(storage);
    std::vector<png_bytep> rows;
    // setjmp returns 0 on the first pass and nonzero when onPngError jumps here, so this block
    // handles failures of the libpng calls below and must free both structs.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "is corrupt (" + why + ")";
        return false;
    }
    png_set_read_fn(png, &reader, readFromBuffer);
#ifdef PNG_IGNORE_ADLER32
    // Every chunk's CRC (checked by libpng, and by checkPng before) already covers the
    // compressed stream; its second checksum only costs time.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    if (!isSupportedSize(w, h)) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "has unsupported size " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    // The conversions bring each PNG colour type to 8-bit RGBA, the four bytes a pixel that the
    // buffer size and row pointers below assume. They must be requested before
    // png_read_update_info, which puts them into effect. A palette file with a tRNS chunk, for
    // instance, expands to RGB and takes its alpha from that chunk, so it gets no filler.
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    pixels.resize(static_cast<std::size_t>(w) * h * 4);
    rows.resize(h);
    // png_read_image needs pointers to all rows at once, because an interlaced file fills them
    // over several passes.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    if (premultiply) premultiplyAlpha(pixels.data(), pixels.size());
    // The members change only here, after the last step that can fail, so a failed decode leaves
    // the previous image intact.
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    premultiplied_ = premultiply;
    pixels_ = std::move(pixels);
    return true;
}

bool Image::checkPng(const std::uint8_t* data, std::size_t size, int& width, int& height,
                     std::string& error) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        error = "is not a PNG file";
        return false;
    }
    // Every chunk must lie inside the data with a matching checksum, from the header to the end
    // chunk; then only a fault inside the compressed stream is left for the decoder to find.
    auto be32 = [data](std::size_t at) {
        return (static_cast<std::uint32_t>(data[at]) << 24) |
               (static_cast<std::uint32_t>(data[at + 1]) << 16) |
               (static_cast<std::uint32_t>(data[at + 2]) << 8) | static_cast<std::uint32_t>(data[at + 3]);
    };
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, 12 + length bytes
    // in all. The first starts after the 8-byte signature; a 13-byte header chunk moves at from 8
    // to 33.
    std::size_t at = 8;
    bool first = true;
    while (true) {
        if (size - at < 12) {
            error = "is corrupt (truncated)";
            return false;
        }
        std::uint32_t length = be32(at);
        // Compared by subtraction, so a huge length cannot wrap a sum. The check above keeps the
        // right side from going below zero, and this one keeps at from passing size.
        if (length > size - at - 12) {
            error = "is corrupt (truncated)";
            return false;
        }
        const std::uint8_t* type = data + at + 4;
        // The checksum covers type and data but not the length field, hence length + 4 bytes from
        // type.
        uLong crc = crc32(0L, type, static_cast<uInt>(length + 4));
        if (crc != be32(at + 8 + length)) {
            error = "is corrupt (bad chunk checksum)";
            return false;
        }
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) {
                error = "is corrupt (no header chunk)";
                return false;
            }
            std::uint32_t w = be32(at + 8), h = be32(at + 12);
            if (!isSupportedSize(w, h)) {
                error = "has unsupported size " + std::to_string(w) + "x" + std::to_string(h);
                return false;
            }
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            first = false;
        }
        // Bytes after the end chunk are not looked at. An end chunk in first place has already
        // failed the header test.
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
}

void Image::initWithPixels(int width, int height, std::vector<std::uint8_t> rgba, bool premultiplied) {
    // The caller must pass width * height * 4 bytes, and premultiplied must match them; neither is
    // checked here.
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    premultiplied_ = premultiplied;
}

bool Image::writePng(const std::string& path, int width, int height, const std::uint8_t* rgba) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        log("Image: cannot write \"%s\"", path.c_str());
        return false;
    }
    std::string why;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The order of the tests matters, since png_jmpbuf needs a live struct. The block serves both
    // a failed creation and a later jump; destroying null structs does nothing.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        log("Image: writing \"%s\" failed (%s)", path.c_str(), why.c_str());
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<std::size_t>(y) * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose flushes buffered bytes, so a full disk may show up only here.
    bool ok = std::fclose(f) == 0;
    if (!ok) log("Image: writing \"%s\" failed", path.c_str());
    return ok;
}

}  // namespace mz
