#pragma once
// Intrusive reference count shared by every platform object. A fresh object has a count of 0;
// the first RefPtr that adopts it takes it to 1, and the last release deletes it.

#include <cstdint>

namespace mz {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    void release();
    std::uint32_t referenceCount() const { return refCount_; }

    // Number of Ref objects alive in the process; tests use it to prove nothing leaked.
    static long liveObjects();

protected:
    Ref();
    virtual ~Ref();

private:
    std::uint32_t refCount_ = 0;
};

}  // namespace mz
