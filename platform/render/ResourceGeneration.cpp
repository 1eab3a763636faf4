#include "platform/render/ResourceGeneration.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
#if defined(__GLIBC__)
    // glibc keeps freed memory in its arenas (one per thread that ever allocated: the decoders,
    // the GL driver's) until told; the outgoing scene's is handed back here, so the resident
    // size follows what the running scene uses instead of the largest scene so far.
    malloc_trim(0);
#endif
}

}  // namespace mz
