/*
 * Keeps named animations alive by holding a reference to each, stamped with the resource
 * generation current when it was stored. releaseStale() uses that stamp and the reference count to
 * decide what to drop.
 */
#include "platform/render/AnimationCache.h"

#include "platform/base/Log.h"
#include "platform/render/ResourceGeneration.h"

namespace mz {

AnimationCache& AnimationCache::shared() {
    // Never destroyed: animations hold frames and textures that other caches may outlive.
    static AnimationCache* instance = new AnimationCache();
    return *instance;
}

// Passing null removes the name, so a stored entry never holds a null animation and releaseStale()
// can dereference it.
void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        animations_.erase(name);
        return;
    }
    animations_[name] = {RefPtr<Animation>(animation), ResourceGeneration::current()};
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        log("AnimationCache: no animation named \"%s\"", name.c_str());
        return nullptr;
    }
    return it->second.animation.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    animations_.erase(name);
}

}  // namespace mz

namespace mz {

void AnimationCache::releaseStale(std::uint32_t generation) {
    for (auto it = animations_.begin(); it != animations_.end();) {
        // A count of 1 is the cache's own reference. With generation 5, an unshared entry stamped
        // 4 goes and one stamped 5 stays.
        if (it->second.generation < generation && it->second.animation->referenceCount() == 1)
            it = animations_.erase(it);
        else
            ++it;
    }
}

}  // namespace mz
