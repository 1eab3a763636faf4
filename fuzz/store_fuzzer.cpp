// The user-defaults store loading a damaged file: it must neither crash nor lose what it then
// flushes, must leave a file that parses, and must keep no temporary file behind.

#include <cstdlib>
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "platform/data/PropertyList.h"
#include "platform/data/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mz::fuzz::quietLogs();
    namespace fs = std::filesystem;
    const fs::path folder = mz::fuzz::scratch() / "store";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const std::string path = mz::fuzz::writeScratch("store/UserDefault.xml", data, size);
    mz::fuzz::writeScratch("store/UserDefault.xml.tmp-Ab12Cd", data, size);  // a killed save's leftover

    mz::Value kept;
    {
        mz::UserDefault store(path);
        store.load();
        // Every typed getter on every key that survived, whatever its type.
        mz::Value file = mz::PropertyList::readFile(path);
        for (const auto& [key, v] : file.asDictionary()) {
            (void)store.getIntegerForKey(key, 1);
            (void)store.getBoolForKey(key, true);
            (void)store.getFloatForKey(key, 1);
            (void)store.getDoubleForKey(key, 1);
            (void)store.getStringForKey(key, "x");
        }
        store.setIntegerForKey("fuzz_flushed", 7);
        store.setStringForKey("fuzz_text", mz::fuzz::asText(data, size > 64 ? 64 : size));
        if (!store.flush()) std::abort();
        kept = mz::PropertyList::readFile(path);
    }
    if (!kept.isDictionary()) std::abort();
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) std::abort();
    mz::UserDefault again(path);
    if (again.getIntegerForKey("fuzz_flushed", 0) != 7) std::abort();
    if (again.getStringForKey("fuzz_text") != mz::fuzz::asText(data, size > 64 ? 64 : size)) std::abort();
    for (const auto& [key, v] : kept.asDictionary())
        if (!again.hasKey(key)) std::abort();
    return 0;
}
