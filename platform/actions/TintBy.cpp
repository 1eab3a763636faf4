/*
 * Takes the colour found at start as a base and sets base plus t times the deltas on each update,
 * so rounding does not pile up over frames. The reverse has the same duration and negated deltas.
 */
#include "platform/actions/TintBy.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace mz {

namespace {
std::uint8_t shift(std::uint8_t from, std::int16_t by, float t) {
    long v = std::lround(static_cast<float>(from) + static_cast<float>(by) * t);
    // The clamp must come before the narrowing: 200 shifted by 100 at t = 1 is 300, which becomes
    // 255 here but would wrap to 44.
    return static_cast<std::uint8_t>(std::clamp(v, 0L, 255L));
}
}  // namespace

RefPtr<TintBy> TintBy::create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                              std::int16_t deltaBlue) {
    RefPtr<TintBy> a(new TintBy());
    a->initWithDuration(duration);
    a->dr_ = deltaRed;
    a->dg_ = deltaGreen;
    a->db_ = deltaBlue;
    return a;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintBy::update(float t) {
    if (target_)
        target_->setColor(Color3B{shift(from_.r, dr_, t), shift(from_.g, dg_, t), shift(from_.b, db_, t)});
}

RefPtr<FiniteTimeAction> TintBy::reverse() const {
    return create(duration_, static_cast<std::int16_t>(-dr_), static_cast<std::int16_t>(-dg_),
                  static_cast<std::int16_t>(-db_));
}

}  // namespace mz
