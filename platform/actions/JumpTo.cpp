/*
 * Reuses JumpBy's hops for a fixed destination by working out the offset when the action starts.
 */
#include "platform/actions/JumpTo.h"

#include <algorithm>

#include "platform/scene/Node.h"

namespace mz {

RefPtr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    RefPtr<JumpTo> a(new JumpTo());
    a->initWithDuration(duration);
    a->end_ = position;
    a->height_ = height;
    a->jumps_ = std::max(0, jumps);
    return a;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Must follow the base call, which reads start_.
    delta_ = end_ - start_;
}

void JumpTo::update(float t) {
    // Sets the destination itself, since start_ + (end_ - start_) can round differently.
    if (t >= 1 && target_)
        target_->setPosition(end_);
    else
        JumpBy::update(t);
}

}  // namespace mz
