// The picture embedded in a particle description: base64 text of a gzip- or zlib-packed PNG.

#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/particles/EmbeddedImage.h"
#include "platform/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mz::fuzz::quietLogs();
    std::string text = mz::fuzz::asText(data, size);
    mz::Image image;
    mz::EmbeddedImage::decode(text, image, "fuzz");
    // The inflater alone, on the raw bytes.
    std::vector<std::uint8_t> raw(data, data + size), inflated;
    mz::EmbeddedImage::inflate(raw, inflated);
    return 0;
}
