#pragma once
// A grid of maze cells (row 0 at the top) with the openings between neighbours: carved into a
// perfect maze, given extra loops, solved. Cells can be left out of the maze (blocked): no
// corridor is carved into them.

#include <cstdint>
#include <random>
#include <vector>

namespace mz {

class MazeGrid {
public:
    struct Cell {
        int col = 0, row = 0;
        bool operator==(const Cell&) const = default;
    };
    // How the corridors are carved. depthFirst: long calm corridors, few branches.
    // randomPick: each step grows from a random carved cell, which leaves many short dead ends.
    enum class Carving { depthFirst, randomPick };

    MazeGrid(int cols, int rows);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    bool inside(Cell c) const { return c.col >= 0 && c.row >= 0 && c.col < cols_ && c.row < rows_; }

    void block(Cell c);
    bool isBlocked(Cell c) const;

    // Carves every cell that is not blocked and is reachable from the first free cell.
    void carve(Carving carving, std::mt19937& rng);
    // Opens `count` closed walls between free neighbours, chosen at random.
    void addLoops(int count, std::mt19937& rng);

    bool joined(Cell a, Cell b) const;
    void join(Cell a, Cell b);

    // Shortest route from start to goal through open walls, not through the cells to avoid;
    // empty when there is none.
    std::vector<Cell> solve(Cell start, Cell goal, const std::vector<Cell>& avoid = {}) const;

    // Free cells with exactly one opening, and free cells with three or more.
    int deadEnds() const;
    int branches() const;
    int openings(Cell c) const;

private:
    int index(Cell c) const { return c.row * cols_ + c.col; }
    // Free neighbours in the order right, left, down, up.
    std::vector<Cell> freeNeighbours(Cell c) const;

    int cols_, rows_;
    std::vector<std::uint8_t> blocked_;
    std::vector<std::uint8_t> openRight_;  // the wall between (c, r) and (c + 1, r) is open
    std::vector<std::uint8_t> openDown_;   // the wall between (c, r) and (c, r + 1) is open
};

}  // namespace mz
