#pragma once
// Pulls back below the start before it goes.

#include "platform/actions/ActionEase.h"

namespace mz {

class EaseBackIn : public ActionEase {
public:
    static RefPtr<EaseBackIn> create(RefPtr<ActionInterval> action);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseBackIn() = default;
};

}  // namespace mz
