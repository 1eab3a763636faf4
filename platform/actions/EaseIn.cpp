/*
 * Raises an inner action's progress to a power, and reverses by handing the inner action's own
 * reverse to EaseOut at the same rate.
 */
#include "platform/actions/EaseIn.h"

#include <cmath>

#include "platform/actions/EaseOut.h"
#include "platform/base/Geometry.h"

namespace mz {

RefPtr<EaseIn> EaseIn::create(RefPtr<ActionInterval> action, float rate) {
    RefPtr<EaseIn> a(new EaseIn());
    if (!a->initWithAction(std::move(action))) return {};
    a->rate_ = rate;
    return a;
}

float EaseIn::ease(float t) const {
    // At rate 2, t = 0.5 gives 0.25, so the inner action lags behind the clock.
    return static_cast<float>(std::pow(t, rate_));
}

RefPtr<FiniteTimeAction> EaseIn::reverse() const {
    // The mirrored curve over the reversed action.
    auto r = refCast<ActionInterval>(inner_->reverse());
    if (!r) return {};
    return EaseOut::create(r, rate_);
}

}  // namespace mz
