/*
 * Shapes an inner action's progress with half a cosine period, scaled to rise from 0 to 1.
 */
#include "platform/actions/EaseSineInOut.h"

#include <cmath>

#include "platform/base/Geometry.h"

namespace mz {

RefPtr<EaseSineInOut> EaseSineInOut::create(RefPtr<ActionInterval> action) {
    RefPtr<EaseSineInOut> a(new EaseSineInOut());
    if (!a->initWithAction(std::move(action))) return {};
    return a;
}

float EaseSineInOut::ease(float t) const {
    return -0.5f * (std::cos(kPi * t) - 1);
}

RefPtr<FiniteTimeAction> EaseSineInOut::reverse() const {
    // The mirrored curve over the reversed action.
    auto r = refCast<ActionInterval>(inner_->reverse());
    if (!r) return {};
    // The curve is symmetric about its midpoint (0.25 gives about 0.15, 0.75 about 0.85), so it
    // serves both directions.
    return EaseSineInOut::create(r);
}

}  // namespace mz
