#pragma once
// Makes a node visible at once.

#include "platform/actions/ActionInstant.h"

namespace mz {

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    Show() = default;
};

}  // namespace mz
