#pragma once
// How a place's maze is made: the description its fixed level was generated from (canvas area,
// cell grid, wall thickness, start and goal cells, loops, the pictures and boxes the maze lays
// around, side-view sensors, hint routes), read from a property list. File points, y down, as
// in the level documents; "keep_clear" boxes are canvas points, y up.

#include <optional>
#include <string>
#include <vector>

#include "level/MazeGrid.h"
#include "platform/base/Geometry.h"
#include "platform/data/Value.h"

namespace mz {

struct MazeDescription {
    struct Box {  // x0, y0, x1, y1
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    struct Hint {
        std::string name;    // the point list "<name>.plist"
        std::string prefix;  // piece names "<prefix>_<n>"
        float spacing = 24;
        bool centred = false;
        int shownTwice = 0;
        Vec2 offset;                  // the lane off the cell centres (y down) ...
        std::vector<int> offsetRows;  // ... in these rows (empty: all)
        std::vector<std::pair<MazeGrid::Cell, Vec2>> cellOffsets;
    };
    struct Figure {  // a character or a goal placed in a cell
        std::string uniqueName;
        Size size;
        bool placedAt = false;  // placed by an explicit centre, not by its cell
    };
    struct Route {  // one character: start and goal cells, its figures and its hint
        MazeGrid::Cell start, goal;
        Figure character, goalObject;
        std::optional<Hint> hint;
    };

    std::string sceneKey;
    Size canvas{568, 320};
    Box area;  // x, y, x + w, y + h of the maze area
    int cols = 1, rows = 1;
    float wall = 8;
    float minCorridor = 60;
    int loops = 0;
    bool closeMenuCorners = false;                      // "close": cells under the buttons are solid blocks
    std::vector<std::pair<std::string, Box>> pictures;  // cells they reach are left out
    std::vector<Box> keepClear;                         // canvas points, y up
    bool sideSensors = false;
    int sideSensorTag = 7;
    std::string sideSensorPrefix = "side_area";
    float sideSensorInset = 4;
    std::vector<Route> routes;  // the first is the player's

    // Empty, with the reason in `error`, when the list is not a usable description.
    static std::optional<MazeDescription> fromValue(const Value& root, std::string& error);
};

}  // namespace mz
