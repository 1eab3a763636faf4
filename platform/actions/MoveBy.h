#pragma once
// Moves a node by an offset over a duration.

#include "platform/actions/ActionInterval.h"
#include "platform/base/Geometry.h"

namespace mz {

class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

protected:
    MoveBy() = default;
    Vec2 delta_;
    Vec2 start_;
};

}  // namespace mz
