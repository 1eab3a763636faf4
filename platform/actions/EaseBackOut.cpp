/*
 * Bends an interval action's progress with a cubic that passes 1 early and settles back; create()
 * returns empty without an action.
 */
#include "platform/actions/EaseBackOut.h"

#include <cmath>

#include "platform/actions/EaseBackIn.h"
#include "platform/base/Geometry.h"

namespace mz {

RefPtr<EaseBackOut> EaseBackOut::create(RefPtr<ActionInterval> action) {
    RefPtr<EaseBackOut> a(new EaseBackOut());
    if (!a->initWithAction(std::move(action))) return {};
    return a;
}

float EaseBackOut::ease(float t) const {
    const float s = 1.70158f;
    // Shifts t to run from -1 to 0, so the cubic term vanishes at the end; ease(0.5) is about
    // 1.088.
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

RefPtr<FiniteTimeAction> EaseBackOut::reverse() const {
    // The mirrored curve over the reversed action.
    auto r = refCast<ActionInterval>(inner_->reverse());
    if (!r) return {};
    // EaseBackIn is this curve turned about its midpoint.
    return EaseBackIn::create(r);
}

}  // namespace mz
