#pragma once
// Owning smart pointer for Ref objects. create() functions return one; an empty RefPtr means
// the object could not be made.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/base/Ref.h"

namespace mz {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    explicit RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = std::exchange(p_, p);
        if (old) old->release();
    }
    // Gives up ownership without releasing; the caller takes over one count.
    T* detach() { return std::exchange(p_, nullptr); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

// Constructs T, runs the given set-up on it and hands it out only if the set-up succeeded;
// the pattern behind every create() of the platform and the game.
template <typename T, typename Init>
RefPtr<T> createWith(Init&& init) {
    RefPtr<T> obj(new T());
    if (!std::forward<Init>(init)(*obj)) return {};
    return obj;
}

template <typename To, typename From>
RefPtr<To> refCast(const RefPtr<From>& p) {
    return RefPtr<To>(dynamic_cast<To*>(p.get()));
}

}  // namespace mz
