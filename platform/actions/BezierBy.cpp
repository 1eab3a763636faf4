/*
 * Evaluates the curve as an offset and adds it to the position saved in startWithTarget(), so each
 * start runs from where the node then is.
 */
#include "platform/actions/BezierBy.h"

#include "platform/scene/Node.h"

namespace mz {

namespace {
float cubic(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

RefPtr<BezierBy> BezierBy::create(float duration, const BezierConfig& config) {
    RefPtr<BezierBy> a(new BezierBy());
    a->initWithDuration(duration);
    a->config_ = config;
    return a;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Vec2{};
}

void BezierBy::update(float t) {
    if (!target_) return;
    // Set directly, so rounding in the polynomial cannot leave the node off the end point.
    if (t >= 1) {
        target_->setPosition(start_ + config_.endPosition);
        return;
    }
    const BezierConfig& c = config_;
    float x = cubic(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t);
    float y = cubic(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t);
    target_->setPosition(start_ + Vec2{x, y});
}

RefPtr<FiniteTimeAction> BezierBy::reverse() const {
    const BezierConfig& c = config_;
    // Offsets are rebased to the old end and the control points swap: on one axis, end 100 with
    // controls 20 and 80 becomes -100 with -20 and -80.
    BezierConfig r{-c.endPosition, c.controlPoint2 - c.endPosition, c.controlPoint1 - c.endPosition};
    return create(duration_, r);
}

}  // namespace mz
