/*
 * Computes the target's opacity from the progress still to go; at t = 0.25 that is 191.25, stored
 * as 191.
 */
#include "platform/actions/FadeOut.h"

#include <cmath>

#include "platform/actions/FadeIn.h"
#include "platform/scene/Node.h"

namespace mz {

RefPtr<FadeOut> FadeOut::create(float duration) {
    RefPtr<FadeOut> a(new FadeOut());
    a->initWithDuration(duration);
    return a;
}

void FadeOut::update(float t) {
    if (target_) target_->setOpacity(static_cast<std::uint8_t>(std::lround(255 * (1 - t))));
}

RefPtr<FiniteTimeAction> FadeOut::reverse() const {
    // The reverse ends at full opacity, whatever the node had before the fade.
    return FadeIn::create(duration_);
}

}  // namespace mz
