/*
 * Builds an off-screen target as a transparent texture whose pixel size is worked out from points
 * and scale, and passes its framebuffer to the release queue on destruction.
 */
#include "platform/render/RenderTarget.h"

#include <cmath>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/GpuReleaseQueue.h"

namespace mz {

RefPtr<RenderTarget> RenderTarget::create(float widthPoints, float heightPoints, float contentScale) {
    if (!(contentScale > 0)) contentScale = 1;
    float pw = std::round(widthPoints * contentScale), ph = std::round(heightPoints * contentScale);
    // Written as a negated range test so that NaN fails too, which keeps the casts to int below
    // defined. 100.3 points at scale 2 round to 201 pixels.
    if (!(pw >= 1 && ph >= 1 && pw <= kMaxPixels && ph <= kMaxPixels)) {
        log("RenderTarget: unsupported size %gx%g points at scale %g", widthPoints, heightPoints,
            contentScale);
        return {};
    }
    int w = static_cast<int>(pw), h = static_cast<int>(ph);
    Image blank;
    blank.initWithPixels(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 0), true);
    RefPtr<RenderTarget> t(new RenderTarget());
    t->texture_ = Texture2D::createWithImage(std::move(blank), contentScale);
    if (!t->texture_) return {};
    t->texture_->setGpuContents(true);
    return t;
}

RenderTarget::~RenderTarget() {
    GpuReleaseQueue::push(GpuReleaseQueue::Kind::Framebuffer, gpu_.framebuffer, gpu_.context);
}

}  // namespace mz
