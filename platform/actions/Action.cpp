#include "platform/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace mz {

namespace {
float clamp01(double t) { return static_cast<float>(std::clamp(t, 0.0, 1.0)); }
}  // namespace

// ---------------------------------------------------------------- base

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

bool ActionInterval::initWithDuration(float d) {
    duration_ = std::max(0.f, d);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    if (duration_ <= 0 || elapsed_ + kActionTimeEpsilon >= duration_)
        update(1);
    else
        update(clamp01(elapsed_ / duration_));
}

// ---------------------------------------------------------------- delay

RefPtr<DelayTime> DelayTime::create(float d) {
    RefPtr<DelayTime> a(new DelayTime());
    a->initWithDuration(d);
    return a;
}

// ---------------------------------------------------------------- sequence

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    RefPtr<Sequence> s(new Sequence());
    double t = 0;
    for (const auto& a : actions) {
        if (!a) continue;  // a part that could not be made is left out rather than crashing the rest
        s->actions_.push_back(a);
        s->starts_.push_back(t);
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
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = target_;
    bool atEnd = t >= 1;
    double now = static_cast<double>(t) * duration_;
    while (current_ < actions_.size()) {
        // Keep the part alive: a call-back may stop this very sequence.
        RefPtr<FiniteTimeAction> part = actions_[current_];
        double start = starts_[current_];
        double d = part->getDuration();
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
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        auto r = (*it)->reverse();
        if (!r) return {};
        rev.push_back(r);
    }
    return create(rev);
}

// ---------------------------------------------------------------- spawn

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
        RefPtr<FiniteTimeAction> part = actions_[i];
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

// ---------------------------------------------------------------- repeat

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    if (!action) return {};
    RefPtr<Repeat> r(new Repeat());
    r->inner_ = std::move(action);
    r->times_ = times;
    r->initWithDuration(r->inner_->getDuration() * static_cast<float>(times));
    return r;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = target_;
    double rounds = t >= 1 ? static_cast<double>(times_) : static_cast<double>(t) * times_;
    if (inner_->getDuration() <= 0) rounds = t >= 1 || duration_ <= 0 ? times_ : rounds;
    while (completed_ < times_ && rounds + kActionTimeEpsilon >= completed_ + 1.0) {
        inner_->update(1);
        inner_->stop();
        if (target_ == nullptr) return;
        ++completed_;
        if (completed_ < times_) inner_->startWithTarget(target);
    }
    if (completed_ < times_) inner_->update(clamp01(rounds - completed_));
}

RefPtr<FiniteTimeAction> Repeat::reverse() const {
    auto r = inner_->reverse();
    if (!r) return {};
    return create(r, times_);
}

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> action) {
    if (!action) return {};
    RefPtr<RepeatForever> r(new RepeatForever());
    r->inner_ = std::move(action);
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    inner_->step(dt);
    // Carry the time past the end of a round into the next round, so the phase never drifts;
    // a long frame may complete several rounds.
    for (int rounds = 0; inner_->isDone() && target_ != nullptr; ++rounds) {
        double carry = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target);
        if (inner_->getDuration() <= 0 || rounds > 10000) break;
        if (carry <= 0) break;
        inner_->step(static_cast<float>(carry));
    }
}

// ---------------------------------------------------------------- speed

RefPtr<Speed> Speed::create(RefPtr<Action> action, float speed) {
    if (!action) return {};
    RefPtr<Speed> s(new Speed());
    s->inner_ = std::move(action);
    s->speed_ = speed;
    return s;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

void Speed::step(float dt) { inner_->step(dt * speed_); }

// ---------------------------------------------------------------- call-backs

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    RefPtr<CallFunc> a(new CallFunc());
    a->fn_ = std::move(fn);
    return a;
}

void CallFunc::update(float) {
    if (fn_) fn_();
}

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    RefPtr<CallFuncN> a(new CallFuncN());
    a->fn_ = std::move(fn);
    return a;
}

void CallFuncN::update(float) {
    if (fn_) fn_(target_);
}

RefPtr<CallFuncND> CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    RefPtr<CallFuncND> a(new CallFuncND());
    a->fn_ = std::move(fn);
    a->data_ = data;
    return a;
}

void CallFuncND::update(float) {
    if (fn_) fn_(target_, data_);
}

}  // namespace mz
