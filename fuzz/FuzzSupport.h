#pragma once
// Shared by the fuzz targets: quiet logging (the targets feed damaged data on purpose, and every
// rejection logs a line) and a private scratch folder for targets whose code under test reads
// files.

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/Log.h"
#include "platform/data/Value.h"

namespace mz::fuzz {

inline void quietLogs() {
    static bool done = false;
    if (done) return;
    done = true;
    setLogToStderr(false);
    setLogSink([](const std::string&) {});
}

// One folder per process, removed at a normal exit; below $MAZEGAME_FUZZ_SCRATCH when set (scripts/fuzz
// removes that after the run, since libFuzzer ends without the exit handlers), else in memory where
// the system offers it.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const char* env = std::getenv("MAZEGAME_FUZZ_SCRATCH");
        std::filesystem::path base = env && *env ? std::filesystem::path(env)
                                     : std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::filesystem::path d = base / ("mazegame-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d, ec);
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(scratch(), e);
        });
        return d;
    }();
    return dir;
}

inline std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::filesystem::path p = scratch() / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return p.string();
}

inline std::string asText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Value equality that takes a NaN for equal to itself (a real read as "nan" is written as one).
inline bool sameValue(const Value& a, const Value& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Value::Type::Real:
            return (std::isnan(a.asDouble()) && std::isnan(b.asDouble())) || a.asDouble() == b.asDouble();
        case Value::Type::Array: {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!sameValue(a.at(i), b.at(i))) return false;
            return true;
        }
        case Value::Type::Dictionary: {
            const auto &da = a.asDictionary(), &db = b.asDictionary();
            if (da.size() != db.size()) return false;
            for (std::size_t i = 0; i < da.size(); ++i)
                if (da[i].first != db[i].first || !sameValue(da[i].second, db[i].second)) return false;
            return true;
        }
        default:
            return a == b;
    }
}

}  // namespace mz::fuzz
