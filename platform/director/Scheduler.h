#pragma once
// Per-target timers. A timer fires every frame (interval 0) or once its interval has elapsed,
// optionally after a first delay and for a limited number of repeats. Targets can be paused as
// a whole (a node off stage, or the node's own pause). Timers may be added or removed from
// inside a timer callback.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace mz {

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // `repeat` counts extra runs after the first (0: run once); kRepeatForever for no limit.
    void schedule(const void* target, const std::string& key, Callback fn, float interval, unsigned repeat,
                  float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Advances every timer of every unpaused target by dt.
    void update(float dt);

    // Speed factor applied to dt (1 = real time).
    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

private:
    struct Timer {
        std::string key;
        std::shared_ptr<Callback> fn;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned repeat = 0;
        unsigned timesExecuted = 0;
        bool useDelay = false;
        bool removed = false;
    };
    struct Target {
        const void* target = nullptr;
        bool paused = false;
        std::vector<Timer> timers;
    };

    Target* find(const void* target);
    const Target* find(const void* target) const;
    // True when the timer fires this frame, with the time it reports in fireDt.
    bool advance(Timer& t, double dt, double& fireDt);
    void compact();

    std::vector<Target> targets_;                         // in order of first scheduling (deterministic)
    std::unordered_map<const void*, std::size_t> index_;  // target -> position in targets_
    float timeScale_ = 1;
    int updating_ = 0;
    bool needsCompact_ = false;
};

}  // namespace mz
