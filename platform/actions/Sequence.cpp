#include "platform/actions/Sequence.h"

namespace mz {

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    RefPtr<Sequence> s(new Sequence());
    double t = 0;
    for (const auto& a : actions) {
        if (!a) continue;  // a part that could not be made is left out rather than crashing the rest
        s->parts_.push_back(Part{a, t, a->getDuration()});
        t += a->getDuration();
    }
    s->initWithDuration(static_cast<float>(t));
    return s;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < parts_.size() && currentStarted_) parts_[current_].action->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = target_;
    bool atEnd = t >= 1;
    double now = static_cast<double>(t) * duration_;
    while (current_ < parts_.size()) {
        // No extra count on the part: the sequence holds it, and whoever steps the sequence (the
        // action manager, a composite) holds the sequence, also when a call-back stops it.
        const Part& p = parts_[current_];
        FiniteTimeAction* part = p.action.get();
        double start = p.start;
        double d = p.duration;
        if (!currentStarted_) {
            part->startWithTarget(target);
            currentStarted_ = true;
        }
        if (atEnd || now + kActionTimeEpsilon >= start + d) {
            part->update(1);
            part->stop();
            if (target_ == nullptr) return;  // stopped from inside the part
            ++current_;
            currentStarted_ = false;
            continue;
        }
        part->update(d > 0 ? clamp01((now - start) / d) : 1.f);
        break;
    }
}

RefPtr<FiniteTimeAction> Sequence::reverse() const {
    std::vector<RefPtr<FiniteTimeAction>> rev;
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        auto r = it->action->reverse();
        if (!r) return {};
        rev.push_back(r);
    }
    return create(rev);
}

}  // namespace mz
