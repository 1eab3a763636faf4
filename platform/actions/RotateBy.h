#pragma once
// Turns a node by an angle in degrees (clockwise positive) over a duration.

#include "platform/actions/ActionInterval.h"

namespace mz {

class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float deltaAngle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    RotateBy() = default;
    float delta_ = 0;
    float start_ = 0;
};

}  // namespace mz
