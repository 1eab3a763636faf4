/*
 * Builds small sound files byte by byte in memory, writes them below a temporary folder that is
 * deleted with its owner, and collects log lines through the log sink. Both sound writers end in
 * writeBytes, which creates the folders on the way.
 */
#include "tests/platform/audio/AudioTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/base/Log.h"

namespace mz::test {

namespace {

// Low byte first whatever the host's byte order, as WAV needs: 44100 (0xAC44) becomes 44 AC.
void put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& s, std::uint32_t v) {
    put16(s, static_cast<std::uint16_t>(v & 0xffff));
    put16(s, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

TempAssetRoot::TempAssetRoot() {
    std::string templ = (std::filesystem::temp_directory_path() / "mz-audio-XXXXXX").string();
    char* made = mkdtemp(templ.data());
    root_ = made ? made : templ;
}

TempAssetRoot::~TempAssetRoot() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempAssetRoot::writeBytes(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path p = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

void TempAssetRoot::writeMp3(const std::string& relative, int milliseconds) const {
    // 128 kbit/s, 44.1 kHz, no padding: 417 bytes a frame; all-zero side information and data
    // decode to silence. At least four frames: the decoder wants to see a next frame header.
    const int frames = std::max(4, (milliseconds * 44100 + 1151 * 1000) / (1152 * 1000));
    // The literal ends at its zero byte, so the string holds three bytes; the resize supplies the
    // fourth along with the rest of the frame.
    std::string frame = "\xFF\xFB\x90\x00";
    frame.resize(417, '\0');
    std::string mp3;
    for (int i = 0; i < frames; ++i) mp3 += frame;
    writeBytes(relative, mp3);
}

void TempAssetRoot::writeWav(const std::string& relative, int milliseconds) const {
    const std::uint32_t rate = 44100;
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::string data;
    for (std::uint32_t i = 0; i < samples; ++i) {
        double v = std::sin(2.0 * M_PI * 440.0 * i / rate) * 8000.0;
        put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    std::string wav = "RIFF";
    // 36 is the header after this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // chunk's head. 20 ms give 882 samples, so 1764 + 36 = 1800.
    put32(wav, 36 + static_cast<std::uint32_t>(data.size()));
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, 1);  // mono
    put32(wav, rate);
    put32(wav, rate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, static_cast<std::uint32_t>(data.size()));
    wav += data;
    writeBytes(relative, wav);
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor has to take it out again.
    setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    // Sets no sink rather than the earlier one, so two captures must not overlap.
    setLogSink(nullptr);
}

bool LogCapture::contains(const std::string& needle) const {
    for (const auto& l : lines_) {
        if (l.find(needle) != std::string::npos) return true;
    }
    return false;
}

}  // namespace mz::test
