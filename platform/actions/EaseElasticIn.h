#pragma once
// Winds up with growing oscillations below the start before it goes.

#include "platform/actions/EaseElastic.h"

namespace mz {

class EaseElasticIn : public EaseElastic {
public:
    static RefPtr<EaseElasticIn> create(RefPtr<ActionInterval> action, float period = 0.3f);
    float ease(float t) const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    EaseElasticIn() = default;
};

}  // namespace mz
