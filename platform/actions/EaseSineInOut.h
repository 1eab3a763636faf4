#pragma once
// Starts and ends slowly along half a cosine wave.

#include "platform/actions/ActionEase.h"

namespace mz {

class EaseSineInOut : public ActionEase {
public:
    static RefPtr<EaseSineInOut> create(RefPtr<ActionInterval> action);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseSineInOut() = default;
};

}  // namespace mz
