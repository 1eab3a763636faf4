/*
 * Passes target_ to a stored callable from update(); an empty one is skipped, and reverse() reuses
 * the same callable.
 */
#include "platform/actions/CallFuncN.h"

namespace mz {

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    RefPtr<CallFuncN> a(new CallFuncN());
    a->fn_ = std::move(fn);
    return a;
}

void CallFuncN::update(float) {
    if (fn_) fn_(target_);
}

RefPtr<FiniteTimeAction> CallFuncN::reverse() const {
    return create(fn_);
}

}  // namespace mz
