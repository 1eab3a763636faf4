// PNG decoding (every picture of the app), with and without premultiplication.

#include "fuzz/FuzzSupport.h"
#include "platform/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mz::fuzz::quietLogs();
    mz::Image a, b;
    a.initWithPngData(data, size, true, "fuzz");
    b.initWithPngData(data, size, false, "fuzz");
    if (a.width() != b.width() || a.height() != b.height()) std::abort();
    if (a.pixels().size() != static_cast<std::size_t>(a.width()) * a.height() * 4) std::abort();
    return 0;
}
