#pragma once
// Changes the speed of the action it wraps.

#include "platform/actions/Action.h"

namespace mz {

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

}  // namespace mz
