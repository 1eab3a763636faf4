/*
 * Derives its curve from the shared bounce-out curve; reverse() returns empty when the inner
 * action has no interval reverse.
 */
#include "platform/actions/EaseBounceIn.h"

#include <cmath>

#include "platform/actions/EaseBounceOut.h"
#include "platform/base/Geometry.h"

namespace mz {

RefPtr<EaseBounceIn> EaseBounceIn::create(RefPtr<ActionInterval> action) {
    RefPtr<EaseBounceIn> a(new EaseBounceIn());
    if (!a->initWithAction(std::move(action))) return {};
    return a;
}

float EaseBounceIn::ease(float t) const {
    // Flipping both time and value puts the bounces at the start; bounceTime(1) = 1 makes ease(0)
    // = 0.
    return 1 - bounceTime(1 - t);
}

RefPtr<FiniteTimeAction> EaseBounceIn::reverse() const {
    // The mirrored curve over the reversed action.
    auto r = refCast<ActionInterval>(inner_->reverse());
    if (!r) return {};
    return EaseBounceOut::create(r);
}

}  // namespace mz
