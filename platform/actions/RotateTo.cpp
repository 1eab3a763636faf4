#include "platform/actions/RotateTo.h"

#include <cmath>

#include "platform/scene/Node.h"

namespace mz {

RefPtr<RotateTo> RotateTo::create(float duration, float angle) {
    RefPtr<RotateTo> a(new RotateTo());
    a->initWithDuration(duration);
    a->end_ = angle;
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getRotation() : 0.f;
    // The difference folded into [-180, 180]: a node at 350 turning to 10 goes forward by 20.
    delta_ = static_cast<float>(std::remainder(static_cast<double>(end_) - start_, 360.0));
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(t >= 1 ? end_ : start_ + delta_ * t);
}

}  // namespace mz
