#pragma once
// Bounces off the start, then onto the end.

#include "platform/actions/EaseBounce.h"

namespace mz {

class EaseBounceInOut : public EaseBounce {
public:
    static RefPtr<EaseBounceInOut> create(RefPtr<ActionInterval> action);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseBounceInOut() = default;
};

}  // namespace mz
