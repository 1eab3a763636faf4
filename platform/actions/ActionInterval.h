#pragma once
// An action that runs for a duration; its progress is elapsed / duration. Elapsed time is kept
// in double so long runs of float frame times do not drift.

#include "platform/actions/FiniteTimeAction.h"

namespace mz {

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
    static float clamp01(double t) { return static_cast<float>(t < 0 ? 0.0 : t > 1 ? 1.0 : t); }
    double elapsed_ = 0;
};

}  // namespace mz
