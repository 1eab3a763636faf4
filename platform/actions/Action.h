#pragma once
// The base of everything that changes a node over time. The action manager steps every running
// action once a frame with the frame time; subclasses decide what a step means.

#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"

namespace mz {

class Node;

inline constexpr int kActionTagInvalid = -1;
// Elapsed time within this much of the end counts as the end (float frame times add up unevenly).
inline constexpr double kActionTimeEpsilon = 1e-6;

class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float dt);
    // Sets the state for progress t in [0, 1].
    virtual void update(float) {}

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kActionTagInvalid;
};

}  // namespace mz
