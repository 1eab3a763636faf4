// Property lists (sprite sheets, particle descriptions, translations, the store): whatever reads
// must write and read back to the same value, in both the strict and the salvaging reader.

#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/data/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mz::fuzz::quietLogs();
    std::string text = mz::fuzz::asText(data, size);
    int leftOut = 0;
    mz::Value strict = mz::PropertyList::readString(text);
    mz::Value salvaged = mz::PropertyList::readStringSalvaging(text, "<fuzz>", leftOut);
    // Salvaging only ever keeps more: what reads strictly reads the same way salvaged.
    if (!strict.isNull() && (leftOut != 0 || !mz::fuzz::sameValue(strict, salvaged))) std::abort();
    for (const mz::Value* v : {&strict, &salvaged}) {
        if (v->isNull()) continue;
        std::string written;
        if (!mz::PropertyList::writeString(*v, written)) continue;  // e.g. nested too deep to write
        mz::Value back = mz::PropertyList::readString(written);
        if (!mz::fuzz::sameValue(back, *v)) std::abort();
    }
    return 0;
}
