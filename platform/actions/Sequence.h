#pragma once
// Runs actions one after another. Time left over when one part finishes goes to the next part
// within the same frame, so a chain of parts lands on its frames exactly.

#include <initializer_list>
#include <vector>

#include "platform/actions/ActionInterval.h"

namespace mz {

class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        double start;     // seconds from the start of the sequence
        double duration;  // of the part
    };
    std::vector<Part> parts_;  // one array: a step touches as little memory as it can
    std::size_t current_ = 0;  // first part not yet finished
    bool currentStarted_ = false;
};

}  // namespace mz
