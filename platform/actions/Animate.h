#pragma once
// Plays a frame animation on a sprite: shows each frame of the animation at its time, all loops
// within the action's duration, and puts the sprite's own picture back when the action ends or
// is stopped if the animation asks for that. On a node that is not a sprite it does nothing.

#include "platform/actions/ActionInterval.h"
#include "platform/render/Animation.h"

namespace mz {

class Animate : public ActionInterval {
public:
    // Empty when the animation is missing.
    static RefPtr<Animate> create(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The frames in the opposite order.
    RefPtr<FiniteTimeAction> reverse() const override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    Animate() = default;
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    long shown_ = -1;  // index (over all loops) of the frame on display
};

}  // namespace mz
