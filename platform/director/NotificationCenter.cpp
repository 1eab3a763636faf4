/*
 * Keeps one flat list of observers and delivers each post by walking it in registration order,
 * running the callbacks before the post returns. Removal only flags an entry, and compact() erases
 * flagged entries once no post is running, so positions stay valid while callbacks change the
 * list. The posting_ counter makes this hold for nested posts too.
 */
#include "platform/director/NotificationCenter.h"

#include <algorithm>

namespace mz {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter* instance = new NotificationCenter();
    return *instance;
}

void NotificationCenter::addObserver(const void* observer, Callback callback, const std::string& name,
                                     Ref* sender) {
    if (!observer || !callback) return;
    // Flagged entries do not count, so an observer can leave and register again within one post.
    for (const Observer& o : observers_)
        if (!o.removed && o.observer == observer && o.name == name) return;  // one registration per pair
    observers_.push_back(Observer{observer, std::move(callback), name, sender});
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    for (Observer& o : observers_)
        if (o.observer == observer && o.name == name) o.removed = true;
    if (!posting_) compact();
}

void NotificationCenter::removeAllObservers(const void* observer) {
    for (Observer& o : observers_)
        if (o.observer == observer) o.removed = true;
    if (!posting_) compact();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Holds the object so that a callback dropping its last other reference cannot free it
    // mid-post.
    RefPtr<Ref> keep(object);
    if (hook_) hook_(name);
    ++posting_;
    std::size_t n = observers_.size();  // observers added during the post hear the next one
    for (std::size_t i = 0; i < n; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        if (observers_[i].sender && observers_[i].sender != object) continue;
        // Copied because the callback may add observers, and a growing vector would move the
        // function while it runs.
        Callback cb = observers_[i].callback;
        cb(object);
    }
    --posting_;
    if (!posting_) compact();
}

std::size_t NotificationCenter::observerCount() const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.removed; }));
}

void NotificationCenter::compact() {
    observers_.erase(
        std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
        observers_.end());
}

}  // namespace mz
