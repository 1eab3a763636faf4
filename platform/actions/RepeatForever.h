#pragma once
// Runs an interval action again and again, carrying the time past the end of a round into the
// next round so the phase never drifts.

#include "platform/actions/ActionInterval.h"

namespace mz {

class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<ActionInterval> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace mz
