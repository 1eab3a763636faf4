/*
 * Moves the target along a straight line from the position it has at the start.
 */
#include "platform/actions/MoveBy.h"

#include "platform/scene/Node.h"

namespace mz {

RefPtr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
    RefPtr<MoveBy> a(new MoveBy());
    a->initWithDuration(duration);
    a->delta_ = delta;
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read on each start, so repeated runs add up: two runs of (20, 0) from (10, 0) end at (50,
    // 0).
    start_ = target ? target->getPosition() : Vec2{};
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(t >= 1 ? start_ + delta_ : start_ + delta_ * t);
}

RefPtr<FiniteTimeAction> MoveBy::reverse() const {
    return create(duration_, -delta_);
}

}  // namespace mz
