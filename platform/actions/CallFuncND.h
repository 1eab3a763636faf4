#pragma once
// Calls a function once with the node the action runs on and a data word given at creation.

#include <functional>

#include "platform/actions/ActionInstant.h"

namespace mz {

class CallFuncND : public ActionInstant {
public:
    static RefPtr<CallFuncND> create(std::function<void(Node*, void*)> fn, void* data);
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    std::function<void(Node*, void*)> fn_;
    void* data_ = nullptr;
};

}  // namespace mz
