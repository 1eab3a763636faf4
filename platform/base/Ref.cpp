#include "platform/base/Ref.h"

#include <cassert>

namespace mz {

namespace {
long g_liveObjects = 0;  // single game thread: no atomics needed
}

Ref::Ref() {
    ++g_liveObjects;
}

Ref::~Ref() {
    --g_liveObjects;
}

void Ref::release() {
    assert(refCount_ > 0 && "release of an object that is not retained");
    if (--refCount_ == 0) delete this;
}

long Ref::liveObjects() {
    return g_liveObjects;
}

}  // namespace mz
