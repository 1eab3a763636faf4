/*
 * Converts absolute points to offsets from the node's position at each start, leaving absolute_
 * intact for a restart from elsewhere.
 */
#include "platform/actions/BezierTo.h"

#include "platform/scene/Node.h"

namespace mz {

RefPtr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
    RefPtr<BezierTo> a(new BezierTo());
    a->initWithDuration(duration);
    a->absolute_ = config;
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    config_ = {absolute_.endPosition - start_, absolute_.controlPoint1 - start_,
               absolute_.controlPoint2 - start_};
}

void BezierTo::update(float t) {
    // Adding the offset back to start_ could round away from the requested point, so the end uses
    // that point itself.
    if (t >= 1 && target_)
        target_->setPosition(absolute_.endPosition);
    else
        BezierBy::update(t);
}

}  // namespace mz
