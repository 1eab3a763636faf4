#pragma once
// Overshoots the end and comes back to it.

#include "platform/actions/ActionEase.h"

namespace mz {

class EaseBackOut : public ActionEase {
public:
    static RefPtr<EaseBackOut> create(RefPtr<ActionInterval> action);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseBackOut() = default;
};

}  // namespace mz
