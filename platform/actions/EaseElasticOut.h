#pragma once
// Overshoots the end and settles with shrinking oscillations.

#include "platform/actions/EaseElastic.h"

namespace mz {

class EaseElasticOut : public EaseElastic {
public:
    static RefPtr<EaseElasticOut> create(RefPtr<ActionInterval> action, float period = 0.3f);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseElasticOut() = default;
};

}  // namespace mz
