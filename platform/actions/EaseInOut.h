#pragma once
// Starts and ends slowly: each half is a power curve of the rate.

#include "platform/actions/EaseRateAction.h"

namespace mz {

class EaseInOut : public EaseRateAction {
public:
    static RefPtr<EaseInOut> create(RefPtr<ActionInterval> action, float rate);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseInOut() = default;
};

}  // namespace mz
