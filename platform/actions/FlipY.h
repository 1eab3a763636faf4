#pragma once
// Mirrors a sprite vertically (or un-mirrors it) at once; other nodes are left alone.

#include "platform/actions/ActionInstant.h"

namespace mz {

class FlipY : public ActionInstant {
public:
    static RefPtr<FlipY> create(bool flip);
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    FlipY() = default;
    bool flip_ = false;
};

}  // namespace mz
