#pragma once
// The base of the power-curve easings, which take a rate (the exponent).

#include "platform/actions/ActionEase.h"

namespace mz {

class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }
    void setRate(float r) { rate_ = r; }

protected:
    float rate_ = 2;
};

}  // namespace mz
