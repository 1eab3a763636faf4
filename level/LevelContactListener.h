#pragma once
// The one contact listener of a level's world. Callbacks are registered per pair of tags; a
// contact between two bodies that both belong to sprites is reported once per body pair (a
// body made of several pieces does not report each piece), with begin and end.

#include <box2d/box2d.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "level/LevelContactInfo.h"

namespace mz {

class LevelContactListener : public b2ContactListener {
public:
    using Callback = std::function<void(LevelContactInfo*)>;
    // Tells the sprite and tag a body stands for; false when it has no sprite.
    using Resolver = std::function<bool(b2Body* body, Sprite*& sprite, int& tag)>;
    // Sees every begin contact that is reported to a callback, with the registration's tags in
    // its order, just before the callback runs (hosts report contacts as events). Process-wide.
    using BeginContactObserver = std::function<void(int tagA, int tagB)>;
    static void setBeginContactObserver(BeginContactObserver observer);

    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }

    // Replaces an earlier registration of the same pair in either order.
    void registerCallback(int tagA, int tagB, Callback callback);
    // Takes effect at once, also for contacts still to come in the running step.
    void cancelCallback(int tagA, int tagB);
    void cancelAll();
    bool hasCallback(int tagA, int tagB) const;

    // Contact reports that arrive while muted change the bookkeeping but call nobody
    // (used while a level tears its bodies down).
    void setMuted(bool muted) { muted_ = muted; }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    struct Registration {
        int tagA, tagB;
        Callback callback;
        bool active = true;
    };
    static std::pair<int, int> key(int a, int b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }
    void dispatch(b2Contact* contact, int type);

    Resolver resolver_;
    std::map<std::pair<int, int>, std::shared_ptr<Registration>> registrations_;
    std::map<std::pair<b2Body*, b2Body*>, int> touching_;
    bool muted_ = false;
};

}  // namespace mz
