// The run-time maze generator on every place's description: each seed gives a maze its hint
// routes solve, whose walls keep off the boxes it was given and off the menu buttons' corners,
// the same maze again for the same seed; "small" has fewer dead ends and branches than "tricky".
// A damaged description is refused with its reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "level/GeneratedMaze.h"
#include "level/MazeDescription.h"
#include "level/MazeGenerator.h"
#include "platform/data/FileUtils.h"
#include "platform/data/PropertyList.h"
#include "tests/support/DirectorFixture.h"

namespace fs = std::filesystem;

namespace mz {
namespace {

// Seeds tried for each variant. With three variants that makes 150 mazes for every place.
constexpr int kSeeds = 50;

// A description with its file's name without the extension, which the failure messages use to tell
// the places apart.
struct Place {
    std::string key;
    MazeDescription description;
};

class MazeGeneratorTest : public DirectorFixture {
protected:
    static std::vector<Place> describedPlaces();
};

// Reads every maze_*.plist in the game data. A missing folder sets the error code instead of
// throwing, so the list comes back empty and the tests that use it skip themselves.
std::vector<Place> MazeGeneratorTest::describedPlaces() {
    std::vector<Place> out;
    const fs::path data = resourcesRoot() / "iphone5" / "Lite" / "en.lproj" / "GameData";
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(data, ec))
        if (e.path().filename().string().rfind("maze_", 0) == 0 && e.path().extension() == ".plist")
            files.push_back(e.path());
    // A directory is listed in no particular order, so sorting keeps the places in the same order
    // on every machine.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::string error;
        const Value root = PropertyList::readFile(f.string());
        std::optional<MazeDescription> d = MazeDescription::fromValue(root, error);
        // (a place laid with what only the offline tool lays keeps its fixed maze)
        if (!d && error.find("not laid at run time") != std::string::npos) continue;
        // Any other refusal fails the test that asked, but the loop goes on, so one run names
        // every damaged file.
        EXPECT_TRUE(d) << f << ": " << error;
        if (d) out.push_back({f.stem().string(), *d});
    }
    return out;
}

// Whether the segment a-b passes through the inside of the rectangle shrunk by `inset`.
bool crosses(Vec2 a, Vec2 b, const Rect& r, float inset) {
    // Clips the segment against the x range and then the y range, keeping the part from t0 to t1
    // that lies within both. From (0, 0) to (100, 0) against x 40 to 60, y -10 to 10 and inset
    // 0.5, x leaves 0.405 to 0.595 and y leaves it as it is, so the segment crosses.
    const float x0 = r.minX() + inset, x1 = r.maxX() - inset, y0 = r.minY() + inset, y1 = r.maxY() - inset;
    // A rectangle no wider or higher than twice the inset has no inside left, so nothing can cross
    // it.
    if (x0 >= x1 || y0 >= y1) return false;
    float t0 = 0, t1 = 1;
    const float d[2] = {b.x - a.x, b.y - a.y};
    const float lo[2] = {x0 - a.x, y0 - a.y}, hi[2] = {x1 - a.x, y1 - a.y};
    for (int k = 0; k < 2; ++k) {
        // The segment does not move along this axis, so dividing by d would blow up. It is either
        // outside the range for its whole length or not limited by it.
        if (std::fabs(d[k]) < 1e-6f) {
            if (lo[k] > 0 || hi[k] < 0) return false;
            continue;
        }
        float ta = lo[k] / d[k], tb = hi[k] / d[k];
        // A segment running towards smaller values meets the far side first, so the two ends are
        // put in order.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

bool overlaps(const Rect& a, const Rect& b, float tolerance) {
    const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return w > tolerance && h > tolerance;
}

std::vector<std::pair<std::string, Vec2>> designedFigures(const MazeDescription& d) {
    // The centres of the figures' designed cells (what the level documents hold for them).
    std::vector<std::pair<std::string, Vec2>> out;
    const float cw = (d.area.x1 - d.area.x0) / d.cols, ch = (d.area.y1 - d.area.y0) / d.rows;
    // The area's y counts down from the top while the canvas counts up, hence the subtraction.
    // With x0 8, x1 560 and 4 columns a cell is 138 wide, so column 0 has its centre at x 77.
    auto centre = [&](MazeGrid::Cell c) {
        return Vec2(d.area.x0 + (c.col + 0.5f) * cw, d.canvas.height - (d.area.y0 + (c.row + 0.5f) * ch));
    };
    // Each route gives two entries, the character at its start cell and the goal object at its
    // goal cell, under their unique names.
    for (const MazeDescription::Route& r : d.routes) {
        out.emplace_back(r.character.uniqueName, centre(r.start));
        out.emplace_back(r.goalObject.uniqueName, centre(r.goal));
    }
    return out;
}

// Writes each wall's left, bottom and width, cut to whole points, in the order of the list.
// Heights and routes are left out, so equal strings mean equal walls only as far as those three
// numbers go.
std::string fingerprint(const GeneratedMaze& m) {
    std::string s;
    for (const Rect& r : m.walls)
        s += std::to_string(static_cast<int>(r.minX())) + "," + std::to_string(static_cast<int>(r.minY())) +
             "," + std::to_string(static_cast<int>(r.size.width)) + ";";
    return s;
}

// Tries every place with all three variants and 50 seeds each. The first route found running
// through a wall ends the whole test, while a wall over a box is noted and the loop goes on. The
// trace names the place, variant and seed to run again.
TEST_F(MazeGeneratorTest, EverySeedOfEveryPlaceIsSolvableAndKeepsOffTheBoxes) {
    const std::vector<Place> places = describedPlaces();
    if (places.empty()) GTEST_SKIP() << "needs the generated GameData";
    for (const Place& p : places)
        for (MazeVariant v : {MazeVariant::small, MazeVariant::designed, MazeVariant::tricky})
            for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
                SCOPED_TRACE(p.key + " variant " + std::to_string(static_cast<int>(v)) + " seed " +
                             std::to_string(seed));
                // A decoration across the first inner upright line of the designed grid, in the
                // first row: the walls must keep off it.
                const MazeDescription& d = p.description;
                const float cw = (d.area.x1 - d.area.x0) / d.cols, ch = (d.area.y1 - d.area.y0) / d.rows;
                // The box is 24 by 16 and centred on the line between the first two columns,
                // halfway up the first row. A wall drawn on that line would cut through it.
                const std::vector<Rect> clear = {
                    Rect(d.area.x0 + cw - 12, d.canvas.height - (d.area.y0 + ch / 2) - 8, 24, 16)};
                std::string error;
                std::optional<GeneratedMaze> m =
                    MazeGenerator::generate(d, v, seed, designedFigures(d), clear, error);
                ASSERT_TRUE(m) << error;
                // Only routes with a hint come back in the maze, so those are counted and not all
                // of the description's routes.
                ASSERT_EQ(m->routes.size(),
                          std::count_if(p.description.routes.begin(), p.description.routes.end(),
                                        [](const auto& r) { return r.hint.has_value(); }));
                for (const GeneratedMaze::Route& route : m->routes) {
                    ASSERT_GE(route.corners.size(), 1u);
                    // Checks each pair of neighbouring corners, so a route with a single corner
                    // has nothing to check. The inset of 0.5 lets a route run along a wall's edge
                    // without counting as crossing it.
                    for (std::size_t i = 1; i < route.corners.size(); ++i)
                        for (const Rect& w : m->walls)
                            ASSERT_FALSE(crosses(route.corners[i - 1], route.corners[i], w, 0.5f))
                                << route.hintName << " runs through a wall at step " << i << " from "
                                << route.corners[i - 1].x << "," << route.corners[i - 1].y << " to "
                                << route.corners[i].x << "," << route.corners[i].y << " wall " << w.minX()
                                << "," << w.minY() << " " << w.size.width << "x" << w.size.height;
                }
                // The inner walls keep off the boxes (the area's rim, a picture's room and a
                // closed button corner keep theirs whatever crosses them).
                if (!d.pictures.empty() || d.closeMenuCorners) continue;
                // The area less one wall thickness on each side. The rim's walls lie outside it,
                // so the check below skips them. In canvas terms its lower edge comes from y1,
                // because the area's y runs downwards.
                const Rect inner(d.area.x0 + d.wall, d.canvas.height - d.area.y1 + d.wall,
                                 d.area.x1 - d.area.x0 - 2 * d.wall, d.area.y1 - d.area.y0 - 2 * d.wall);
                for (const Rect& w : m->walls) {
                    if (!overlaps(w, inner, 0)) continue;
                    for (const Rect& box : clear)
                        EXPECT_FALSE(overlaps(w, box, 0.5f)) << "a wall crosses the box";
                    // These boxes are used without turning y over, unlike the area and its cells.
                    for (const MazeDescription::Box& b : d.keepClear)
                        EXPECT_FALSE(overlaps(w, Rect(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0), 0.5f))
                            << "a wall crosses a box the place keeps clear";
                }
            }
}

TEST_F(MazeGeneratorTest, TheSameSeedGivesTheSameMazeAndOtherSeedsOthers) {
    const std::vector<Place> places = describedPlaces();
    if (places.empty()) GTEST_SKIP() << "needs the generated GameData";
    for (const Place& p : places) {
        std::string error;
        const auto figures = designedFigures(p.description);
        // Two calls with the same arguments, so any state kept between calls or randomness not
        // taken from the seed would show as a difference.
        const auto a = MazeGenerator::generate(p.description, MazeVariant::designed, 7, figures, {}, error);
        const auto b = MazeGenerator::generate(p.description, MazeVariant::designed, 7, figures, {}, error);
        ASSERT_TRUE(a && b) << p.key << ": " << error;
        EXPECT_EQ(fingerprint(*a), fingerprint(*b)) << p.key;
        // (a grid of a few cells, less its pictures' rooms, may have only one maze)
        for (MazeVariant v : {MazeVariant::designed, MazeVariant::tricky}) {
            if (p.description.cols * p.description.rows < 8) continue;
            std::set<std::string> seen;
            for (std::uint32_t seed = 1; seed <= 20; ++seed)
                seen.insert(
                    fingerprint(*MazeGenerator::generate(p.description, v, seed, figures, {}, error)));
            // Asks for only two different mazes out of 20 seeds, since a small grid may well
            // repeat itself.
            EXPECT_GE(seen.size(), 2u) << p.key << " draws the same maze for every seed";
        }
    }
}

TEST_F(MazeGeneratorTest, SmallHasWiderCellsAndFewerBranchesTrickyMoreDeadEnds) {
    const std::vector<Place> places = describedPlaces();
    if (places.empty()) GTEST_SKIP() << "needs the generated GameData";
    int widened = 0;
    for (const Place& p : places) {
        std::string error;
        const auto figures = designedFigures(p.description);
        // The totals are indexed by the variant's number, 1 for small to 3 for tricky, so slot 0
        // stays unused. They start at zero for every place.
        struct Sum {
            int deadEnds = 0, branches = 0;
        } sum[4];
        for (MazeVariant v : {MazeVariant::small, MazeVariant::designed, MazeVariant::tricky})
            for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
                const auto m = MazeGenerator::generate(p.description, v, seed, figures, {}, error);
                ASSERT_TRUE(m) << p.key << ": " << error;
                sum[static_cast<int>(v)].deadEnds += m->deadEnds;
                sum[static_cast<int>(v)].branches += m->branches;
                if (v == MazeVariant::small) {
                    // Wider cells mean fewer of them in the same area, so small may never have
                    // more cells than the description. Not every place can be widened, so the end
                    // of the test asks for one case in all.
                    EXPECT_LE(m->cols * m->rows, p.description.cols * p.description.rows);
                    widened += m->cols * m->rows < p.description.cols * p.description.rows ? 1 : 0;
                }
            }
        const Sum& small = sum[1];
        const Sum& designed = sum[2];
        const Sum& tricky = sum[3];
        // Over the seeds, on grids big enough to tell.
        if (p.description.cols * p.description.rows >= 12) {
            // Single mazes vary too much to compare, so the sums over all seeds are. Branches may
            // come out equal, but tricky has to have strictly more dead ends.
            EXPECT_LE(small.branches, designed.branches) << p.key << ": branches over " << kSeeds << " seeds";
            EXPECT_GT(tricky.deadEnds, designed.deadEnds)
                << p.key << ": dead ends over " << kSeeds << " seeds";
        }
    }
    EXPECT_GT(widened, 0) << "no place got wider cells";
}

TEST_F(MazeGeneratorTest, HintPointListsAreWhatTheOverlayReads) {
    GeneratedMaze m;
    // The fourth value decides how x is converted: 118.33 with false and 144 with true both give
    // 100 in the list, while y stays as it is. Two corners 48 apart give three points, numbered
    // from 1 after the route's name.
    GeneratedMaze::Route stretched{"p", "cmp_p", 24, false, 0, {Vec2(118.33333f, 50), Vec2(118.33333f, 98)}};
    const Value list = m.hintPointList(stretched);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.get("cmp_p_1").asString(), "{100.0, 50.0}");
    EXPECT_EQ(list.get("cmp_p_3").asString(), "{100.0, 98.0}");
    GeneratedMaze::Route centred{"q", "cmp_q", 24, true, 2, {Vec2(144, 50), Vec2(144, 98)}};
    const Value twice = m.hintPointList(centred);
    ASSERT_EQ(twice.size(), 4u);  // piece 2 shows at piece 3's point: its point is given twice
    EXPECT_EQ(twice.get("cmp_q_1").asString(), "{100.0, 50.0}");
    EXPECT_EQ(twice.get("cmp_q_2").asString(), twice.get("cmp_q_3").asString());
}

TEST_F(MazeGeneratorTest, ADamagedDescriptionIsRefusedWithItsReason) {
    // A description with just enough to be accepted. Each case below changes or adds one key, so a
    // refusal can only come from that key.
    auto base = [] {
        Value d = Value::dictionary();
        d.set("area", Value(Value::Array{8, 8, 552, 248}));
        d.set("grid", Value(Value::Array{4, 2}));
        d.set("start", Value(Value::Array{0, 0}));
        d.set("goal", Value(Value::Array{3, 1}));
        Value figure = Value::dictionary();
        figure.set("unique_name", "hero");
        figure.set("size", Value(Value::Array{40, 40}));
        d.set("character", figure);
        figure.set("unique_name", "home");
        d.set("goal_object", figure);
        return d;
    };
    std::string error;
    // Without this check the refusals below would prove nothing, as the base itself might be the
    // cause.
    ASSERT_TRUE(MazeDescription::fromValue(base(), error)) << error;
    struct Case {
        const char* what;
        const char* key;
        Value value;
        const char* reason;
    };
    // The reason is a part of the message to look for, not all of it. The empty obstacles list
    // shows that the key's presence alone is enough for a refusal.
    const Case cases[] = {
        {"no area", "area", Value("wide"), "no area"},
        {"a grid of no cells", "grid", Value(Value::Array{0, 2}), "no grid"},
        {"a huge grid", "grid", Value(Value::Array{1000, 1000}), "no grid"},
        {"a goal outside the grid", "goal", Value(Value::Array{9, 9}), "outside the grid"},
        {"no character", "character", Value(3), "no start and goal"},
        {"a negative wall", "wall", Value(-4), "wall thickness"},
        {"a picture without a box", "pictures", Value(Value::Array{Value::dictionary()}), "picture"},
        {"open menu corners", "menu_corners", Value("open"), "not laid at run time"},
        {"round obstacles", "obstacles", Value(Value::Array{}), "not laid at run time"},
    };
    for (const Case& c : cases) {
        Value d = base();
        d.set(c.key, c.value);
        // Cleared so that the reason left by the case before cannot satisfy the search.
        error.clear();
        EXPECT_FALSE(MazeDescription::fromValue(d, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    // A description has to be a dictionary at its top level, so a list is refused before any key
    // is read.
    EXPECT_FALSE(MazeDescription::fromValue(Value(Value::Array{}), error));
}

TEST_F(MazeGeneratorTest, APictureThatCutsTheMazeInTwoGivesNoMaze) {
    MazeDescription d;
    d.area = {8, 8, 560, 248};
    d.cols = 4;
    d.rows = 2;
    d.wall = 16;
    // Start and goal lie in the first and last column of the same row, so every way between them
    // has to pass the two middle columns.
    d.routes.push_back({{0, 0}, {3, 0}, {"hero", {40, 40}, false}, {"home", {40, 40}, false}, std::nullopt});
    // The columns are 138 wide, so the second runs from x 146 to 284 and the third from 284 to
    // 422. The picture's 200 to 300 reaches into both, over the full height, and leaves no row to
    // pass through.
    d.pictures.push_back({"tree", {200, 0, 300, 320}});  // the two middle columns
    std::string error;
    EXPECT_FALSE(MazeGenerator::generate(d, MazeVariant::designed, 1, {}, {}, error));
    // The message is checked as well, so a refusal for some other reason would not count.
    EXPECT_NE(error.find("cut the maze in two"), std::string::npos) << error;
}

}  // namespace
}  // namespace mz
