/*
 * Adds no update() of its own to the interval clock; the reverse waits equally long.
 */
#include "platform/actions/DelayTime.h"

namespace mz {

RefPtr<DelayTime> DelayTime::create(float d) {
    RefPtr<DelayTime> a(new DelayTime());
    a->initWithDuration(d);
    return a;
}

RefPtr<FiniteTimeAction> DelayTime::reverse() const {
    return create(duration_);
}

}  // namespace mz
