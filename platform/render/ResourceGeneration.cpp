#include "platform/render/ResourceGeneration.h"

#include "platform/render/AnimationCache.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/TextureCache.h"

namespace mz {

std::uint32_t ResourceGeneration::current_ = 1;

void ResourceGeneration::releaseStaleAndAdvance() {
    // Animations hold frames and frames hold textures: release in that order.
    AnimationCache::shared().releaseStale(current_);
    SpriteFrameCache::shared().releaseStale(current_);
    TextureCache::shared().releaseStale(current_);
    ++current_;
}

}  // namespace mz
