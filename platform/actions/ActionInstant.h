#pragma once
// An action that happens at once: one update(1) on its first step.

#include "platform/actions/FiniteTimeAction.h"

namespace mz {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

private:
    bool done_ = false;
};

}  // namespace mz
