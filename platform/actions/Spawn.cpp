/*
 * Drives several actions from one clock: update turns the fraction t into seconds and gives each
 * unfinished part its own fraction, so a 1 s part in a 2 s spawn gets 0.5 at t = 0.25. The
 * finished flags, cleared by startWithTarget, decide which parts still get updates and which still
 * need a stop.
 */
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
        s->parts_.push_back(Part{a, a->getDuration(), false});
        d = std::max(d, a->getDuration());
    }
    s->initWithDuration(d);
    return s;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& p : parts_) {
        p.finished = false;
        p.action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (auto& p : parts_)
        if (!p.finished) p.action->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double now = static_cast<double>(t) * duration_;
    for (auto& p : parts_) {
        if (p.finished) continue;
        FiniteTimeAction* part = p.action.get();  // held by this spawn, which its stepper holds
        double d = p.duration;
        if (t >= 1 || now + kActionTimeEpsilon >= d) {
            // The part sees an exact 1 before its stop, even when a long frame jumps past its end.
            part->update(1);
            part->stop();
            p.finished = true;
            // Once the target is gone, later parts get no update in this pass.
            if (target_ == nullptr) return;
        } else {
            part->update(d > 0 ? clamp01(now / d) : 1.f);
        }
    }
}

RefPtr<FiniteTimeAction> Spawn::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> rev;
    for (const auto& p : parts_) {
        auto r = p.action->reverse();
        // One part without a reverse leaves the whole spawn without one.
        if (!r) return {};
        rev.push_back(r);
    }
    return create(rev);
}

}  // namespace mz
