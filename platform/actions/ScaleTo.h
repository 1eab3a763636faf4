#pragma once
// Scales a node to a factor (or separate X and Y factors) over a duration.

#include "platform/actions/ActionInterval.h"

namespace mz {

class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

}  // namespace mz
