#pragma once
// The base of the elastic easings: a decaying sine wave with a period (in progress units) that
// overshoots the ends.

#include "platform/actions/ActionEase.h"

namespace mz {

class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return period_; }
    void setPeriod(float p) { period_ = p; }

protected:
    float period_ = 0.3f;
};

}  // namespace mz
