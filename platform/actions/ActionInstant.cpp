/*
 * Marks itself done before its update runs; starting again clears the mark.
 */
#include "platform/actions/ActionInstant.h"

namespace mz {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

}  // namespace mz
