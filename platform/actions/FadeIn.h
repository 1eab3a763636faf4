#pragma once
// Fades a node from fully transparent to fully opaque.

#include "platform/actions/ActionInterval.h"

namespace mz {

class FadeIn : public ActionInterval {
public:
    static RefPtr<FadeIn> create(float duration);
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;
};

}  // namespace mz
