#pragma once
// The base of the bounce easings: a ball dropped on the end value, bouncing three times.

#include "platform/actions/ActionEase.h"

namespace mz {

class EaseBounce : public ActionEase {
public:
    // The bounce-out curve: 0 at 0, 1 at 1, touching 1 at each bounce.
    static float bounceTime(float t);
};

}  // namespace mz
