/*
 * Keeps a maze as cells plus one open flag per wall, and carves, solves and measures it. Cells
 * have to be blocked before carve, which grows a tree of openings over the free cells; addLoops
 * then opens further walls, so several routes can exist. solve searches those openings breadth
 * first. Randomness comes solely from the caller's generator, so the number and order of draws
 * decide the maze.
 */
#include "level/MazeGrid.h"

#include <algorithm>
#include <deque>

namespace mz {

namespace {
// A uniform pick below n from the generator's raw output: the same sequence on every platform,
// which the standard distributions do not promise.
std::size_t pick(std::mt19937& rng, std::size_t n) {
    // A remainder by 0 is undefined, so n = 0 gives 0 without drawing from the generator.
    return n ? static_cast<std::size_t>(rng() % n) : 0;
}
}  // namespace

// Sizes below 1 become 1. The wall flags take their size from blocked_, which the class declares,
// and so initialises, before them.
MazeGrid::MazeGrid(int cols, int rows)
    : cols_(std::max(1, cols)),
      rows_(std::max(1, rows)),
      blocked_(static_cast<std::size_t>(cols_ * rows_), 0),
      openRight_(blocked_.size(), 0),
      openDown_(blocked_.size(), 0) {}

void MazeGrid::block(Cell c) {
    if (inside(c)) blocked_[static_cast<std::size_t>(index(c))] = 1;
}

bool MazeGrid::isBlocked(Cell c) const {
    // Outside counts as blocked, so callers can probe past the border; the inside test must come
    // first to keep the index in range.
    return !inside(c) || blocked_[static_cast<std::size_t>(index(c))] != 0;
}

std::vector<MazeGrid::Cell> MazeGrid::freeNeighbours(Cell c) const {
    std::vector<Cell> out;
    for (Cell n :
         {Cell{c.col + 1, c.row}, Cell{c.col - 1, c.row}, Cell{c.col, c.row + 1}, Cell{c.col, c.row - 1}})
        if (!isBlocked(n)) out.push_back(n);
    return out;
}

bool MazeGrid::joined(Cell a, Cell b) const {
    if (!inside(a) || !inside(b)) return false;
    // A wall is stored once, with its left or upper cell, so both argument orders reach the same
    // flag: (2, 0) with (1, 0) reads openRight_ of (1, 0).
    if (b.row == a.row && b.col == a.col + 1) return openRight_[static_cast<std::size_t>(index(a))] != 0;
    if (a.row == b.row && a.col == b.col + 1) return openRight_[static_cast<std::size_t>(index(b))] != 0;
    if (b.col == a.col && b.row == a.row + 1) return openDown_[static_cast<std::size_t>(index(a))] != 0;
    if (a.col == b.col && a.row == b.row + 1) return openDown_[static_cast<std::size_t>(index(b))] != 0;
    return false;
}

void MazeGrid::join(Cell a, Cell b) {
    // Cells that are not direct neighbours match no case below and change nothing.
    if (!inside(a) || !inside(b)) return;
    if (b.row == a.row && b.col == a.col + 1) openRight_[static_cast<std::size_t>(index(a))] = 1;
    if (a.row == b.row && a.col == b.col + 1) openRight_[static_cast<std::size_t>(index(b))] = 1;
    if (b.col == a.col && b.row == a.row + 1) openDown_[static_cast<std::size_t>(index(a))] = 1;
    if (a.col == b.col && a.row == b.row + 1) openDown_[static_cast<std::size_t>(index(b))] = 1;
}

void MazeGrid::carve(Carving carving, std::mt19937& rng) {
    Cell start{-1, -1};
    for (int r = 0; r < rows_ && start.col < 0; ++r)
        for (int c = 0; c < cols_; ++c)
            if (!isBlocked({c, r})) {
                start = {c, r};
                break;
            }
    if (start.col < 0) return;
    std::vector<std::uint8_t> seen(blocked_.size(), 0);
    seen[static_cast<std::size_t>(index(start))] = 1;
    std::vector<Cell> active = {start};
    while (!active.empty()) {
        // Depth-first grows from the newest cell; the random pick mostly from any carved cell.
        std::size_t at = active.size() - 1;
        // About three steps in four choose among all active cells, possibly the newest again.
        // Depth first makes neither draw.
        if (carving == Carving::randomPick && pick(rng, 4) != 0) at = pick(rng, active.size());
        const Cell c = active[at];
        std::vector<Cell> next;
        for (Cell n : freeNeighbours(c))
            if (!seen[static_cast<std::size_t>(index(n))]) next.push_back(n);
        if (next.empty()) {
            // A cell without unseen neighbours can never gain one, so it leaves the list, which is
            // what ends the loop.
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        const Cell n = next[pick(rng, next.size())];
        join(c, n);
        seen[static_cast<std::size_t>(index(n))] = 1;
        active.push_back(n);
    }
}

void MazeGrid::addLoops(int count, std::mt19937& rng) {
    std::vector<std::pair<Cell, Cell>> closed;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            const Cell a{c, r};
            if (isBlocked(a)) continue;
            // Looking only right and down lists each wall once.
            for (Cell b : {Cell{c + 1, r}, Cell{c, r + 1}})
                if (!isBlocked(b) && !joined(a, b)) closed.emplace_back(a, b);
        }
    for (int i = 0; i < count && !closed.empty(); ++i) {
        const std::size_t k = pick(rng, closed.size());
        join(closed[k].first, closed[k].second);
        closed.erase(closed.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

std::vector<MazeGrid::Cell> MazeGrid::solve(Cell start, Cell goal, const std::vector<Cell>& avoid) const {
    if (isBlocked(start) || isBlocked(goal)) return {};
    std::vector<int> previous(blocked_.size(), -2);  // -2 unseen, -1 the start
    std::deque<Cell> queue = {start};
    previous[static_cast<std::size_t>(index(start))] = -1;
    while (!queue.empty()) {
        const Cell c = queue.front();
        queue.pop_front();
        if (c == goal) break;
        // Marking a cell when it is queued keeps its first, shortest link. The goal may be entered
        // even when it is in avoid, and the start is not checked against it.
        for (Cell n : freeNeighbours(c))
            if (previous[static_cast<std::size_t>(index(n))] == -2 && joined(c, n) &&
                (n == goal || std::find(avoid.begin(), avoid.end(), n) == avoid.end())) {
                previous[static_cast<std::size_t>(index(n))] = index(c);
                queue.push_back(n);
            }
    }
    if (previous[static_cast<std::size_t>(index(goal))] == -2) return {};
    std::vector<Cell> route;
    // Follows the links back from the goal; with 5 columns, index 7 is column 2, row 1.
    for (int i = index(goal); i != -1; i = previous[static_cast<std::size_t>(i)])
        route.push_back({i % cols_, i / cols_});
    std::reverse(route.begin(), route.end());
    return route;
}

int MazeGrid::openings(Cell c) const {
    int n = 0;
    for (Cell m : freeNeighbours(c)) n += joined(c, m) ? 1 : 0;
    return n;
}

int MazeGrid::deadEnds() const {
    int n = 0;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (!isBlocked({c, r}) && openings({c, r}) == 1) ++n;
    return n;
}

int MazeGrid::branches() const {
    int n = 0;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (!isBlocked({c, r}) && openings({c, r}) >= 3) ++n;
    return n;
}

}  // namespace mz
