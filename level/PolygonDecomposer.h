#pragma once
// Turns a polygon of a level document into pieces Box2D accepts: convex, counter-clockwise, at
// most eight vertices, no welded or collinear points. Concave outlines are cut into triangles by
// ear clipping and the triangles merged back into larger convex pieces.

#include <vector>

#include "platform/base/Geometry.h"

namespace mz {

class PolygonDecomposer {
public:
    using Polygon = std::vector<Vec2>;

    static constexpr int kMaxVertices = 8;
    // Outlines with more points than this are refused (ear clipping is quadratic).
    static constexpr std::size_t kMaxInputPoints = 512;

    // Positive for counter-clockwise outlines (y up).
    static float signedArea(const Polygon& p);
    // True when no two non-neighbouring edges touch.
    static bool isSimple(const Polygon& p);
    static bool isConvex(const Polygon& p);
    // Drops points closer than minDistance to their predecessor and points on a straight line.
    static Polygon clean(const Polygon& p, float minDistance);

    // Convex pieces covering the outline; empty when the outline is self-intersecting, too
    // large or degenerate. minDistance and minArea are in the outline's units.
    static std::vector<Polygon> decompose(const Polygon& outline, float minDistance, float minArea);
};

}  // namespace mz
