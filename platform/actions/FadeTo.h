#pragma once
// Changes a node's opacity to a value over a duration.

#include <cstdint>

#include "platform/actions/ActionInterval.h"

namespace mz {

class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    std::uint8_t from_ = 255, to_ = 255;
};

}  // namespace mz
