#pragma once
// Moves a node by an offset in a number of hops of a given height: each hop is a parabola,
// y = height * 4 * f * (1 - f) for the fraction f of that hop, added to the straight move.

#include "platform/actions/ActionInterval.h"
#include "platform/base/Geometry.h"

namespace mz {

class JumpBy : public ActionInterval {
public:
    static RefPtr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;
    int getJumps() const { return jumps_; }
    float getHeight() const { return height_; }

protected:
    JumpBy() = default;
    Vec2 start_;
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
};

}  // namespace mz
