#pragma once
// Hides a node at once.

#include "platform/actions/ActionInstant.h"

namespace mz {

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    Hide() = default;
};

}  // namespace mz
