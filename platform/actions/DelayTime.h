#pragma once
// Waits: an interval that changes nothing.

#include "platform/actions/ActionInterval.h"

namespace mz {

class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float d);
    RefPtr<FiniteTimeAction> reverse() const override;
};

}  // namespace mz
