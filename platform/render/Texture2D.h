#pragma once
// A picture the renderer can draw from. The decoded pixels stay on the CPU side so that a lost
// GL context can re-upload every texture without touching the files again; the GL back end
// uploads lazily and keeps its name in `gpu`.

#include <cstdint>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"
#include "platform/render/Image.h"

namespace mz {

class Texture2D : public Ref {
public:
    static RefPtr<Texture2D> createWithImage(Image image, float contentScale,
                                             const std::string& sourcePath = "");

    int pixelsWide() const { return image_.width(); }
    int pixelsHigh() const { return image_.height(); }
    // Size in canvas points (pixels divided by the content scale the texture was loaded for).
    Size getContentSize() const;
    float contentScale() const { return contentScale_; }
    bool hasPremultipliedAlpha() const { return image_.premultiplied(); }
    const std::string& sourcePath() const { return sourcePath_; }
    const Image& image() const { return image_; }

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

    // Replaces the pixels (render targets and glyph atlases update their textures this way).
    void updatePixels(Image image);
    // Bumped whenever pixels or sampling change; back ends re-upload when it differs.
    std::uint32_t revision() const { return revision_; }

    // Back-end bookkeeping (GL texture name and the revision/context it was uploaded for).
    struct GpuHandle {
        std::uint32_t name = 0;
        std::uint32_t revision = 0;
        std::uint32_t context = 0;
    };
    GpuHandle& gpu() const { return gpu_; }

    // Render-target textures: the real pixels are drawn on the GPU, so the back end never
    // uploads the CPU copy over them (only to create the storage, or after a context loss).
    void setGpuContents(bool g) { gpuContents_ = g; }
    bool hasGpuContents() const { return gpuContents_; }

protected:
    ~Texture2D() override;

private:
    Texture2D() = default;
    Image image_;
    float contentScale_ = 1;
    bool antialiased_ = true;
    std::uint32_t revision_ = 1;
    std::string sourcePath_;
    bool gpuContents_ = false;
    mutable GpuHandle gpu_;
};

}  // namespace mz
