#pragma once
// An action with a known length, the kind that sequences, spawns and repeats are built from.

#include "platform/actions/Action.h"

namespace mz {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    // The action that undoes this one, where one is defined (empty otherwise).
    virtual RefPtr<FiniteTimeAction> reverse() const;

protected:
    float duration_ = 0;
};

}  // namespace mz
