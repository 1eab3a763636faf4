/*
 * Uses the shared bounce curve unchanged as its easing; create() returns empty without an action.
 */
#include "platform/actions/EaseBounceOut.h"

#include <cmath>

#include "platform/actions/EaseBounceIn.h"
#include "platform/base/Geometry.h"

namespace mz {

RefPtr<EaseBounceOut> EaseBounceOut::create(RefPtr<ActionInterval> action) {
    RefPtr<EaseBounceOut> a(new EaseBounceOut());
    if (!a->initWithAction(std::move(action))) return {};
    return a;
}

float EaseBounceOut::ease(float t) const {
    return bounceTime(t);
}

RefPtr<FiniteTimeAction> EaseBounceOut::reverse() const {
    // The mirrored curve over the reversed action.
    auto r = refCast<ActionInterval>(inner_->reverse());
    if (!r) return {};
    // EaseBounceIn computes 1 - bounceTime(1 - t), exactly what this curve looks like when played
    // backwards over a reversed action.
    return EaseBounceIn::create(r);
}

}  // namespace mz
