#pragma once
// Runs every action of every node once a frame. Targets are stepped in the order they first got
// an action, and actions in the order they were run, so a run is reproducible. Actions added
// during a step start stepping in the next frame.

#include <unordered_map>
#include <vector>

#include "platform/base/RefPtr.h"

namespace mz {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;  // null once the target's actions were all removed
        bool paused = false;
        bool hasHoles = false;                // some entries of `actions` are null
        std::vector<RefPtr<Action>> actions;  // null entries are removed actions awaiting compaction
    };
    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    // Notes one removed action or target; compacts once the garbage outweighs the live entries,
    // so removing n targets one by one (a scene leaving the stage) stays linear.
    void addGarbage(std::size_t n);
    void compact();

    std::vector<Element> elements_;
    std::unordered_map<const Node*, std::size_t> index_;
    int updating_ = 0;
    std::size_t garbage_ = 0;  // removed actions and targets not yet compacted away
};

}  // namespace mz
