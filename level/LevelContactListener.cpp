/*
 * Counts touching fixtures per body pair and turns the first touch and the last separation into
 * one callback each. BeginContact and EndContact keep the count in touching_; dispatch then
 * resolves both bodies to sprites and tags, finds the registration for that tag pair and calls it.
 * Without a resolver, counting goes on but no callback runs.
 */
#include "level/LevelContactListener.h"

namespace mz {

namespace {
// std::less gives a total order even for unrelated pointers, so both fixture orders yield the same
// key.
std::pair<b2Body*, b2Body*> bodyPair(b2Contact* c) {
    b2Body* a = c->GetFixtureA()->GetBody();
    b2Body* b = c->GetFixtureB()->GetBody();
    return std::less<b2Body*>()(a, b) ? std::pair{a, b} : std::pair{b, a};
}

// Built on first use, so setting it does not depend on static initialisation order.
LevelContactListener::BeginContactObserver& beginContactObserver() {
    static LevelContactListener::BeginContactObserver observer;
    return observer;
}
}  // namespace

void LevelContactListener::setBeginContactObserver(BeginContactObserver observer) {
    beginContactObserver() = std::move(observer);
}

void LevelContactListener::registerCallback(int tagA, int tagB, Callback callback) {
    auto reg = std::make_shared<Registration>();
    reg->tagA = tagA;
    reg->tagB = tagB;
    reg->callback = std::move(callback);
    auto& slot = registrations_[key(tagA, tagB)];
    if (slot) slot->active = false;
    slot = std::move(reg);
}

void LevelContactListener::cancelCallback(int tagA, int tagB) {
    // Keys are sorted, so cancelling (3, 7) also removes a registration made as (7, 3).
    auto it = registrations_.find(key(tagA, tagB));
    if (it == registrations_.end()) return;
    it->second->active = false;
    registrations_.erase(it);
}

void LevelContactListener::cancelAll() {
    for (auto& [k, reg] : registrations_) reg->active = false;
    registrations_.clear();
}

bool LevelContactListener::hasCallback(int tagA, int tagB) const {
    return registrations_.count(key(tagA, tagB)) != 0;
}

void LevelContactListener::BeginContact(b2Contact* contact) {
    // A body of three pieces counts up to 3 but reports only at 1.
    if (++touching_[bodyPair(contact)] == 1) dispatch(contact, LevelContactInfo::kBegin);
}

void LevelContactListener::EndContact(b2Contact* contact) {
    auto it = touching_.find(bodyPair(contact));
    if (it == touching_.end()) return;  // its begin came before the listener was attached
    if (--it->second > 0) return;
    touching_.erase(it);
    dispatch(contact, LevelContactInfo::kEnd);
}

void LevelContactListener::dispatch(b2Contact* contact, int type) {
    if (muted_ || !resolver_ || registrations_.empty()) return;
    b2Body* bx = contact->GetFixtureA()->GetBody();
    b2Body* by = contact->GetFixtureB()->GetBody();
    Sprite *sx = nullptr, *sy = nullptr;
    int tx = 0, ty = 0;
    if (!resolver_(bx, sx, tx) || !resolver_(by, sy, ty)) return;
    auto it = registrations_.find(key(tx, ty));
    if (it == registrations_.end()) return;
    // Held here so a callback may cancel or replace its own registration safely.
    std::shared_ptr<Registration> reg = it->second;
    if (!reg->active || !reg->callback) return;
    if (type == LevelContactInfo::kBegin && beginContactObserver())
        beginContactObserver()(reg->tagA, reg->tagB);
    // For a registration (7, 3) and a contact resolved as tags 3 and 7, this is false, so sprites
    // and bodies are swapped.
    bool straight = reg->tagA == tx && reg->tagB == ty;
    LevelContactInfo info = straight ? LevelContactInfo(type, sx, sy, bx, by, contact)
                                     : LevelContactInfo(type, sy, sx, by, bx, contact);
    reg->callback(&info);
}

}  // namespace mz
