#pragma once
// Ends slowly along a quarter sine wave.

#include "platform/actions/ActionEase.h"

namespace mz {

class EaseSineOut : public ActionEase {
public:
    static RefPtr<EaseSineOut> create(RefPtr<ActionInterval> action);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseSineOut() = default;
};

}  // namespace mz
