#pragma once
// Runs actions at the same time; it lasts as long as its longest part.

#include <initializer_list>
#include <vector>

#include "platform/actions/ActionInterval.h"

namespace mz {

class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        double duration;
        bool finished;
    };
    std::vector<Part> parts_;  // one array: a step touches as little memory as it can
};

}  // namespace mz
