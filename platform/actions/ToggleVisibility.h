#pragma once
// Flips a node's visibility at once.

#include "platform/actions/ActionInstant.h"

namespace mz {

class ToggleVisibility : public ActionInstant {
public:
    static RefPtr<ToggleVisibility> create();
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    ToggleVisibility() = default;
};

}  // namespace mz
