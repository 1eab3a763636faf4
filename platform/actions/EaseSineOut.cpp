/*
 * Shapes an inner action's progress with the rising quarter of a sine; its reverse is built on
 * EaseSineIn.
 */
#include "platform/actions/EaseSineOut.h"

#include <cmath>

#include "platform/actions/EaseSineIn.h"
#include "platform/base/Geometry.h"

namespace mz {

RefPtr<EaseSineOut> EaseSineOut::create(RefPtr<ActionInterval> action) {
    RefPtr<EaseSineOut> a(new EaseSineOut());
    if (!a->initWithAction(std::move(action))) return {};
    return a;
}

float EaseSineOut::ease(float t) const {
    // Half the time already gives about 0.71.
    return std::sin(t * kPi / 2);
}

RefPtr<FiniteTimeAction> EaseSineOut::reverse() const {
    // The mirrored curve over the reversed action.
    auto r = refCast<ActionInterval>(inner_->reverse());
    // An inner action without a reverse leaves this one without one too.
    if (!r) return {};
    return EaseSineIn::create(r);
}

}  // namespace mz
