#pragma once
// Starts slowly along a quarter sine wave.

#include "platform/actions/ActionEase.h"

namespace mz {

class EaseSineIn : public ActionEase {
public:
    static RefPtr<EaseSineIn> create(RefPtr<ActionInterval> action);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseSineIn() = default;
};

}  // namespace mz
