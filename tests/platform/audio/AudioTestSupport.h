#pragma once
// Helpers shared by the sound player tests: a temporary asset root with sound files in it and
// a capture of the log lines written while a test runs.

#include <filesystem>
#include <string>
#include <vector>

namespace mz::test {

class TempAssetRoot {
public:
    TempAssetRoot();
    ~TempAssetRoot();
    const std::string& path() const { return root_; }
    // Writes a short silent mp3 (MPEG-1 layer III frames of 26 ms at 44.1 kHz) under the root.
    void writeMp3(const std::string& relative, int milliseconds = 20) const;
    // Writes a short 16-bit mono PCM WAV at the given path under the root.
    void writeWav(const std::string& relative, int milliseconds = 20) const;
    void writeBytes(const std::string& relative, const std::string& bytes) const;

private:
    std::string root_;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& needle) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace mz::test
