/*
 * Turns the target from the rotation it has at the start, by the full angle given.
 */
#include "platform/actions/RotateBy.h"

#include "platform/scene/Node.h"

namespace mz {

RefPtr<RotateBy> RotateBy::create(float duration, float deltaAngle) {
    RefPtr<RotateBy> a(new RotateBy());
    a->initWithDuration(duration);
    a->delta_ = deltaAngle;
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getRotation() : 0.f;
}

void RotateBy::update(float t) {
    // The angle is not folded, so a delta of 720 makes two whole turns; RotateTo would take the
    // short way.
    if (target_) target_->setRotation(t >= 1 ? start_ + delta_ : start_ + delta_ * t);
}

RefPtr<FiniteTimeAction> RotateBy::reverse() const {
    return create(duration_, -delta_);
}

}  // namespace mz
