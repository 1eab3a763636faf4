#pragma once
// A frame animation's data: sprite frames shown in order, each for delayPerUnit seconds, the
// whole list played `loops` times; optionally the sprite's own picture comes back at the end.
// A missing frame (null, or a name the frame cache lacks) keeps its time slot and shows nothing
// new, so the animation lasts as long as intended and whatever waits for it keeps its timing.

#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"
#include "platform/render/SpriteFrame.h"

namespace mz {

class Animation : public Ref {
public:
    static RefPtr<Animation> create();
    static RefPtr<Animation> create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                    unsigned loops = 1);
    // Frames by name from the sprite-frame cache; a missing name leaves an empty slot (the cache
    // logs it).
    static RefPtr<Animation> createWithSpriteFrameNames(const std::vector<std::string>& names,
                                                        float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // False (an empty slot added) when the cache has no frame of that name.
    bool addSpriteFrameWithName(const std::string& name);
    // In order; empty slots are null.
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float d) { delayPerUnit_ = d < 0 ? 0 : d; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned n) { loops_ = n; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool r) { restoreOriginalFrame_ = r; }

    // One pass through the frames, in seconds.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace mz
