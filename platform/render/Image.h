#pragma once
// Decoded RGBA8 pixels. PNG files are decoded with libpng and premultiplied on load, which is
// how every texture of the platform is kept (blend ONE, ONE_MINUS_SRC_ALPHA).

#include <cstdint>
#include <string>
#include <vector>

namespace mz {

class Image {
public:
    // Decodes a PNG file or buffer; false with a log line on a missing or corrupt file. Files
    // are read as readPngFile reads them.
    bool initWithPngFile(const std::string& fullPath, bool premultiply = true);
    // Reads a PNG file the way every data file is read (FileUtils: a regular file of bounded
    // size, never waiting on a FIFO) and checks its structure and header size (checkPng), so
    // the caller can refuse it before any pixel is decoded; false with a log line.
    static bool readPngFile(const std::string& fullPath, std::vector<std::uint8_t>& bytes, int& width,
                            int& height);
    bool initWithPngData(const std::uint8_t* data, std::size_t size, bool premultiply = true,
                         const std::string& nameForLog = "<memory>");
    void initWithPixels(int width, int height, std::vector<std::uint8_t> rgba, bool premultiplied);
    // The same decoding without a log line: false with the reason in `error` ("is corrupt ...").
    // Safe on any thread. The pixels go into `storage` when it is large enough (a helper thread
    // decodes into memory the caller's thread allocated, so it returns to the caller's heap).
    bool decodePng(const std::uint8_t* data, std::size_t size, bool premultiply, std::string& error,
                   std::vector<std::uint8_t> storage = {});
    // Checks a PNG's structure without decoding it (signature, every chunk inside the data with
    // its checksum, the header first, the end chunk) and reads its size, which must be one we
    // decode (each side up to 16384, at most 4096 x 4096 pixels); false with the reason.
    static bool checkPng(const std::uint8_t* data, std::size_t size, int& width, int& height,
                         std::string& error);

    // Writes RGBA rows (top row first) as PNG; false with a log line on failure.
    static bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    bool premultiplied() const { return premultiplied_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

private:
    int width_ = 0, height_ = 0;
    bool premultiplied_ = false;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace mz
