/*
 * Bends an interval action's progress with a cubic that dips below 0 first; create() returns empty
 * without an action.
 */
#include "platform/actions/EaseBackIn.h"

#include <cmath>

#include "platform/actions/EaseBackOut.h"
#include "platform/base/Geometry.h"

namespace mz {

RefPtr<EaseBackIn> EaseBackIn::create(RefPtr<ActionInterval> action) {
    RefPtr<EaseBackIn> a(new EaseBackIn());
    if (!a->initWithAction(std::move(action))) return {};
    return a;
}

float EaseBackIn::ease(float t) const {
    const float s = 1.70158f;
    // Negative until t = s / (s + 1), about 0.63; ease(0.5) is about -0.088.
    return t * t * ((s + 1) * t - s);
}

RefPtr<FiniteTimeAction> EaseBackIn::reverse() const {
    // The mirrored curve over the reversed action.
    auto r = refCast<ActionInterval>(inner_->reverse());
    if (!r) return {};
    // Running backwards needs 1 - ease(1 - t), which is the EaseBackOut curve.
    return EaseBackOut::create(r);
}

}  // namespace mz
