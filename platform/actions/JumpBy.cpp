/*
 * Adds a parabola per hop to a straight move from the position read at the start.
 */
#include "platform/actions/JumpBy.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace mz {

RefPtr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    RefPtr<JumpBy> a(new JumpBy());
    a->initWithDuration(duration);
    a->delta_ = delta;
    a->height_ = height;
    // A negative count becomes 0, which leaves just the straight move.
    a->jumps_ = std::max(0, jumps);
    return a;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Vec2{};
}

void JumpBy::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setPosition(start_ + delta_);  // every hop lands; no rounding residue
        return;
    }
    double hops = static_cast<double>(t) * jumps_;
    // The fraction within the current hop: with 2 jumps, t = 0.25 gives hops = 0.5 and f = 0.5,
    // the peak, where the parabola adds the full height.
    double f = hops - std::floor(hops);
    float y = static_cast<float>(height_ * 4.0 * f * (1.0 - f)) + delta_.y * t;
    target_->setPosition(start_ + Vec2{delta_.x * t, y});
}

RefPtr<FiniteTimeAction> JumpBy::reverse() const {
    // The height keeps its sign, so the way back hops in the same direction.
    return create(duration_, -delta_, height_, jumps_);
}

}  // namespace mz
