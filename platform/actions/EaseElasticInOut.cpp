#include "platform/actions/EaseElasticInOut.h"

#include <cmath>

#include "platform/base/Geometry.h"

namespace mz {

RefPtr<EaseElasticInOut> EaseElasticInOut::create(RefPtr<ActionInterval> action, float period) {
    RefPtr<EaseElasticInOut> a(new EaseElasticInOut());
    if (!a->initWithAction(std::move(action))) return {};
    a->period_ = period;
    return a;
}

float EaseElasticInOut::ease(float t) const {
    // The wave does not quite pass through the ends; pin them.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    float s = period_ / 4;
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.f, 10 * t) * std::sin((t - s) * 2 * kPi / period_);
    return std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / period_) * 0.5f + 1;
}

RefPtr<FiniteTimeAction> EaseElasticInOut::reverse() const {
    // The mirrored curve over the reversed action.
    auto r = refCast<ActionInterval>(inner_->reverse());
    if (!r) return {};
    return EaseElasticInOut::create(r, period_);
}

}  // namespace mz
