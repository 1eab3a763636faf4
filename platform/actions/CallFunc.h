#pragma once
// Calls a function once, at the moment the action runs.

#include <functional>

#include "platform/actions/ActionInstant.h"

namespace mz {

class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    std::function<void()> fn_;
};

}  // namespace mz
