#pragma once
// Runs an action a number of times; time past the end of one round goes into the next.

#include "platform/actions/ActionInterval.h"

namespace mz {

class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override { return completed_ >= times_; }
    RefPtr<FiniteTimeAction> reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
};

}  // namespace mz
