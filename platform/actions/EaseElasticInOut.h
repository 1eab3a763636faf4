#pragma once
// Oscillates out of the start and into the end.

#include "platform/actions/EaseElastic.h"

namespace mz {

class EaseElasticInOut : public EaseElastic {
public:
    static RefPtr<EaseElasticInOut> create(RefPtr<ActionInterval> action, float period = 0.45f);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseElasticInOut() = default;
};

}  // namespace mz
