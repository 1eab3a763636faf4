#pragma once
// Makes the Box2D body of one level object: body kind, pose and damping from the object, and its
// fixtures from the object's geometry (box, circle, convex pieces of a polygon, two-sided edges
// of a polyline). Geometry Box2D would refuse is dropped with a log line instead.

#include <box2d/box2d.h>

#include <cstdint>

#include "level/LevelDocument.h"

namespace mz {

class LevelBodyBuilder {
public:
    // The body, or nullptr when the object has no body kind or no usable shape. bodyUserData
    // goes to the body, fixtureOwner to every fixture (it tells which bodies a level made).
    static b2Body* build(b2World& world, const LevelObjectDesc& object, std::uintptr_t bodyUserData,
                         std::uintptr_t fixtureOwner);

    // Four static edge bodies around the rectangle (points); the bottom one is returned.
    static b2Body* buildBoundaries(b2World& world, const Rect& area, std::uintptr_t fixtureOwner,
                                   b2Body* bodies[4]);
};

}  // namespace mz
