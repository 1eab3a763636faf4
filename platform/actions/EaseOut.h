/*
 * Applies the inverse of EaseIn's power for the same rate, so chaining the two curves gives back
 * t.
 */
#pragma once
// Ends slowly: progress t^(1/rate).

#include "platform/actions/EaseRateAction.h"

namespace mz {

class EaseOut : public EaseRateAction {
public:
    static RefPtr<EaseOut> create(RefPtr<ActionInterval> action, float rate);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseOut() = default;
};

}  // namespace mz
