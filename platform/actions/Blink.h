#pragma once
// Blinks a node: the duration is split into `blinks` equal slices, each hidden for its first
// half and shown for its second. The visibility from before the action comes back when it ends
// or is stopped.

#include "platform/actions/ActionInterval.h"

namespace mz {

class Blink : public ActionInterval {
public:
    static RefPtr<Blink> create(float duration, unsigned blinks);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    Blink() = default;
    unsigned blinks_ = 1;
    bool originalVisible_ = true;
};

}  // namespace mz
