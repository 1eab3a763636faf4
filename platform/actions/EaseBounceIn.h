#pragma once
// Bounces off the start three times before it goes.

#include "platform/actions/EaseBounce.h"

namespace mz {

class EaseBounceIn : public EaseBounce {
public:
    static RefPtr<EaseBounceIn> create(RefPtr<ActionInterval> action);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseBounceIn() = default;
};

}  // namespace mz
