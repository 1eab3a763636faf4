/*
 * Computes the target's opacity from progress alone, ignoring the opacity it had before, and
 * reverses into a FadeOut of equal length.
 */
#include "platform/actions/FadeIn.h"

#include <cmath>

#include "platform/actions/FadeOut.h"
#include "platform/scene/Node.h"

namespace mz {

RefPtr<FadeIn> FadeIn::create(float duration) {
    RefPtr<FadeIn> a(new FadeIn());
    a->initWithDuration(duration);
    return a;
}

void FadeIn::update(float t) {
    // Rounds to nearest: t = 0.5 gives 127.5, stored as 128.
    if (target_) target_->setOpacity(static_cast<std::uint8_t>(std::lround(255 * t)));
}

RefPtr<FiniteTimeAction> FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

}  // namespace mz
