#pragma once
// Moves a node along a cubic Bezier curve given relative to its start position.

#include "platform/actions/ActionInterval.h"
#include "platform/base/Geometry.h"

namespace mz {

// The end point and the two control points of a curve.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

class BezierBy : public ActionInterval {
public:
    static RefPtr<BezierBy> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // The same curve travelled backwards.
    RefPtr<FiniteTimeAction> reverse() const override;

protected:
    BezierBy() = default;
    BezierConfig config_;  // relative to start_
    Vec2 start_;
};

}  // namespace mz
