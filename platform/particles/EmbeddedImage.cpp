/*
 * Turns base64 text into an image in up to three steps: decode to bytes, inflate unless those
 * bytes already start with the PNG signature, then hand the PNG to Image. Each step reports
 * failure by returning false, and decode() stops at the first one that does.
 */
#include "platform/particles/EmbeddedImage.h"

#include <zlib.h>

#include <cstring>

#include "platform/base/Log.h"

namespace mz {

bool EmbeddedImage::decodeBase64(const std::string& text, std::vector<std::uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+' || c == '-')
            v = 62;
        else if (c == '/' || c == '_')
            v = 63;
        else
            return false;
        if (padding) return false;  // data after the padding
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        // Each character adds 6 bits, and a byte leaves once 8 are waiting. "TW" gives 19 and 22,
        // so acc is 1238 with 12 bits; 1238 >> 4 is 77 ('M') and 4 bits stay for the next
        // character. Bits that later shift out of the top of acc have already been written.
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // Fewer than 8 leftover bits are dropped, and missing padding is accepted.
    return true;
}

bool EmbeddedImage::inflate(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out,
                            std::size_t maxBytes) {
    out.clear();
    if (in.empty()) return false;
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;  // +32: gzip or zlib header
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    std::uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        // The :: reaches zlib's function, which this method's own name hides.
        rc = ::inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        std::size_t got = sizeof chunk - zs.avail_out;
        // Tested before appending, so out never grows past maxBytes, however far a small input
        // would expand.
        if (out.size() + got > maxBytes) {
            rc = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + got);
        if (rc == Z_OK && got == 0 && zs.avail_in == 0) {
            rc = Z_DATA_ERROR;  // truncated stream
            break;
        }
    }
    inflateEnd(&zs);
    // Success needs the end-of-stream mark, so a cut-off stream fails. On failure out may still
    // hold the part inflated so far.
    return rc == Z_STREAM_END;
}

bool EmbeddedImage::decode(const std::string& base64, Image& out, const std::string& name) {
    std::vector<std::uint8_t> packed;
    if (!decodeBase64(base64, packed) || packed.empty()) {
        log("Particle file %s: textureImageData is not base64", name.c_str());
        return false;
    }
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> png;
    if (packed.size() >= 8 && std::memcmp(packed.data(), kPng, 8) == 0) {
        png = std::move(packed);
    } else if (!inflate(packed, png)) {
        log("Particle file %s: textureImageData does not inflate (corrupt, or larger than %zu bytes)",
            name.c_str(), kMaxInflatedBytes);
        return false;
    }
    return out.initWithPngData(png.data(), png.size(), true, name + " textureImageData");
}

}  // namespace mz
