/*
 * Eases both ends of an inner action by joining two power curves at the midpoint.
 */
#include "platform/actions/EaseInOut.h"

#include <cmath>

#include "platform/base/Geometry.h"

namespace mz {

RefPtr<EaseInOut> EaseInOut::create(RefPtr<ActionInterval> action, float rate) {
    RefPtr<EaseInOut> a(new EaseInOut());
    if (!a->initWithAction(std::move(action))) return {};
    a->rate_ = rate;
    return a;
}

// At rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875: the halves mirror each other, so
// reverse can keep this same curve.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * static_cast<float>(std::pow(t, rate_));
    return 1 - 0.5f * static_cast<float>(std::pow(2 - t, rate_));
}

RefPtr<FiniteTimeAction> EaseInOut::reverse() const {
    // The mirrored curve over the reversed action.
    auto r = refCast<ActionInterval>(inner_->reverse());
    if (!r) return {};
    return EaseInOut::create(r, rate_);
}

}  // namespace mz
