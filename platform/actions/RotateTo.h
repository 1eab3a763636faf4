#pragma once
// Turns a node to an angle in degrees the short way round (never more than half a turn) and
// ends with the rotation set to exactly that angle.

#include "platform/actions/ActionInterval.h"

namespace mz {

class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo() = default;
    float end_ = 0;
    float start_ = 0;
    float delta_ = 0;
};

}  // namespace mz
