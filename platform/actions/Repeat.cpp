/*
 * Turns overall progress into a count of rounds, finishing and restarting the inner action at each
 * boundary.
 */
#include "platform/actions/Repeat.h"

namespace mz {

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    if (!action) return {};
    RefPtr<Repeat> r(new Repeat());
    r->inner_ = std::move(action);
    r->times_ = times;
    r->initWithDuration(r->inner_->getDuration() * static_cast<float>(times));
    return r;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round, update has already stopped the inner action.
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = target_;
    double rounds = t >= 1 ? static_cast<double>(times_) : static_cast<double>(t) * times_;
    // Rounds without length have no time to share out, so one update runs them all.
    if (inner_->getDuration() <= 0) rounds = t >= 1 || duration_ <= 0 ? times_ : rounds;
    // With 3 times, t = 0.5 gives rounds = 1.5: the first round is finished, then the second is
    // set to 0.5.
    while (completed_ < times_ && rounds + kActionTimeEpsilon >= completed_ + 1.0) {
        inner_->update(1);
        inner_->stop();
        // The inner action may have stopped this one, so no new round may start.
        if (target_ == nullptr) return;
        ++completed_;
        if (completed_ < times_) inner_->startWithTarget(target);
    }
    if (completed_ < times_) inner_->update(clamp01(rounds - completed_));
}

RefPtr<FiniteTimeAction> Repeat::reverse() const {
    auto r = inner_->reverse();
    if (!r) return {};
    return create(r, times_);
}

}  // namespace mz
