#pragma once
// Shifts a node's colour by signed amounts per channel over a duration (clamped to 0..255).

#include <cstdint>

#include "platform/actions/ActionInterval.h"
#include "platform/base/Geometry.h"

namespace mz {

class TintBy : public ActionInterval {
public:
    static RefPtr<TintBy> create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                                 std::int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    TintBy() = default;
    Color3B from_;
    std::int16_t dr_ = 0, dg_ = 0, db_ = 0;
};

}  // namespace mz
