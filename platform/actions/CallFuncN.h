#pragma once
// Calls a function once with the node the action runs on.

#include <functional>

#include "platform/actions/ActionInstant.h"

namespace mz {

class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    std::function<void(Node*)> fn_;
};

}  // namespace mz
