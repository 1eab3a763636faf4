/*
 * Starts and stops an inner action with itself, but feeds it mirrored progress: t = 0.25 updates
 * it at 0.75.
 */
#include "platform/actions/ReverseTime.h"

namespace mz {

RefPtr<ReverseTime> ReverseTime::create(RefPtr<FiniteTimeAction> action) {
    if (!action) return {};
    RefPtr<ReverseTime> a(new ReverseTime());
    // The duration is read before the move below empties the pointer.
    a->initWithDuration(action->getDuration());
    a->inner_ = std::move(action);
    return a;
}

void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ReverseTime::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ReverseTime::update(float t) {
    inner_->update(1 - t);
}

}  // namespace mz
