/*
 * Plays the flipped bounce curve in the first half and the plain one in the second, each scaled to
 * half the range.
 */
#include "platform/actions/EaseBounceInOut.h"

#include <cmath>

#include "platform/base/Geometry.h"

namespace mz {

RefPtr<EaseBounceInOut> EaseBounceInOut::create(RefPtr<ActionInterval> action) {
    RefPtr<EaseBounceInOut> a(new EaseBounceInOut());
    if (!a->initWithAction(std::move(action))) return {};
    return a;
}

float EaseBounceInOut::ease(float t) const {
    // At t = 0.25 this is (1 - bounceTime(0.5)) / 2; at 0.75 the other branch gives the
    // complement, so reverse() can use the same class.
    if (t < 0.5f) return (1 - bounceTime(1 - t * 2)) * 0.5f;
    return bounceTime(t * 2 - 1) * 0.5f + 0.5f;
}

RefPtr<FiniteTimeAction> EaseBounceInOut::reverse() const {
    // The mirrored curve over the reversed action.
    auto r = refCast<ActionInterval>(inner_->reverse());
    if (!r) return {};
    return EaseBounceInOut::create(r);
}

}  // namespace mz
