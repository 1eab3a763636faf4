#pragma once
// Pulls back below the start, then overshoots the end and comes back.

#include "platform/actions/ActionEase.h"

namespace mz {

class EaseBackInOut : public ActionEase {
public:
    static RefPtr<EaseBackInOut> create(RefPtr<ActionInterval> action);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseBackInOut() = default;
};

}  // namespace mz
