#pragma once
// A picture the renderer can draw from. The GL back end uploads lazily and keeps its name in
// `gpu`. Pictures loaded from a file give up their decoded pixels once uploaded and decode the
// file again if a lost context needs them; pictures made in memory (render targets, glyph
// atlases) keep their CPU copy, as nothing else could restore them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"
#include "platform/render/Image.h"
#include "platform/render/PngDecoder.h"

namespace mz {

class Texture2D : public Ref {
public:
    static RefPtr<Texture2D> createWithImage(Image image, float contentScale,
                                             const std::string& sourcePath = "");
    // A picture from the bytes of a PNG file whose structure and size were checked
    // (Image::checkPng): it decodes on a helper thread (PngDecoder), so a scene being built does
    // not wait for its pictures; whatever needs the pixels first waits for the rest of it. A fault
    // the decoder finds leaves the texture blank with a log line.
    static RefPtr<Texture2D> createDecodingPng(std::vector<std::uint8_t> png, int width, int height,
                                               float contentScale, const std::string& sourcePath);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // Size in canvas points (pixels divided by the content scale the texture was loaded for).
    Size getContentSize() const;
    float contentScale() const { return contentScale_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    const std::string& sourcePath() const { return sourcePath_; }
    // The CPU copy; empty once a file-backed texture has been uploaded.
    const Image& image() const;

    // The texture's file (sourcePath) can restore its pixels, so the back end may drop them.
    void setReloadableFromFile(bool r);
    bool reloadableFromFile() const { return reloadable_; }
    // Pixels to upload: the CPU copy, decoded again from the file if it was dropped. Empty (with
    // a log line) when the file can no longer be read; the back end then uploads blank.
    const std::vector<std::uint8_t>& pixelsForUpload() const;
    // False while the pixels are still being decoded (pixelsForUpload would wait for them).
    bool pixelsReady() const { return !decoding_ || PngDecoder::isFinished(decoding_); }
    // After an upload: file-backed textures free their CPU copy; others keep it.
    void releaseCpuPixels() const;

    // Linear filtering by default; aliased textures sample the nearest texel.
    void setAliasTexParameters() {
        antialiased_ = false;
        ++revision_;
    }
    void setAntiAliasTexParameters() {
        antialiased_ = true;
        ++revision_;
    }
    bool antialiased() const { return antialiased_; }

    // Whether every pixel of a rectangle (texture pixels, top row first) and of the ring one pixel
    // around it is fully opaque, so it can be drawn without blending even where linear filtering
    // reaches past its edge. False while that is not known: pixels still decoding, or drawn on
    // the GPU (render targets).
    bool isOpaque(const Rect& pixels) const;
    // Whether isOpaque has its final answer (the pixels were decoded and looked at); takes the
    // pixels of a finished decoding, never waits for one still running.
    bool opacityMeasured() const;

    // Replaces the pixels (render targets and glyph atlases update their textures this way).
    void updatePixels(Image image);
    // Bumped whenever pixels or sampling change; back ends re-upload when it differs.
    std::uint32_t revision() const { return revision_; }
    // Bumped only when the pixels change (a sampling change needs no new pixels).
    std::uint32_t pixelRevision() const { return pixelRevision_; }

    // Back-end bookkeeping (GL texture name and the revisions/context it was uploaded for).
    struct GpuHandle {
        std::uint32_t name = 0;
        std::uint32_t revision = 0;
        std::uint32_t context = 0;
        std::uint32_t pixelRevision = 0;
    };
    GpuHandle& gpu() const { return gpu_; }

    // Render-target textures: the real pixels are drawn on the GPU, so the back end never
    // uploads the CPU copy over them (only to create the storage, or after a context loss).
    void setGpuContents(bool g) { gpuContents_ = g; }
    bool hasGpuContents() const { return gpuContents_; }

    // Bytes of every live texture's pixels at 4 bytes each (wherever they are kept), and of the
    // CPU copies among them.
    static std::size_t liveTextureBytes() { return liveBytes_; }
    static std::size_t cpuPixelBytes() { return cpuBytes_; }
    // The same for the live textures loaded from files.
    static std::size_t liveFileTextureBytes() { return fileBytes_; }
    std::size_t byteSize() const { return static_cast<std::size_t>(width_) * height_ * 4; }

protected:
    ~Texture2D() override;

private:
    Texture2D() = default;
    void setImage(Image image) const;
    // Waits for a decoding still running and takes its pixels.
    void finishDecoding() const;
    void measureOpacity() const;
    mutable std::shared_ptr<PngDecoder::Job> decoding_;

    mutable Image image_;
    int width_ = 0, height_ = 0;
    bool premultiplied_ = false;
    float contentScale_ = 1;
    bool antialiased_ = true;
    bool reloadable_ = false;
    std::uint32_t revision_ = 1;
    std::uint32_t pixelRevision_ = 1;
    std::string sourcePath_;
    bool gpuContents_ = false;
    mutable GpuHandle gpu_;
    // Opaque pixels, one bit each, rows padded to whole words; kept when the pixels are dropped.
    enum class Opacity : std::uint8_t { Unknown, None, Mixed, All };
    mutable Opacity opacity_ = Opacity::Unknown;
    mutable std::vector<std::uint64_t> opaqueBits_;

    static std::size_t liveBytes_;
    static std::size_t cpuBytes_;
    static std::size_t fileBytes_;
};

}  // namespace mz
