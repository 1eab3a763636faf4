#include "level/MazeGenerator.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "level/MazeGrid.h"

namespace mz {

namespace {

using Cell = MazeGrid::Cell;
using Box = MazeDescription::Box;  // file points, y down

constexpr int kRouteAttempts = 40;  // mazes carved at most for one that suits every character
constexpr int kCandidates = 16;     // mazes compared for the fewest walls left out

bool overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The cell layout of one maze: the area cut into cols x rows cells, walls centred on the lines.
struct Layout {
    float ax, ay, cw, ch, half;
    int cols, rows;
    Box interior(Cell c) const {
        return {ax + c.col * cw + half, ay + c.row * ch + half, ax + (c.col + 1) * cw - half,
                ay + (c.row + 1) * ch - half};
    }
    Vec2 centre(Cell c) const { return {ax + (c.col + 0.5f) * cw, ay + (c.row + 0.5f) * ch}; }
    Cell cellAt(Vec2 p) const {
        return {std::clamp(static_cast<int>(std::floor((p.x - ax) / cw)), 0, cols - 1),
                std::clamp(static_cast<int>(std::floor((p.y - ay) / ch)), 0, rows - 1)};
    }
};

struct Variant {
    int cols, rows;
    MazeGrid::Carving carving;
    int loops;
    bool fewBranches = false;
};

// Fewer, wider cells for "small", when the one character and its goal stand on their cells'
// centres (so they can move to the centres of their new cells) and no hint lane is laid off them.
bool mayWiden(const MazeDescription& d) {
    if (d.routes.size() > 1) return false;  // several characters share cells of their own grid
    if (d.closeMenuCorners) return false;   // a wide closed corner would be a block over the scenery
    for (const MazeDescription::Route& r : d.routes) {
        if (r.character.placedAt || r.goalObject.placedAt) return false;
        if (r.hint && (r.hint->offset != Vec2() || !r.hint->cellOffsets.empty())) return false;
    }
    return d.cols * d.rows > 2;
}

// The cells where other characters stand while character k is driven: they go one after
// another in the description's order, so the later ones still wait at their starts and the
// earlier ones have arrived at their goals.
std::vector<Cell> standing(const std::vector<std::pair<Cell, Cell>>& ends, std::size_t k) {
    std::vector<Cell> out;
    for (std::size_t j = 0; j < ends.size(); ++j) {
        const Cell c = j > k ? ends[j].first : ends[j].second;
        if (j != k && !(c == ends[k].first) && !(c == ends[k].second)) out.push_back(c);
    }
    return out;
}

// Whether a route passes a cell where another character stands.
bool routesPassOthers(const std::vector<std::vector<Cell>>& routes,
                      const std::vector<std::pair<Cell, Cell>>& ends) {
    for (std::size_t k = 0; k < routes.size(); ++k) {
        const std::vector<Cell> others = standing(ends, k);
        for (const Cell& c : routes[k])
            if (std::find(others.begin(), others.end(), c) != others.end()) return true;
    }
    return false;
}

Variant variantOf(const MazeDescription& d, MazeVariant v) {
    switch (v) {
        case MazeVariant::small:
            if (mayWiden(d))
                return {d.cols >= 3 ? std::max(2, (2 * d.cols + 2) / 3) : d.cols,
                        d.rows >= 3 ? d.rows - 1 : d.rows, MazeGrid::Carving::depthFirst, 0, true};
            return {d.cols, d.rows, MazeGrid::Carving::depthFirst, 0, true};
        case MazeVariant::tricky:
            return {d.cols, d.rows, MazeGrid::Carving::randomPick, 0};
        case MazeVariant::designed:
            break;
    }
    return {d.cols, d.rows, MazeGrid::Carving::depthFirst, d.loops};
}

std::optional<GeneratedMaze> layOut(const MazeDescription& d, Variant v, std::uint32_t seed,
                                    const std::vector<std::pair<std::string, Vec2>>& figures,
                                    const std::vector<Rect>& clear, std::string& error);

}  // namespace

std::optional<GeneratedMaze> MazeGenerator::generate(const MazeDescription& d, MazeVariant variant,
                                                     std::uint32_t seed,
                                                     const std::vector<std::pair<std::string, Vec2>>& figures,
                                                     const std::vector<Rect>& clear, std::string& error) {
    Variant v = variantOf(d, variant);
    if (v.cols != d.cols || v.rows != d.rows) {
        // Wider cells where the place allows them; the designed grid when an end would fall
        // under a picture or a button, or share its cell with another, or when the pictures
        // leave the wide maze with more branches than the designed grid's.
        std::optional<GeneratedMaze> wide = layOut(d, v, seed, figures, clear, error);
        v.cols = d.cols;
        v.rows = d.rows;
        std::optional<GeneratedMaze> narrow = layOut(d, v, seed, figures, clear, error);
        if (wide && (!narrow || wide->branches <= narrow->branches)) return wide;
        return narrow;
    }
    return layOut(d, v, seed, figures, clear, error);
}

namespace {

std::optional<GeneratedMaze> layOut(const MazeDescription& d, Variant v, std::uint32_t seed,
                                    const std::vector<std::pair<std::string, Vec2>>& figures,
                                    const std::vector<Rect>& clear, std::string& error) {
    const float W = d.canvas.width, H = d.canvas.height;
    auto toFile = [H](Vec2 p) { return Vec2(p.x, H - p.y); };
    auto toCanvas = [H](const Box& b) { return Rect(b.x0, H - b.y1, b.x1 - b.x0, b.y1 - b.y0); };

    Layout designed{
        d.area.x0, d.area.y0, (d.area.x1 - d.area.x0) / d.cols, (d.area.y1 - d.area.y0) / d.rows, d.wall / 2,
        d.cols,    d.rows};
    Layout g{
        d.area.x0, d.area.y0, (d.area.x1 - d.area.x0) / v.cols, (d.area.y1 - d.area.y0) / v.rows, d.wall / 2,
        v.cols,    v.rows};
    // The routes' cells in this layout: the designed cells, or the new cells under their centres.
    auto cellIn = [&](const Layout& l, Cell c) { return l.cellAt(designed.centre(c)); };
    std::vector<std::pair<Cell, Cell>> ends;
    for (const MazeDescription::Route& r : d.routes) ends.emplace_back(cellIn(g, r.start), cellIn(g, r.goal));
    // Ends that share a cell (several characters may start in one): wider cells must not add any.
    auto shared = [&](const Layout& l) {
        std::set<std::pair<int, int>> seen;
        int n = 0;
        for (const MazeDescription::Route& r : d.routes)
            for (Cell c : {cellIn(l, r.start), cellIn(l, r.goal)})
                n += seen.insert({c.col, c.row}).second ? 0 : 1;
        return n;
    };
    if (shared(g) > shared(designed)) {
        error = "two ends of the routes share a cell";
        return std::nullopt;
    }
    if (std::min(g.cw, g.ch) - d.wall < d.minCorridor - 0.5f) {
        error = "its corridors would be narrower than the description allows";
        return std::nullopt;
    }

    const float size = MazeGenerator::kMenuButton + MazeGenerator::kMenuMargin;
    const Box zones[] = {{0, H - size, size, H}, {W - size, H - size, W, H}};
    std::set<std::pair<int, int>> cornerCells, pictureCells;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c) {
            const Box in = g.interior({c, r});
            for (const Box& z : zones)
                if (overlap(in, z)) cornerCells.insert({c, r});
            for (const auto& [name, box] : d.pictures)
                if (overlap(in, box)) pictureCells.insert({c, r});
        }
    auto isPicture = [&](Cell c) { return pictureCells.count({c.col, c.row}) > 0; };
    auto isCorner = [&](Cell c) { return cornerCells.count({c.col, c.row}) > 0; };

    MazeGrid blank(g.cols, g.rows);
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c)
            if (isPicture({c, r}) || (d.closeMenuCorners && isCorner({c, r}))) blank.block({c, r});
    for (auto [s, e] : ends)
        if (blank.isBlocked(s) || blank.isBlocked(e)) {
            error = "a start or goal lies under a picture or a menu button";
            return std::nullopt;
        }
    // Several characters: a route through a cell where another one stands would be blocked by
    // it, so such a maze is carved again from the next seeds until no route is.
    // Of several mazes carved from the seed, the one whose walls cross the fewest pictures keeps
    // the most walls (a wall across a picture is left out).
    MazeGrid grid = blank, best = blank;
    std::vector<std::vector<Cell>> cellRoutes, bestRoutes;
    int fewestOpened = -1;
    for (int attempt = 0; attempt < kRouteAttempts && (fewestOpened < 0 || attempt < kCandidates);
         ++attempt) {
        int opened = 0;
        grid = blank;
        std::mt19937 rng(seed + static_cast<std::uint32_t>(attempt) * 7919u);
        grid.carve(v.carving, rng);
        // Past half the tries, a loop or two more gives the routes a way round.
        grid.addLoops(
            v.loops + std::max(0, attempt - kRouteAttempts / 2) / 5 + (attempt >= kRouteAttempts / 2 ? 1 : 0),
            rng);

        // No wall crosses a box to keep clear: the two cells it would part are joined instead.
        std::vector<Box> keep;
        for (const Box& b : d.keepClear) keep.push_back({b.x0, H - b.y1, b.x1, H - b.y0});
        for (const Rect& r : clear) keep.push_back({r.minX(), H - r.maxY(), r.maxX(), H - r.minY()});
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.cols; ++c) {
                const Cell a{c, r};
                for (Cell b : {Cell{c + 1, r}, Cell{c, r + 1}}) {
                    if (!g.cols || b.col >= g.cols || b.row >= g.rows || grid.joined(a, b)) continue;
                    if (grid.isBlocked(a) || grid.isBlocked(b)) continue;  // a room keeps its rim
                    Box seg;
                    if (b.col != a.col) {
                        const float x = g.ax + b.col * g.cw;
                        seg = {x - g.half, g.ay + a.row * g.ch - g.half, x + g.half,
                               g.ay + (a.row + 1) * g.ch + g.half};
                    } else {
                        const float y = g.ay + b.row * g.ch;
                        seg = {g.ax + a.col * g.cw - g.half, y - g.half, g.ax + (a.col + 1) * g.cw + g.half,
                               y + g.half};
                    }
                    for (const Box& k : keep)
                        if (overlap(seg, k)) {
                            grid.join(a, b);
                            ++opened;
                            break;
                        }
                }
            }
        cellRoutes.clear();
        for (std::size_t k = 0; k < ends.size(); ++k) {
            std::vector<Cell> route = grid.solve(ends[k].first, ends[k].second, standing(ends, k));
            if (route.empty()) route = grid.solve(ends[k].first, ends[k].second);
            if (route.empty()) {
                error = "the pictures cut the maze in two";
                return std::nullopt;
            }
            cellRoutes.push_back(std::move(route));
        }
        if (routesPassOthers(cellRoutes, ends)) continue;
        // "small" also wants few branches: the boxes' openings add some.
        if (v.fewBranches) opened += grid.branches();
        if (fewestOpened < 0 || opened < fewestOpened) {
            fewestOpened = opened;
            best = grid;
            bestRoutes = cellRoutes;
        }
    }
    if (fewestOpened < 0) {
        error = "every maze tried led a character through another's place";
        return std::nullopt;
    }
    grid = std::move(best);
    cellRoutes = std::move(bestRoutes);
    GeneratedMaze out;
    out.cols = g.cols;
    out.rows = g.rows;
    out.deadEnds = grid.deadEnds();
    out.branches = grid.branches();
    // A picture's cells open into each other: one room, walled only round its rim.
    for (auto [c, r] : pictureCells)
        for (Cell n : {Cell{c + 1, r}, Cell{c, r + 1}})
            if (isPicture(n)) grid.join({c, r}, n);

    // Walls: merged runs along each grid line, so a level has few bodies.
    auto wall = [&](float x0, float y0, float x1, float y1) {
        out.walls.push_back(toCanvas({x0, y0, x1, y1}));
    };
    for (int j = 0; j <= g.rows; ++j) {
        int run = -1;
        for (int i = 0; i <= g.cols; ++i) {
            const bool closed = i < g.cols && (j == 0 || j == g.rows || !grid.joined({i, j - 1}, {i, j}));
            if (closed && run < 0) run = i;
            if (!closed && run >= 0) {
                wall(g.ax + run * g.cw - g.half, g.ay + j * g.ch - g.half, g.ax + i * g.cw + g.half,
                     g.ay + j * g.ch + g.half);
                run = -1;
            }
        }
    }
    for (int i = 0; i <= g.cols; ++i) {
        int run = -1;
        for (int j = 0; j <= g.rows; ++j) {
            const bool closed = j < g.rows && (i == 0 || i == g.cols || !grid.joined({i - 1, j}, {i, j}));
            if (closed && run < 0) run = j;
            if (!closed && run >= 0) {
                wall(g.ax + i * g.cw - g.half, g.ay + run * g.ch - g.half, g.ax + i * g.cw + g.half,
                     g.ay + j * g.ch + g.half);
                run = -1;
            }
        }
    }
    // Under the buttons: a closed cell is solid, a filled one loses the button's corner.
    for (auto [c, r] : cornerCells) {
        if (isPicture({c, r})) continue;
        const Box in = g.interior({c, r});
        if (d.closeMenuCorners) {
            wall(in.x0, in.y0, in.x1, in.y1);
            continue;
        }
        for (const Box& z : zones)
            if (overlap(in, z))
                wall(std::max(in.x0, z.x0), std::max(in.y0, z.y0), std::min(in.x1, z.x1),
                     std::min(in.y1, z.y1));
    }

    // Side-view areas: stretches of horizontal corridor between cells that open up or down.
    if (d.sideSensors) {
        out.sideSensorTag = d.sideSensorTag;
        out.sideSensorPrefix = d.sideSensorPrefix;
        auto horizontal = [&](Cell c) {
            const bool h = grid.joined(c, {c.col - 1, c.row}) || grid.joined(c, {c.col + 1, c.row});
            const bool vert = grid.joined(c, {c.col, c.row - 1}) || grid.joined(c, {c.col, c.row + 1});
            return h && !vert;
        };
        const float inset = d.sideSensorInset;
        for (int j = 0; j < g.rows; ++j)
            for (int i = 0; i < g.cols;) {
                if (!horizontal({i, j})) {
                    ++i;
                    continue;
                }
                int k = i;
                while (k + 1 < g.cols && horizontal({k + 1, j}) && grid.joined({k, j}, {k + 1, j})) ++k;
                const float x0 = g.ax + i * g.cw + (grid.joined({i, j}, {i - 1, j}) ? 0 : g.half + inset);
                const float x1 =
                    g.ax + (k + 1) * g.cw - (grid.joined({k, j}, {k + 1, j}) ? 0 : g.half + inset);
                const float y0 = g.ay + j * g.ch + g.half + inset,
                            y1 = g.ay + (j + 1) * g.ch - g.half - inset;
                out.sideSensors.push_back(toCanvas({x0, y0, x1, y1}));
                i = k + 1;
            }
    }

    // Figures on wider cells move to their new cells' centres, beside a button if it reaches in.
    auto besideMenu = [&](Vec2 at, Size s) {
        for (const Box& z : zones) {
            const Box box{at.x - s.width / 2, at.y - s.height / 2, at.x + s.width / 2, at.y + s.height / 2};
            if (!overlap(box, z)) continue;
            const float dx = z.x0 <= 0 ? z.x1 - box.x0 : z.x0 - box.x1;
            const float dy = z.y0 - box.y1;
            if (std::fabs(dx) <= std::fabs(dy))
                at.x += dx;
            else
                at.y += dy;
        }
        return at;
    };
    const bool widened = g.cols != d.cols || g.rows != d.rows;
    auto figureAt = [&](const MazeDescription::Figure& f, Cell c) {
        if (widened) {
            const Vec2 p = besideMenu(g.centre(c), f.size);
            out.placements.push_back({f.uniqueName, Vec2(p.x, H - p.y)});
            return p;
        }
        for (const auto& [name, at] : figures)
            if (name == f.uniqueName) return toFile(at);
        return g.centre(c);
    };

    for (std::size_t k = 0; k < d.routes.size(); ++k) {
        const MazeDescription::Route& r = d.routes[k];
        figureAt(r.character, ends[k].first);
        const Vec2 goalAt = figureAt(r.goalObject, ends[k].second);
        if (!r.hint) continue;
        const MazeDescription::Hint& h = *r.hint;
        GeneratedMaze::Route route{h.name, h.prefix, h.spacing, h.centred, h.shownTwice, {}};
        for (Cell c : cellRoutes[k]) {
            Vec2 p = g.centre(c);
            bool moved = false;
            for (const auto& [cell, offset] : h.cellOffsets)
                if (cell == c) {
                    p = p + offset;
                    moved = true;
                }
            const bool inRow = h.offsetRows.empty() || std::find(h.offsetRows.begin(), h.offsetRows.end(),
                                                                 c.row) != h.offsetRows.end();
            if (!moved && inRow) p = p + h.offset;
            // Through a cell whose corner is filled for a button: beside the fill, where the
            // character fits.
            if (isCorner(c) && !d.closeMenuCorners) p = besideMenu(p, r.character.size);
            route.corners.push_back(p);
        }
        // A lane, or a goal off its cell's centre: the route still ends on the goal.
        if (route.corners.back().distance(goalAt) > 0.5f) route.corners.push_back(goalAt);
        for (Vec2& p : route.corners) p = Vec2(p.x, H - p.y);
        out.routes.push_back(std::move(route));
    }
    return out;
}

}  // namespace

}  // namespace mz
