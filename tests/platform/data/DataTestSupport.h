/*
 * Both classes work by scope: the constructor sets something up and the destructor undoes it, so a
 * test that returns early cleans up too. TempDir changes the disk, while LogCapture redirects the
 * process-wide log output.
 */
#pragma once
// Test helpers of the data module: a temporary folder removed afterwards, and a capture of
// log lines.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Log.h"

namespace mz::test {

class TempDir {
public:
    TempDir() {
        // The process id separates test programs running at the same time, and the counter
        // separates folders within one process.
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("mz-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A crashed earlier run with the same process id may have left files here.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With the error code a failed removal is ignored instead of throwing from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string path() const { return path_.string(); }
    std::string file(const std::string& rel) const { return (path_ / rel).string(); }
    // Writes a file below the folder, creating the folders on the way.
    std::string write(const std::string& rel, const std::string& contents) const {
        std::filesystem::path p = path_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << contents;
        return p.string();
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(path_))
            out.push_back(e.path().filename().string());
        return out;
    }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened gives an empty string.
inline std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LogCapture {
public:
    LogCapture() {
        setLogToStderr(false);
        // The sink holds this object's address, so the destructor has to remove it.
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        setLogSink({});
        setLogToStderr(true);
    }
    // Both texts must occur in the same line, in either order.
    bool contains(const std::string& a, const std::string& b = "") const {
        for (auto& l : lines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace mz::test
