/*
 * Clears the target's visible flag in a single update; the reverse is a Show, even if the node was
 * already hidden.
 */
#include "platform/actions/Hide.h"

#include "platform/actions/Show.h"
#include "platform/scene/Node.h"

namespace mz {

RefPtr<Hide> Hide::create() {
    RefPtr<Hide> a(new Hide());
    return a;
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

RefPtr<FiniteTimeAction> Hide::reverse() const {
    return Show::create();
}

}  // namespace mz
