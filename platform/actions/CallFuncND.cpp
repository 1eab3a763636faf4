/*
 * Hands target_ and a raw data pointer to a stored callable; reverse() shares the pointer, and
 * neither action frees what it points to.
 */
#include "platform/actions/CallFuncND.h"

namespace mz {

RefPtr<CallFuncND> CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    RefPtr<CallFuncND> a(new CallFuncND());
    a->fn_ = std::move(fn);
    a->data_ = data;
    return a;
}

void CallFuncND::update(float) {
    if (fn_) fn_(target_, data_);
}

RefPtr<FiniteTimeAction> CallFuncND::reverse() const {
    return create(fn_, data_);
}

}  // namespace mz
