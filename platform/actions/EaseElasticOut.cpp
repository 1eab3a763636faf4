#include "platform/actions/EaseElasticOut.h"

#include <cmath>

#include "platform/actions/EaseElasticIn.h"
#include "platform/base/Geometry.h"

namespace mz {

RefPtr<EaseElasticOut> EaseElasticOut::create(RefPtr<ActionInterval> action, float period) {
    RefPtr<EaseElasticOut> a(new EaseElasticOut());
    if (!a->initWithAction(std::move(action))) return {};
    a->period_ = period;
    return a;
}

float EaseElasticOut::ease(float t) const {
    // The wave does not quite pass through the ends; pin them.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    float s = period_ / 4;
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period_) + 1;
}

RefPtr<FiniteTimeAction> EaseElasticOut::reverse() const {
    // The mirrored curve over the reversed action.
    auto r = refCast<ActionInterval>(inner_->reverse());
    if (!r) return {};
    return EaseElasticIn::create(r, period_);
}

}  // namespace mz
