#pragma once
// Hops a node to a position (see JumpBy for the shape of a hop).

#include "platform/actions/JumpBy.h"

namespace mz {

class JumpTo : public JumpBy {
public:
    static RefPtr<JumpTo> create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override { return {}; }

private:
    JumpTo() = default;
    Vec2 end_;
};

}  // namespace mz
