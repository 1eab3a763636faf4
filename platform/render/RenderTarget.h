#pragma once
// An off-screen picture the renderer can draw into (pushRenderTarget ... popRenderTarget) and
// then draw from like any texture. Its size is given in points; the pixels are points times the
// content scale. The contents live only on the GPU: after a context loss the target comes back
// cleared (transparent) but usable. On the null renderer it only counts.

#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"
#include "platform/render/Texture2D.h"

namespace mz {

class RenderTarget : public Ref {
public:
    static constexpr int kMaxPixels = 4096;  // per side; larger requests are refused
    // Null with a log line for an empty or oversized request.
    static RefPtr<RenderTarget> create(float widthPoints, float heightPoints, float contentScale);

    Texture2D* texture() const { return texture_.get(); }
    int pixelsWide() const { return texture_->pixelsWide(); }
    int pixelsHigh() const { return texture_->pixelsHigh(); }
    Size sizeInPoints() const { return texture_->getContentSize(); }
    float contentScale() const { return texture_->contentScale(); }

    // Back-end bookkeeping: the framebuffer object and the context it was made in.
    struct GpuHandle {
        std::uint32_t framebuffer = 0;
        std::uint32_t context = 0;
    };
    GpuHandle& gpu() const { return gpu_; }

protected:
    ~RenderTarget() override;

private:
    RenderTarget() = default;
    RefPtr<Texture2D> texture_;
    mutable GpuHandle gpu_;
};

}  // namespace mz
