#pragma once
// Pictures carried inside particle descriptions: base64 text of a gzip- (or zlib-) compressed
// PNG. Every step is bounded, so hostile data costs at most a log line.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace mz {

class EmbeddedImage {
public:
    // Inflated data larger than this is refused (a 1024 x 1024 RGBA picture fits easily).
    static constexpr std::size_t kMaxInflatedBytes = 8u << 20;

    // False on characters outside the base64 alphabet; whitespace is skipped.
    static bool decodeBase64(const std::string& text, std::vector<std::uint8_t>& out);
    // gzip or zlib streams (detected from the header); false on corrupt or oversized data.
    static bool inflate(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out,
                        std::size_t maxBytes = kMaxInflatedBytes);
    // The whole chain; data that is already a PNG is taken as it is. `name` labels log lines.
    static bool decode(const std::string& base64, Image& out, const std::string& name);
};

}  // namespace mz
