#include "platform/director/Scheduler.h"

#include <algorithm>
#include <memory>

#include "platform/scene/Node.h"

namespace mz {

namespace {
// Frame times are floats; summing them can land a hair below an interval that is a whole
// number of frames. Treat that as reached so a 1/60 s timer fires every 1/60 s frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::Target* Scheduler::find(const void* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &targets_[it->second];
}

const Scheduler::Target* Scheduler::find(const void* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &targets_[it->second];
}

void Scheduler::schedule(const void* target, const std::string& key, Callback fn, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || !fn) return;
    Target* t = find(target);
    if (!t) {
        index_[target] = targets_.size();
        targets_.push_back(Target{target, paused, {}});
        t = &targets_.back();
    }
    for (Timer& timer : t->timers) {
        if (timer.key == key && !timer.removed) {
            // Scheduling again only changes the interval, as a re-schedule of a running timer should.
            timer.interval = std::max(0.f, interval);
            return;
        }
    }
    Timer timer;
    timer.key = key;
    timer.fn = std::make_shared<Callback>(std::move(fn));
    timer.interval = std::max(0.f, interval);
    timer.repeat = repeat;
    timer.delay = std::max(0.f, delay);
    timer.useDelay = delay > 0;
    t->timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    Target* t = find(target);
    if (!t) return;
    for (Timer& timer : t->timers)
        if (timer.key == key) timer.removed = true;
    needsCompact_ = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    const Target* t = find(target);
    if (!t) return false;
    return std::any_of(t->timers.begin(), t->timers.end(),
                       [&](const Timer& timer) { return timer.key == key && !timer.removed; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    Target* t = find(target);
    if (!t) return;
    for (Timer& timer : t->timers) timer.removed = true;
    // Forget the target at once: its address may be reused by a new node before compaction.
    t->target = nullptr;
    index_.erase(target);
    needsCompact_ = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (Target& t : targets_)
        for (Timer& timer : t.timers) timer.removed = true;
    needsCompact_ = true;
    if (!updating_) compact();
}

void Scheduler::pauseTarget(const void* target) {
    if (Target* t = find(target)) t->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (Target* t = find(target)) t->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    const Target* t = find(target);
    return t && t->paused;
}

bool Scheduler::advance(Timer& t, double dt, double& fireDt) {
    // Updates the timer's state before anything runs, so the callback may freely change timers.
    t.elapsed += dt;
    if (t.useDelay) {
        if (t.elapsed + kTimeEpsilon < t.delay) return false;
        fireDt = t.elapsed;
        t.elapsed = std::max(0.0, t.elapsed - t.delay);
        t.useDelay = false;
    } else {
        if (t.interval > 0 && t.elapsed + kTimeEpsilon < t.interval) return false;
        fireDt = t.elapsed;
        t.elapsed = 0;
    }
    ++t.timesExecuted;
    if (t.repeat != kRepeatForever && t.timesExecuted > t.repeat) {
        t.removed = true;
        needsCompact_ = true;
    }
    return true;
}

void Scheduler::update(float dt) {
    double step = static_cast<double>(dt) * timeScale_;
    ++updating_;
    // Timers added during this pass start with the next frame: iterate over the counts as they
    // were when the pass began, and look entries up by index because the vectors may grow.
    std::size_t targetCount = targets_.size();
    for (std::size_t ti = 0; ti < targetCount; ++ti) {
        std::size_t timerCount = targets_[ti].timers.size();
        for (std::size_t i = 0; i < timerCount; ++i) {
            if (targets_[ti].paused) break;
            Timer& timer = targets_[ti].timers[i];
            if (timer.removed) continue;
            double fireDt = 0;
            if (!advance(timer, step, fireDt)) continue;
            auto fn = timer.fn;  // shared: the callback may unschedule itself
            (*fn)(static_cast<float>(fireDt));
        }
    }
    --updating_;
    if (!updating_ && needsCompact_) compact();
}

void Scheduler::compact() {
    needsCompact_ = false;
    std::vector<Target> kept;
    kept.reserve(targets_.size());
    for (Target& t : targets_) {
        t.timers.erase(
            std::remove_if(t.timers.begin(), t.timers.end(), [](const Timer& x) { return x.removed; }),
            t.timers.end());
        if (t.target && !t.timers.empty()) kept.push_back(std::move(t));
    }
    targets_ = std::move(kept);
    index_.clear();
    for (std::size_t i = 0; i < targets_.size(); ++i) index_[targets_[i].target] = i;
}

}  // namespace mz
