#pragma once
// Frame animations by name, so a scene can build an animation once and look it up later.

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
    std::size_t animationCount() const { return animations_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace mz
