#include "platform/actions/MoveTo.h"

#include "platform/scene/Node.h"

namespace mz {

RefPtr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
    RefPtr<MoveTo> a(new MoveTo());
    a->initWithDuration(duration);
    a->end_ = position;
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    // Land on the given point exactly, not on start + (end - start).
    if (target_) target_->setPosition(t >= 1 ? end_ : start_ + delta_ * t);
}

}  // namespace mz
