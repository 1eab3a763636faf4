/*
 * Matches a tap against rows of nodes in table order and starts the reaction of the first match,
 * or of every match.
 */
#include "Classes/maze/TapReactionTable.h"

#include "Classes/app/GameSound.h"
#include "Classes/maze/BaseMaze.h"
#include "platform/scene/Node.h"

// The returned check holds the bare pointer, so the node must outlive it.
std::function<bool()> TapReactionTable::whileRunning(const mz::Node* node) {
    return [node] { return !node || node->numberOfRunningActions() != 0; };
}

TapReactionTable::Hit TapReactionTable::inGroup(mz::Node* node, const mz::Node* group, float margin) {
    Hit hit(node);
    hit.group = group;
    hit.inGroup = true;
    hit.margin = margin;
    return hit;
}

bool TapReactionTable::contains(const Hit& hit, mz::Vec2 point) {
    if (!hit.node) return false;
    // A negative inset grows the box: margin 8 turns 20 x 20 into 36 x 36.
    const mz::Rect box = BaseMaze::RectInset(hit.node->boundingBox(), -hit.margin, -hit.margin);
    if (!hit.inGroup) return box.containsPoint(point);
    // A null group is a miss, not a test in the place's own space.
    return hit.group && box.containsPoint(hit.group->convertToNodeSpace(point));
}

bool TapReactionTable::contains(const Row& row, mz::Vec2 point) {
    for (const Hit& hit : row.hit)
        if (contains(hit, point)) return true;
    return false;
}

void TapReactionTable::start(const Row& row) {
    if (row.busy && row.busy()) return;
    if (row.sound) playSoundEffect(row.sound);
    if (row.action) row.action();
}

bool TapReactionTable::react(mz::Vec2 point) const {
    for (const Row& row : rows_) {
        if (!contains(row, point)) continue;
        // A busy row starts nothing but still ends the search, so the tap does not fall through to
        // a later row.
        start(row);
        return true;
    }
    return false;
}

void TapReactionTable::reactAll(mz::Vec2 point) const {
    for (const Row& row : rows_)
        if (contains(row, point)) start(row);
}
