#pragma once
// Moves a node along a cubic Bezier curve given in absolute positions (the node's position at
// the start is the curve's first point).

#include "platform/actions/BezierBy.h"

namespace mz {

class BezierTo : public BezierBy {
public:
    static RefPtr<BezierTo> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override { return {}; }

private:
    BezierTo() = default;
    BezierConfig absolute_;
};

}  // namespace mz
