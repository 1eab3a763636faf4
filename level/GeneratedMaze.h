#pragma once
// One maze drawn by the generator for one visit of a place: its walls and side-view sensor areas
// as canvas rectangles (y up), the figures it moved into other cells, and each character's hint
// route. It turns itself into the level objects the loader adds and into the hint point lists
// the overlay reads.

#include <string>
#include <vector>

#include "level/LevelDocument.h"
#include "platform/base/Geometry.h"
#include "platform/data/Value.h"

namespace mz {

struct GeneratedMaze {
    struct Route {
        std::string hintName;  // the point list the overlay asks for
        std::string prefix;    // piece names "<prefix>_<n>"
        float spacing = 24;
        bool centred = false;
        int shownTwice = 0;
        std::vector<Vec2> corners;  // canvas points, y up: start cell centre ... goal
    };
    struct Placement {
        std::string uniqueName;
        Vec2 centre;  // canvas points, y up
    };

    int cols = 0, rows = 0;
    std::vector<Rect> walls;
    std::vector<Rect> sideSensors;
    int sideSensorTag = 7;
    std::string sideSensorPrefix = "side_area";
    std::vector<Placement> placements;
    std::vector<Route> routes;
    int deadEnds = 0, branches = 0;

    // Static wall rectangles ("walls" layer) and sensor areas ("sensors" layer) for the loader.
    std::vector<LevelObjectDesc> levelObjects() const;
    // The route's hint point list as the overlay reads it from a file: "<prefix>_<n>" -> "{x, y}"
    // in the 480 x 320 art frame (x - 44 for the centred overlay), one every `spacing` points.
    Value hintPointList(const Route& route) const;

    // Points every `spacing` along the polyline, both ends included.
    static std::vector<Vec2> spaced(const std::vector<Vec2>& points, float spacing);
    // The document without what a new maze replaces: its walls, sensor areas and hint routes.
    static LevelDocument withoutMaze(const LevelDocument& document);
};

}  // namespace mz
