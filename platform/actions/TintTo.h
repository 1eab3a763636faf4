#pragma once
// Changes a node's colour to a value over a duration.

#include <cstdint>

#include "platform/actions/ActionInterval.h"
#include "platform/base/Geometry.h"

namespace mz {

class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo() = default;
    Color3B from_, to_;
};

}  // namespace mz
