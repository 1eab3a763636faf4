#pragma once
// Actions change a node over time. The action manager steps every running action once a frame
// with the frame time; interval actions turn their elapsed time into a progress 0..1 for
// update(). Composites (sequence, spawn, repeat) hand time on exactly: time left over when one
// part finishes goes to the next part within the same frame.

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"

namespace mz {

class Node;

inline constexpr int kActionTagInvalid = -1;
// Elapsed time within this much of the end counts as the end (float frame times add up unevenly).
inline constexpr double kActionTimeEpsilon = 1e-6;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float dt);
    // Sets the state for progress t in [0, 1].
    virtual void update(float) {}

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kActionTagInvalid;
};

// An action with a known length.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    // The action that undoes this one, where one is defined (empty otherwise).
    virtual RefPtr<FiniteTimeAction> reverse() const { return {}; }

protected:
    float duration_ = 0;
};

// Happens at once: one update(1) on the first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

private:
    bool done_ = false;
};

// Runs for a duration; progress is elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ + kActionTimeEpsilon >= duration_; }
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }
    // Time by which the last step ran past the end (what a repeat carries into its next round).
    double overshoot() const { return elapsed_ > duration_ ? elapsed_ - duration_ : 0.0; }

protected:
    bool initWithDuration(float d);
    double elapsed_ = 0;
};

// ---- composites and the timing primitives

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float d);
    RefPtr<FiniteTimeAction> reverse() const override { return create(duration_); }
};

class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;  // start time of each part
    std::size_t current_ = 0;     // first part not yet finished
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override { return completed_ >= times_; }
    RefPtr<FiniteTimeAction> reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
};

class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<ActionInterval> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

// Changes the speed of the action it wraps.
class Speed : public Action {
public:
    static RefPtr<Speed> create(RefPtr<Action> action, float speed);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return inner_->isDone(); }
    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }

private:
    RefPtr<Action> inner_;
    float speed_ = 1;
};

// ---- call-backs

class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override { return create(fn_); }

private:
    std::function<void()> fn_;
};

// Passes the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override { return create(fn_); }

private:
    std::function<void(Node*)> fn_;
};

// Passes the node and a data word given at creation.
class CallFuncND : public ActionInstant {
public:
    static RefPtr<CallFuncND> create(std::function<void(Node*, void*)> fn, void* data);
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override { return create(fn_, data_); }

private:
    std::function<void(Node*, void*)> fn_;
    void* data_ = nullptr;
};

}  // namespace mz
