#pragma once
// Puts a node at a position at once.

#include "platform/actions/ActionInstant.h"
#include "platform/base/Geometry.h"

namespace mz {

class Place : public ActionInstant {
public:
    static RefPtr<Place> create(const Vec2& position);
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    Place() = default;
    Vec2 position_;
};

}  // namespace mz
