/*
 * Converts a generated maze into what the level code consumes: static rectangles for its walls and
 * sensors, and a dictionary of numbered hint points for a route. spaced() first lays points along
 * the route's corners, and hintPointList() then maps them from canvas to art coordinates.
 * withoutMaze() clears the matching layers from a document, so the new objects can take their
 * place.
 */
#include "level/GeneratedMaze.h"

#include <cmath>
#include <cstdio>

namespace mz {

namespace {
// The 480 point art width becomes 480 * 1.1833333 = 568 canvas points.
constexpr float kFrameStretch = 1.1833333f;  // canvas x = art frame x * this
// Half of what a 480 wide overlay leaves free on a 568 wide canvas: (568 - 480) / 2.
constexpr float kCentredShift = 44;          // canvas x = list x + this for the centred overlay
constexpr int kFirstObjectId = 100000;       // above any id a level document uses

LevelObjectDesc rectangle(const Rect& r, int id) {
    LevelObjectDesc o;
    o.id = id;
    o.kind = LevelShapeKind::Rectangle;
    o.position = Vec2(r.midX(), r.midY());
    o.size = r.size;
    o.body = LevelBodyKind::Static;
    return o;
}
}  // namespace

std::vector<LevelObjectDesc> GeneratedMaze::levelObjects() const {
    std::vector<LevelObjectDesc> out;
    // One counter runs through walls and sensors, so no two generated objects share an id.
    int id = kFirstObjectId;
    for (const Rect& r : walls) {
        LevelObjectDesc o = rectangle(r, id++);
        o.layerName = "walls";
        out.push_back(std::move(o));
    }
    int n = 0;
    for (const Rect& r : sideSensors) {
        LevelObjectDesc o = rectangle(r, id++);
        o.layerName = "sensors";
        o.uniqueName = sideSensorPrefix + "_" + std::to_string(++n);
        o.tag = sideSensorTag;
        o.sensor = true;
        out.push_back(std::move(o));
    }
    return out;
}

std::vector<Vec2> GeneratedMaze::spaced(const std::vector<Vec2>& points, float spacing) {
    if (points.empty() || spacing <= 0) return points;
    std::vector<Vec2> out = {points.front()};
    // Distance walked since the last point, carried round corners. With spacing 24 and legs of 30
    // and 40, the first leg places a point at 24 and carries 6, so the second starts at 18.
    float carry = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        const float seg = a.distance(b);
        float d = spacing - carry;
        while (seg > 0 && d <= seg + 1e-4f) {
            out.push_back(a + (b - a) * (d / seg));
            d += spacing;
        }
        if (seg > 0) carry = std::fmod(carry + seg, spacing);
    }
    // The end is added only when it is more than half a spacing away from the last point, which
    // avoids two crowded pieces at the goal.
    if (out.back().distance(points.back()) > spacing / 2) out.push_back(points.back());
    return out;
}

Value GeneratedMaze::hintPointList(const Route& route) const {
    std::vector<Vec2> slots = spaced(route.corners, route.spacing);
    // The overlay shows piece `shownTwice` at the next piece's point: that piece gets no point
    // of its own, so the path has no gap.
    const auto twice = static_cast<std::size_t>(route.shownTwice);
    // With shownTwice 2, points p1 p2 p3 become p1 p2 p2 p3. Zero, a negative number or one past
    // the list changes nothing.
    if (twice > 0 && twice < slots.size())
        slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(twice), slots[twice - 1]);
    Value list = Value::dictionary();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Canvas x 142 becomes 98 for the centred overlay and 120 for the stretched one; y is the
        // same in both.
        const float x = route.centred ? slots[i].x - kCentredShift : slots[i].x / kFrameStretch;
        char point[64];
        std::snprintf(point, sizeof point, "{%.1f, %.1f}", x, slots[i].y);
        list.set(route.prefix + "_" + std::to_string(i + 1), Value(point));
    }
    return list;
}

LevelDocument GeneratedMaze::withoutMaze(const LevelDocument& document) {
    LevelDocument out = document;
    out.objects.clear();
    for (const LevelObjectDesc& o : document.objects)
        if (o.layerName != "walls" && o.layerName != "sensors" && o.layerName != "hints")
            out.objects.push_back(o);
    return out;
}

}  // namespace mz
