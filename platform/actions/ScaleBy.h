#pragma once
// Multiplies a node's scale by a factor (or separate X and Y factors) over a duration.

#include "platform/actions/ScaleTo.h"

namespace mz {

class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    // Divides by the factors again; empty when a factor is 0 (a squashed node cannot be restored).
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    ScaleBy() = default;
    float byX_ = 1, byY_ = 1;
};

}  // namespace mz
