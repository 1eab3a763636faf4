#include "platform/actions/ActionEase.h"

#include <utility>

namespace mz {

bool ActionEase::initWithAction(RefPtr<ActionInterval> action, float parameter) {
    if (!action) return false;
    initWithDuration(action->getDuration());
    inner_ = std::move(action);
    parameter_ = parameter;
    return true;
}

RefPtr<ActionInterval> ActionEase::reversedInner() const {
    return refCast<ActionInterval>(inner_->reverse());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends are passed on exactly, so an eased action ends where the plain one would.
    inner_->update(t >= 1 ? 1.f : t <= 0 ? 0.f : ease(t));
}

}  // namespace mz
