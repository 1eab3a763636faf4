/*
 * Steps an inner action and restarts it whenever it is done, until stopped from outside.
 */
#include "platform/actions/RepeatForever.h"

namespace mz {

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> action) {
    if (!action) return {};
    RefPtr<RepeatForever> r(new RepeatForever());
    r->inner_ = std::move(action);
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    inner_->step(dt);
    // A long frame may complete several rounds.
    for (int rounds = 0; inner_->isDone() && target_ != nullptr; ++rounds) {
        // Taken before the restart, while elapsed still belongs to the old round: 1.3 elapsed of
        // 1.0 leaves 0.3.
        double carry = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target);
        // A round without length would be done again at once, so it restarts just once per step;
        // the round limit bounds very long frames.
        if (inner_->getDuration() <= 0 || rounds > 10000) break;
        if (carry <= 0) break;
        inner_->step(static_cast<float>(carry));
    }
}

}  // namespace mz
