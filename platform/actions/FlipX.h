#pragma once
// Mirrors a sprite horizontally (or un-mirrors it) at once; other nodes are left alone.

#include "platform/actions/ActionInstant.h"

namespace mz {

class FlipX : public ActionInstant {
public:
    static RefPtr<FlipX> create(bool flip);
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    FlipX() = default;
    bool flip_ = false;
};

}  // namespace mz
