#pragma once
// A level document read into plain data: the Tiled TMX map (XML) that people edit, turned into
// canvas points (y up, origin bottom left). Nothing here knows sprites or physics, so the reader
// can be tested and fuzzed alone.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace mz {

enum class LevelShapeKind { Rectangle, Ellipse, Polygon, Polyline, Point, Tile };
enum class LevelBodyKind { None, Static, Kinematic, Dynamic };

struct LevelObjectDesc {
    int id = 0;
    std::string uniqueName;  // property "unique_name", else the Tiled object name
    std::string layerName;
    LevelShapeKind kind = LevelShapeKind::Rectangle;

    // Canvas position of the object's anchor: the centre for rectangles, ellipses and tiles; the
    // first reference point (Tiled's x, y) for polygons, polylines and points.
    Vec2 position;
    float rotation = 0;  // degrees, clockwise positive (as Tiled and the scene graph)
    Size size;           // rectangles, ellipses, tiles
    // Polygon and polyline vertices relative to the anchor, y up, before rotation.
    std::vector<Vec2> points;

    // Tile objects.
    std::string frameName;  // file name of the tile's picture, no folders
    Size imageSize;
    bool flipX = false, flipY = false;
    bool visible = true;

    int tag = 0;
    int z = 0;
    LevelBodyKind body = LevelBodyKind::None;
    bool sensor = false;
    float density = 1.0f;
    float friction = 0.2f;
    float restitution = 0.0f;
    bool fixedRotation = false;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool circle = false;  // tile objects: property shape = "circle" gives a circle body

    std::string path;       // unique name of the polyline this object follows
    float pathSpeed = 0;    // points per second along the path (0: use pathTime)
    float pathTime = 0;     // seconds for one run along the path
    bool pathLoop = false;  // run forever (back and forth; round and round on a closed path)
    bool pathStartAtLaunch = false;
    bool pathFlipX = false, pathFlipY = false;  // mirror the sprite when it turns round

    std::string batch;  // name of the batch node that holds the sprite; empty: the layer itself

    // Every custom property as text, known or not, for game-specific use.
    std::map<std::string, std::string> properties;
};

struct LevelDocument {
    Size mapSize;  // canvas points
    bool hasBoundaries = false;
    Vec2 gravity;  // metres per second squared, y up
    std::map<std::string, std::string> properties;
    std::vector<LevelObjectDesc> objects;

    // False with a reason when the document is unusable as a whole; objects that are wrong on
    // their own are skipped, each with a log line.
    static bool parse(const char* data, std::size_t size, LevelDocument& out, std::string& error);
    static bool parse(const std::string& text, LevelDocument& out, std::string& error) {
        return parse(text.data(), text.size(), out, error);
    }

    const LevelObjectDesc* objectWithUniqueName(const std::string& name) const;

    // Limits of the coordinates and sizes a document may use, in points.
    static constexpr float kMaxCoordinate = 1.0e6f;
    static constexpr std::size_t kMaxPoints = 4096;
    // Every object becomes a body; the places need a few dozen, and a few thousand piled on each
    // other make every world step take seconds. A document with more is refused.
    static constexpr std::size_t kMaxObjects = 1000;
    // Dynamic bodies that start overlapping each other are pushed apart by the physics, every
    // overlapping pair a contact; a pile of a thousand in one spot makes half a million of them
    // and frames of seconds. A document whose dynamic objects' start boxes overlap in more pairs
    // than this is refused (the places have none; a heap of ninety would still pass).
    static constexpr std::size_t kMaxDynamicOverlaps = 4096;
    // Pairs of dynamic objects whose boxes (rotation allowed for) overlap where they start.
    std::size_t dynamicStartOverlaps() const;
};

}  // namespace mz
