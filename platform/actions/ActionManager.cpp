/*
 * Steps the running actions of each node from update(). elements_ holds one live entry per node
 * with its actions in order, and index_ maps the node to its position there, so the two must
 * change together. Removal leaves null actions or a null target behind; compact() squeezes them
 * out and corrects index_, and is held back while updating_ is nonzero because the stepping loops
 * work with positions. A removed action leaves its list before its stop() is called, as stop() may
 * run other code.
 */
#include "platform/actions/ActionManager.h"

#include <algorithm>

#include "platform/actions/Action.h"
#include "platform/scene/Node.h"

namespace mz {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &elements_[it->second];
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &elements_[it->second];
}

// paused counts only for a target that has no element yet; an existing element keeps its own
// state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    RefPtr<Action> hold(action);  // a restart below may drop the only other count
    Element* e = find(target);
    if (!e) {
        index_[target] = elements_.size();
        elements_.push_back(Element{target, paused, false, {}});
        e = &elements_.back();
    }
    // Running an action that already runs would step it twice a frame; restart it instead.
    std::size_t restarted = 0;
    // The old entry becomes a hole and the action joins the end of the list, so a restart also
    // changes its place in the stepping order.
    for (auto& a : e->actions) {
        if (a.get() == action) {
            a.reset();
            e->hasHoles = true;
            ++restarted;
        }
    }
    e->actions.emplace_back(action);
    // Compacting moves elements: only once `e` is no longer needed.
    if (restarted) addGarbage(restarted);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    Element* e = find(target);
    if (!e) return;
    for (auto& a : e->actions) {
        if (a.get() == action) {
            RefPtr<Action> keep = a;  // stop() may run code that releases the last other count
            a.reset();
            e->hasHoles = true;
            keep->stop();
            addGarbage(1);
            break;
        }
    }
}

// With duplicate tags only the earliest match is removed.
void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (auto& a : e->actions) {
        if (a && a->getTag() == tag) {
            RefPtr<Action> keep = a;
            a.reset();
            e->hasHoles = true;
            keep->stop();
            addGarbage(1);
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* e = find(target);
    if (!e) return;
    std::vector<RefPtr<Action>> stopped;
    for (auto& a : e->actions)
        if (a) stopped.push_back(std::move(a));
    e->actions.clear();
    // Forget the target at once: it may be on its way out of memory.
    e->target = nullptr;
    index_.erase(target);
    for (auto& a : stopped) a->stop();
    // One unit for the element however many actions it held, because they were cleared and not
    // left as holes.
    addGarbage(1);
}

void ActionManager::removeAllActions() {
    // Copied first, as each removal can compact elements_ and shift what is being walked.
    std::vector<const Node*> targets;
    for (auto& e : elements_)
        if (e.target) targets.push_back(e.target);
    for (const Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* e = find(target);
    if (!e) return nullptr;
    for (const auto& a : e->actions)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    if (!e) return 0;
    return static_cast<unsigned>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const auto& a) { return a; }));
}

// A node with no element is ignored, so the pause is not remembered for actions added later.
void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    ++updating_;
    std::size_t count = elements_.size();
    // Elements are looked up by index each time, since a step that adds a new target can
    // reallocate elements_.
    for (std::size_t ei = 0; ei < count; ++ei) {
        if (elements_[ei].paused || !elements_[ei].target) continue;
        // The node must outlive the step even if an action removes it from its parent.
        RefPtr<Node> target(elements_[ei].target);
        std::size_t n = elements_[ei].actions.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Checked before each action, so that one which pauses the node also holds back the
            // rest in this frame.
            if (elements_[ei].paused || !elements_[ei].target) break;
            RefPtr<Action> action = elements_[ei].actions[i];
            if (!action) continue;
            action->step(dt);
            if (action->isDone() && elements_[ei].actions[i] == action) {
                elements_[ei].actions[i].reset();
                elements_[ei].hasHoles = true;
                ++garbage_;
                action->stop();
            }
        }
    }
    --updating_;
    if (!updating_ && garbage_) compact();
}

void ActionManager::addGarbage(std::size_t n) {
    garbage_ += n;
    // The threshold grows with the element count: with 10 elements it is 10 / 2 + 16 = 21, so
    // outside update() the 22nd removal compacts.
    if (!updating_ && garbage_ > elements_.size() / 2 + 16) compact();
}

void ActionManager::compact() {
    garbage_ = 0;
    // In place: elements keep their order (the stepping order) and only moved ones are re-indexed.
    std::size_t out = 0;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        Element& e = elements_[i];
        if (e.hasHoles) {
            e.actions.erase(
                std::remove_if(e.actions.begin(), e.actions.end(), [](const auto& a) { return !a; }),
                e.actions.end());
            e.hasHoles = false;
        }
        if (!e.target || e.actions.empty()) {
            // An element with a null target was already taken out of index_ when it was cleared;
            // one merely emptied of actions still has its entry there.
            if (e.target) index_.erase(e.target);
            continue;
        }
        // With A, an emptied B and C, out is 1 when i is 2, so C moves to slot 1 and its index is
        // corrected.
        if (out != i) {
            elements_[out] = std::move(e);
            index_[elements_[out].target] = out;
        }
        ++out;
    }
    elements_.resize(out);
}

}  // namespace mz
