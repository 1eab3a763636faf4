/*
 * Raises an inner action's progress to 1 / rate, and reverses by pairing the inner action's
 * reverse with EaseIn.
 */
#include "platform/actions/EaseOut.h"

#include <cmath>

#include "platform/actions/EaseIn.h"
#include "platform/base/Geometry.h"

namespace mz {

RefPtr<EaseOut> EaseOut::create(RefPtr<ActionInterval> action, float rate) {
    RefPtr<EaseOut> a(new EaseOut());
    if (!a->initWithAction(std::move(action))) return {};
    a->rate_ = rate;
    return a;
}

float EaseOut::ease(float t) const {
    // The rate divides here, so it must not be 0; at rate 2, t = 0.25 gives 0.5.
    return static_cast<float>(std::pow(t, 1 / rate_));
}

RefPtr<FiniteTimeAction> EaseOut::reverse() const {
    // The mirrored curve over the reversed action.
    auto r = refCast<ActionInterval>(inner_->reverse());
    if (!r) return {};
    return EaseIn::create(r, rate_);
}

}  // namespace mz
