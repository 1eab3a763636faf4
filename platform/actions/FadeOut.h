#pragma once
// Fades a node from fully opaque to fully transparent.

#include "platform/actions/ActionInterval.h"

namespace mz {

class FadeOut : public ActionInterval {
public:
    static RefPtr<FadeOut> create(float duration);
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;
};

}  // namespace mz
