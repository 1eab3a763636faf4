#pragma once
// What a place does when the child taps its decorations, as a table: each row names the nodes
// that take the tap, when the reaction is still busy (the tap is then swallowed, so a running
// reaction never starts twice), the sound it plays and what it does. Either the first row whose
// node contains the point takes the tap (react), or every such row does (reactAll: pictures that
// overlap react together).

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/base/Geometry.h"

namespace mz {
class Node;
}

class TapReactionTable {
public:
    // A node whose bounding box takes the tap, in its parent's space: a node straight on the
    // place takes the point as it is (rows list such nodes bare); for one inside a group see
    // inGroup.
    struct Hit {
        Hit(mz::Node* node) : node(node) {}

        mz::Node* node;
        const mz::Node* group = nullptr;
        bool inGroup = false;
        float margin = 0;
    };

    struct Row {
        // Any of these takes the tap; null nodes (or null groups) are skipped, as for a picture
        // the place could not build.
        std::vector<Hit> hit;
        // True while the reaction may not start; empty: never busy.
        std::function<bool()> busy;
        // Played when the reaction starts; null: none.
        const char* sound;
        std::function<void()> action;
    };

    TapReactionTable(std::initializer_list<Row> rows) : rows_(rows) {}

    // `node` inside `group`: the point is carried into the group's space first; a margin grows
    // the box on every side, for a small picture a child's finger would miss.
    static Hit inGroup(mz::Node* node, const mz::Node* group, float margin = 0);

    // Busy while `node` runs an action (or when there is no node).
    static std::function<bool()> whileRunning(const mz::Node* node);

    // The reaction of the first row that contains `point`; returns whether a row took the tap
    // (busy or not).
    bool react(mz::Vec2 point) const;
    // The reaction of every row that contains `point` and is not busy, in row order.
    void reactAll(mz::Vec2 point) const;

private:
    static bool contains(const Hit& hit, mz::Vec2 point);
    static bool contains(const Row& row, mz::Vec2 point);
    static void start(const Row& row);

    std::vector<Row> rows_;
};
