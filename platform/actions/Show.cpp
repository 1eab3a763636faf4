/*
 * Sets the target visible on each update, whatever the time value, and gives a Hide as its
 * reverse.
 */
#include "platform/actions/Show.h"

#include "platform/actions/Hide.h"
#include "platform/scene/Node.h"

namespace mz {

RefPtr<Show> Show::create() {
    RefPtr<Show> a(new Show());
    return a;
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

RefPtr<FiniteTimeAction> Show::reverse() const {
    return Hide::create();
}

}  // namespace mz
