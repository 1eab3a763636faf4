/*
 * Inverts the target's current visibility on each update, so a second run undoes the first and the
 * reverse is simply another toggle.
 */
#include "platform/actions/ToggleVisibility.h"

#include "platform/scene/Node.h"

namespace mz {

RefPtr<ToggleVisibility> ToggleVisibility::create() {
    RefPtr<ToggleVisibility> a(new ToggleVisibility());
    return a;
}

void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

RefPtr<FiniteTimeAction> ToggleVisibility::reverse() const {
    return create();
}

}  // namespace mz
