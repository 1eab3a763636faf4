/*
 * Reuses ScaleTo's interpolation by turning factors into end scales when the action starts.
 */
#include "platform/actions/ScaleBy.h"

#include "platform/scene/Node.h"

namespace mz {

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    RefPtr<ScaleBy> a(new ScaleBy());
    a->initWithDuration(duration);
    a->byX_ = factorX;
    a->byY_ = factorY;
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow the base call, which reads the start scales: a start of 2 with factor 3 ends at
    // 6, and the reverse's factor 1/3 brings it back.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RefPtr<FiniteTimeAction> ScaleBy::reverse() const {
    if (byX_ == 0 || byY_ == 0) return {};
    return create(duration_, 1 / byX_, 1 / byY_);
}

}  // namespace mz
