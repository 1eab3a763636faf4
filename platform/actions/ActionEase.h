#pragma once
// The base of the easing wrappers: runs an interval action with its progress bent by a curve
// (ease(0) = 0, ease(1) = 1; some curves overshoot in between).

#include "platform/actions/ActionInterval.h"

namespace mz {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The curve: eased progress for linear progress t in [0, 1].
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    bool initWithAction(RefPtr<ActionInterval> action);
    RefPtr<ActionInterval> inner_;
};

}  // namespace mz
