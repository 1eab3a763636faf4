/*
 * Sets the target's position in a single update.
 */
#include "platform/actions/Place.h"

#include "platform/scene/Node.h"

namespace mz {

RefPtr<Place> Place::create(const Vec2& position) {
    RefPtr<Place> a(new Place());
    a->position_ = position;
    return a;
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RefPtr<FiniteTimeAction> Place::reverse() const {
    // The old position is not recorded, so there is nothing to go back to.
    return {};
}

}  // namespace mz
