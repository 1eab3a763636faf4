#pragma once
// Frame animations by name, so a scene can build an animation once and look it up later.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/base/RefPtr.h"
#include "platform/render/Animation.h"

namespace mz {

class AnimationCache {
public:
    static AnimationCache& shared();

    // Replaces an animation already stored under the name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null (with a log line) when no animation has that name.
    Animation* animationByName(const std::string& name) const;
    bool hasAnimation(const std::string& name) const { return animations_.count(name) != 0; }
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations() { animations_.clear(); }
    // Drops the animations nobody else holds that were last requested before `generation`
    // (see ResourceGeneration).
    void releaseStale(std::uint32_t generation);
    std::size_t animationCount() const { return animations_.size(); }

private:
    struct Entry {
        RefPtr<Animation> animation;
        std::uint32_t generation = 0;  // when it was last requested
    };
    std::unordered_map<std::string, Entry> animations_;
};

}  // namespace mz
