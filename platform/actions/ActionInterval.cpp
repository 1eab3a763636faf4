/*
 * Turns frame times into progress for update(), with the clock set back to zero at each start.
 */
#include "platform/actions/ActionInterval.h"

#include <algorithm>

namespace mz {

bool ActionInterval::initWithDuration(float d) {
    duration_ = std::max(0.f, d);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // A zero duration goes straight to update(1), which also keeps the division below from
    // dividing by zero.
    if (duration_ <= 0 || elapsed_ + kActionTimeEpsilon >= duration_)
        update(1);
    else
        update(clamp01(elapsed_ / duration_));
}

}  // namespace mz
