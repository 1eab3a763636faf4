/*
 * Shapes an inner action's progress with a quarter cosine, flipped to rise from 0 to 1; its
 * reverse is built on EaseSineOut.
 */
#include "platform/actions/EaseSineIn.h"

#include <cmath>

#include "platform/actions/EaseSineOut.h"
#include "platform/base/Geometry.h"

namespace mz {

RefPtr<EaseSineIn> EaseSineIn::create(RefPtr<ActionInterval> action) {
    RefPtr<EaseSineIn> a(new EaseSineIn());
    if (!a->initWithAction(std::move(action))) return {};
    return a;
}

float EaseSineIn::ease(float t) const {
    // Half the time gives about 0.29, well behind linear progress.
    return 1 - std::cos(t * kPi / 2);
}

RefPtr<FiniteTimeAction> EaseSineIn::reverse() const {
    // The mirrored curve over the reversed action.
    auto r = refCast<ActionInterval>(inner_->reverse());
    if (!r) return {};
    return EaseSineOut::create(r);
}

}  // namespace mz
