/*
 * Blends from the colour found at start to the fixed one, computing each channel from both ends
 * and not from the last frame. startWithTarget must run first, since it fills from_.
 */
#include "platform/actions/TintTo.h"

#include <cmath>

#include "platform/scene/Node.h"

namespace mz {

namespace {
std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) {
    // Going from 100 to 200, t = 0.25 gives 125; t within 0..1 keeps the result in a byte.
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}
}  // namespace

RefPtr<TintTo> TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    RefPtr<TintTo> a(new TintTo());
    a->initWithDuration(duration);
    a->to_ = Color3B{red, green, blue};
    return a;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_)
        target_->setColor(Color3B{mix(from_.r, to_.r, t), mix(from_.g, to_.g, t), mix(from_.b, to_.b, t)});
}

}  // namespace mz
