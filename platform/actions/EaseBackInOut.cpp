/*
 * Joins two half-size cubics at the midpoint, the first dipping below 0 and the second rising
 * above 1.
 */
#include "platform/actions/EaseBackInOut.h"

#include <cmath>

#include "platform/base/Geometry.h"

namespace mz {

RefPtr<EaseBackInOut> EaseBackInOut::create(RefPtr<ActionInterval> action) {
    RefPtr<EaseBackInOut> a(new EaseBackInOut());
    if (!a->initWithAction(std::move(action))) return {};
    return a;
}

float EaseBackInOut::ease(float t) const {
    const float s = 1.70158f * 1.525f;
    // Each half gets its own range: ease(0.25) is about -0.1, ease(0.75) about 1.1, and both
    // halves meet at 0.5.
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

RefPtr<FiniteTimeAction> EaseBackInOut::reverse() const {
    // The mirrored curve over the reversed action.
    auto r = refCast<ActionInterval>(inner_->reverse());
    if (!r) return {};
    // The curve is its own mirror image, so the same class serves.
    return EaseBackInOut::create(r);
}

}  // namespace mz
