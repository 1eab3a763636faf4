/*
 * Interpolates each axis from the scale read at the start to its end scale; ScaleBy supplies its
 * own end values after that reading.
 */
#include "platform/actions/ScaleTo.h"

#include "platform/scene/Node.h"

namespace mz {

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    RefPtr<ScaleTo> a(new ScaleTo());
    a->initWithDuration(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target ? target->getScaleX() : 1.f;
    startY_ = target ? target->getScaleY() : 1.f;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // The end values are set directly, so float rounding in the sum below cannot leave the node
    // slightly off.
    if (t >= 1) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
        return;
    }
    // From 1 to 3, t = 0.25 gives 1.5.
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

}  // namespace mz
