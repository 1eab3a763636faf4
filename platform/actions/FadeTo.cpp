/*
 * Interpolates opacity from a value read at the start to a fixed goal.
 */
#include "platform/actions/FadeTo.h"

#include <cmath>

#include "platform/scene/Node.h"

namespace mz {

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    RefPtr<FadeTo> a(new FadeTo());
    a->initWithDuration(duration);
    a->to_ = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read on each start, so a reused action fades from the node's current opacity.
    from_ = target ? target->getOpacity() : 255;
}

void FadeTo::update(float t) {
    if (!target_) return;
    // From 255 to 55, t = 0.25 gives 205.
    float v = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(v)));
}

}  // namespace mz
