/*
 * Forwards start, stop and step to the wrapped action, scaling dt first: at speed 2, a 0.1 s step
 * advances it by 0.2 s.
 */
#include "platform/actions/Speed.h"

namespace mz {

RefPtr<Speed> Speed::create(RefPtr<Action> action, float speed) {
    // The other methods use inner_ unchecked, so a null action yields no Speed.
    if (!action) return {};
    RefPtr<Speed> s(new Speed());
    s->inner_ = std::move(action);
    s->speed_ = speed;
    return s;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

void Speed::step(float dt) {
    inner_->step(dt * speed_);
}

}  // namespace mz
