#include "platform/render/ResourceGeneration.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/render/AnimationCache.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/TextureCache.h"

namespace mz {

std::uint32_t ResourceGeneration::current_ = 1;

#if defined(__GLIBC__)
namespace {

// One malloc arena for every thread. Pictures decode on helper threads and are freed on the main
// thread; with an arena per thread each helper's arena kept the scattered pages of what it had
// decoded, malloc_trim could hand back little of them, and the resident size wandered by up to
// 18 MB from one scene switch to the next. The decoders allocate a few large buffers each, so
// sharing one arena costs them nothing measurable. Set while the program loads, before any
// helper thread exists.
[[maybe_unused]] const bool kOneMallocArena = mallopt(M_ARENA_MAX, 1) == 1;

}  // namespace
#endif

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
