#pragma once
// Plays a finite action backwards in time: progress t drives the inner action at 1 - t.

#include "platform/actions/ActionInterval.h"

namespace mz {

class ReverseTime : public ActionInterval {
public:
    static RefPtr<ReverseTime> create(RefPtr<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    ReverseTime() = default;
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace mz
