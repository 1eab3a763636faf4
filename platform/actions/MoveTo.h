#pragma once
// Moves a node to a position over a duration, starting from wherever it is when the action starts.

#include "platform/actions/MoveBy.h"

namespace mz {

class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // A move to a fixed point has no inverse.
    RefPtr<FiniteTimeAction> reverse() const override { return {}; }

private:
    MoveTo() = default;
    Vec2 end_;
};

}  // namespace mz
