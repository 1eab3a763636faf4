#pragma once
// Falls onto the end and bounces three times.

#include "platform/actions/EaseBounce.h"

namespace mz {

class EaseBounceOut : public EaseBounce {
public:
    static RefPtr<EaseBounceOut> create(RefPtr<ActionInterval> action);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseBounceOut() = default;
};

}  // namespace mz
