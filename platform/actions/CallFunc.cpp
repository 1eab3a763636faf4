/*
 * Invokes a stored callable from update() whatever the progress; an empty one is skipped, and
 * reverse() calls the same function.
 */
#include "platform/actions/CallFunc.h"

namespace mz {

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    RefPtr<CallFunc> a(new CallFunc());
    a->fn_ = std::move(fn);
    return a;
}

void CallFunc::update(float) {
    if (fn_) fn_();
}

RefPtr<FiniteTimeAction> CallFunc::reverse() const {
    return create(fn_);
}

}  // namespace mz
