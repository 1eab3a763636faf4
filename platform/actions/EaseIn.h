/*
 * Adds a power curve to the rate kept by EaseRateAction; the private constructor makes create the
 * way in.
 */
#pragma once
// Starts slowly: progress t^rate.

#include "platform/actions/EaseRateAction.h"

namespace mz {

class EaseIn : public EaseRateAction {
public:
    static RefPtr<EaseIn> create(RefPtr<ActionInterval> action, float rate);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseIn() = default;
};

}  // namespace mz
