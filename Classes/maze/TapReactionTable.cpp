/*
 * Finds the rows whose nodes lie under a tap and starts their reactions, unless a row reports
 * itself busy.
 */
#include "Classes/maze/TapReactionTable.h"

#include "Classes/app/GameResources.h"
#include "platform/scene/Node.h"

// The node is captured as a plain pointer, so it must outlive the returned function.
std::function<bool()> TapReactionTable::whileRunning(const mz::Node* node) {
    return [node] { return !node || node->numberOfRunningActions() != 0; };
}

bool TapReactionTable::contains(const Row& row, mz::Vec2 point) {
    for (const mz::Node* node : row.hit)
        if (node && node->boundingBox().containsPoint(point)) return true;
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
        // The tap counts as taken even if the row was busy, so rows further down do not react in
        // its place.
        start(row);
        return true;
    }
    return false;
}

void TapReactionTable::reactAll(mz::Vec2 point) const {
    for (const Row& row : rows_)
        if (contains(row, point)) start(row);
}
