#pragma once
// Named notifications between parts of the game that do not know each other. Observers are
// keyed by (observer, name); a post reaches every observer of that name whose sender filter is
// empty or matches. Observers may add or remove observers while a post is delivered.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"

namespace mz {

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& shared();

    // `sender`: deliver only posts with that object (null: any).
    void addObserver(const void* observer, Callback callback, const std::string& name, Ref* sender = nullptr);
    void removeObserver(const void* observer, const std::string& name);
    void removeAllObservers(const void* observer);
    void postNotification(const std::string& name, Ref* object = nullptr);
    std::size_t observerCount() const;

    // Sees every post first (the headless host reports them as events).
    void setPostHook(std::function<void(const std::string& name)> hook) { hook_ = std::move(hook); }

private:
    struct Observer {
        const void* observer;
        Callback callback;
        std::string name;
        Ref* sender;
        bool removed = false;
    };
    std::vector<Observer> observers_;
    std::function<void(const std::string&)> hook_;
    int posting_ = 0;
    void compact();
};

}  // namespace mz
