/*
 * Binds an action to its node; the base step does nothing.
 */
#include "platform/actions/Action.h"

namespace mz {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::step(float) {}

}  // namespace mz
