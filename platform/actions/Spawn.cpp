#include "platform/actions/Spawn.h"

#include <algorithm>

namespace mz {

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    RefPtr<Spawn> s(new Spawn());
    float d = 0;
    for (const auto& a : actions) {
        if (!a) continue;
        s->actions_.push_back(a);
        d = std::max(d, a->getDuration());
    }
    s->initWithDuration(d);
    return s;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* part = actions_[i].get();  // held by this spawn, which its stepper holds
        double d = part->getDuration();
        if (t >= 1 || now + kActionTimeEpsilon >= d) {
            part->update(1);
            part->stop();
            finished_[i] = true;
            if (target_ == nullptr) return;
        } else {
            part->update(d > 0 ? clamp01(now / d) : 1.f);
        }
    }
}

RefPtr<FiniteTimeAction> Spawn::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> rev;
    for (const auto& a : actions_) {
        auto r = a->reverse();
        if (!r) return {};
        rev.push_back(r);
    }
    return create(rev);
}

}  // namespace mz
