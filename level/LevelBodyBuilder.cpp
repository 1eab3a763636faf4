/*
 * Turns level object descriptions into Box2D bodies. build() places a body, picks a helper by
 * shape and lets it attach fixtures, and each helper returns how many it made, so that a body left
 * with none is destroyed again. Input lengths are in points and become metres before Box2D sees
 * them. buildBoundaries() separately fences an area with four edges.
 */
#include "level/LevelBodyBuilder.h"

#include <cmath>
#include <vector>

#include "level/LevelUnits.h"
#include "level/PolygonDecomposer.h"
#include "platform/base/Log.h"

namespace mz {

namespace {

// Below these (in metres) Box2D welds points or rejects shapes, so they are not offered to it.
constexpr float kMinLength = 2.0f * b2_linearSlop;
constexpr float kMinArea = 1.0e-5f;

b2BodyType bodyType(LevelBodyKind k) {
    switch (k) {
        case LevelBodyKind::Kinematic:
            return b2_kinematicBody;
        case LevelBodyKind::Dynamic:
            return b2_dynamicBody;
        default:
            return b2_staticBody;
    }
}

// A template without a shape. Each helper copies it and points the copy at a local shape, which is
// enough because CreateFixture clones the shape.
b2FixtureDef fixtureDef(const LevelObjectDesc& o, std::uintptr_t owner) {
    b2FixtureDef fd;
    fd.density = o.density;
    fd.friction = o.friction;
    fd.restitution = o.restitution;
    fd.isSensor = o.sensor;
    fd.userData.pointer = owner;
    return fd;
}

std::vector<b2Vec2> toMeters(const std::vector<Vec2>& pts) {
    std::vector<b2Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts) out.push_back(LevelUnits::pointsToMeters(p));
    return out;
}

int addBox(b2Body* body, const b2FixtureDef& base, float hw, float hh) {
    // The arguments are half extents, so they are doubled before the test. With Box2D's default
    // slop of 0.005 the limit is 0.01 m, and a half width of 0.004 is rejected.
    if (hw * 2 < kMinLength || hh * 2 < kMinLength) return 0;
    b2PolygonShape box;
    box.SetAsBox(hw, hh);
    b2FixtureDef fd = base;
    fd.shape = &box;
    body->CreateFixture(&fd);
    return 1;
}

int addCircle(b2Body* body, const b2FixtureDef& base, float radius) {
    if (radius < kMinLength) return 0;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fd = base;
    fd.shape = &circle;
    body->CreateFixture(&fd);
    return 1;
}

// Expects points relative to the body's origin. One outline may become several convex fixtures,
// all with the same material and owner.
int addPolygon(b2Body* body, const b2FixtureDef& base, const std::vector<Vec2>& points, int id) {
    std::vector<Vec2> metres;
    metres.reserve(points.size());
    for (Vec2 p : points)
        metres.push_back(Vec2(LevelUnits::pointsToMeters(p.x), LevelUnits::pointsToMeters(p.y)));
    auto pieces = PolygonDecomposer::decompose(metres, kMinLength, kMinArea);
    if (pieces.empty()) {
        log("Level: object %d has a self-intersecting, degenerate or oversized polygon; no body", id);
        return 0;
    }
    int made = 0;
    for (const auto& piece : pieces) {
        // Each piece must fit b2_maxPolygonVertices, since the copy loop does not check the count.
        b2Vec2 v[b2_maxPolygonVertices];
        int n = 0;
        for (Vec2 p : piece) v[n++] = b2Vec2(p.x, p.y);
        b2PolygonShape shape;
        shape.Set(v, n);
        b2FixtureDef fd = base;
        fd.shape = &shape;
        body->CreateFixture(&fd);
        ++made;
    }
    return made;
}

int addEdges(b2Body* body, const b2FixtureDef& base, const std::vector<Vec2>& points, bool closed) {
    // Separate two-sided edges: a chain in this Box2D collides on one side only, and a wall
    // must stop the character from both.
    std::vector<b2Vec2> v = toMeters(points);
    int made = 0;
    std::size_t n = v.size();
    // Four points give three segments when open; when closed, the modulo below adds a fourth from
    // the last point back to the first.
    std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        b2Vec2 a = v[i], b = v[(i + 1) % n];
        // A segment that is too short is skipped, leaving a gap smaller than the limit; the next
        // one still starts at its own first point.
        if ((b - a).Length() < kMinLength) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        b2FixtureDef fd = base;
        fd.shape = &edge;
        body->CreateFixture(&fd);
        ++made;
    }
    return made;
}

// Area centroid of an outline (its vertex mean when the area vanishes).
Vec2 centroid(const std::vector<Vec2>& pts) {
    // The sum a is twice the signed area, hence the division by 3a rather than 6a. For the unit
    // square a is 2 and cx is 3, giving 3 / 6 = 0.5. Reversing the winding flips both signs and
    // leaves the result unchanged.
    double a = 0, cx = 0, cy = 0, mx = 0, my = 0;
    for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
        const Vec2 &u = pts[i], &v = pts[(i + 1) % n];
        double cr = double(u.x) * v.y - double(v.x) * u.y;
        a += cr;
        cx += (double(u.x) + v.x) * cr;
        cy += (double(u.y) + v.y) * cr;
        mx += u.x;
        my += u.y;
    }
    if (std::fabs(a) < 1e-9)
        return pts.empty() ? Vec2() : Vec2(float(mx / pts.size()), float(my / pts.size()));
    return Vec2(float(cx / (3 * a)), float(cy / (3 * a)));
}

}  // namespace

// Returns null when the object wants no body, the world is locked, no fixture could be made or the
// mass is not finite; in the last two cases the body already created is destroyed first. The world
// owns the returned body.
b2Body* LevelBodyBuilder::build(b2World& world, const LevelObjectDesc& o, std::uintptr_t bodyUserData,
                                std::uintptr_t fixtureOwner) {
    if (o.body == LevelBodyKind::None || o.kind == LevelShapeKind::Point) return nullptr;
    if (world.IsLocked()) {
        log("Level: object %d cannot get a body during a world step", o.id);
        return nullptr;
    }
    b2BodyDef bd;
    bd.type = bodyType(o.body);
    bd.position = LevelUnits::pointsToMeters(o.position);
    // Converts degrees to radians and flips the direction: a rotation of 90 becomes -pi/2.
    bd.angle = -o.rotation * b2_pi / 180.0f;
    // A polygon's body sits at the outline's centroid, not at Tiled's first point: Box2D moves
    // the inertia to the body origin in single precision, which fails for far-off shapes.
    std::vector<Vec2> outline = o.points;
    if (o.kind == LevelShapeKind::Polygon) {
        Vec2 c = centroid(outline);
        for (Vec2& p : outline) p -= c;
        // The outline was shifted by -c, so the body moves by c turned through its angle and the
        // shape stays where it was. With c = (2, 0) m and a rotation of 90, the body moves by (0,
        // -2).
        bd.position += b2Mul(b2Rot(bd.angle), LevelUnits::pointsToMeters(c));
    }
    bd.fixedRotation = o.fixedRotation;
    bd.linearDamping = o.linearDamping;
    bd.angularDamping = o.angularDamping;
    bd.userData.pointer = bodyUserData;
    b2Body* body = world.CreateBody(&bd);

    b2FixtureDef base = fixtureDef(o, fixtureOwner);
    const float hw = LevelUnits::pointsToMeters(o.size.width) / 2;
    const float hh = LevelUnits::pointsToMeters(o.size.height) / 2;
    int made = 0;
    switch (o.kind) {
        case LevelShapeKind::Rectangle:
            made = addBox(body, base, hw, hh);
            break;
        case LevelShapeKind::Tile:
            // A round tile takes the smaller half extent, so the circle stays inside the tile: 32
            // by 48 points gives a radius of 16 points, in metres.
            made = o.circle ? addCircle(body, base, std::min(hw, hh)) : addBox(body, base, hw, hh);
            break;
        case LevelShapeKind::Ellipse:
            // Half axes within 1% of each other count as a circle, so 100 and 99.5 do while 100
            // and 90 become a polygon with as many corners as Box2D allows in one shape.
            if (std::fabs(hw - hh) <= 0.01f * std::max(hw, hh)) {
                made = addCircle(body, base, hw);
            } else {
                std::vector<Vec2> ring;
                for (int i = 0; i < b2_maxPolygonVertices; ++i) {
                    float a = 2 * b2_pi * float(i) / b2_maxPolygonVertices;
                    // Back to points, because addPolygon converts its input to metres itself.
                    ring.push_back(Vec2(LevelUnits::metersToPoints(hw * std::cos(a)),
                                        LevelUnits::metersToPoints(hh * std::sin(a))));
                }
                made = addPolygon(body, base, ring, o.id);
            }
            break;
        case LevelShapeKind::Polygon:
            made = addPolygon(body, base, outline, o.id);
            break;
        case LevelShapeKind::Polyline:
            made = addEdges(body, base, o.points, false);
            break;
        case LevelShapeKind::Point:
            break;
    }
    if (made == 0) {
        log("Level: object %d has no usable shape; no body", o.id);
        world.DestroyBody(body);
        return nullptr;
    }
    // Extreme sizes or densities can overflow single precision, and such a body would spread
    // invalid numbers through the simulation.
    if (!std::isfinite(body->GetMass()) || !std::isfinite(body->GetInertia())) {
        log("Level: object %d gives a body without a usable mass; no body", o.id);
        world.DestroyBody(body);
        return nullptr;
    }
    return body;
}

b2Body* LevelBodyBuilder::buildBoundaries(b2World& world, const Rect& area, std::uintptr_t fixtureOwner,
                                          b2Body* bodies[4]) {
    const Vec2 corners[4] = {{area.minX(), area.minY()},
                             {area.maxX(), area.minY()},
                             {area.maxX(), area.maxY()},
                             {area.minX(), area.maxY()}};
    // A default body definition is static and sits at the world's origin, so the corners can be
    // used directly as edge coordinates. The edges follow the corners round from the minY side,
    // the modulo closing the loop; the caller's array receives all four bodies, and the first is
    // also returned.
    for (int i = 0; i < 4; ++i) {
        b2BodyDef bd;
        bodies[i] = world.CreateBody(&bd);
        b2EdgeShape edge;
        edge.SetTwoSided(LevelUnits::pointsToMeters(corners[i]),
                         LevelUnits::pointsToMeters(corners[(i + 1) % 4]));
        b2FixtureDef fd;
        fd.shape = &edge;
        fd.userData.pointer = fixtureOwner;
        bodies[i]->CreateFixture(&fd);
    }
    return bodies[0];
}

}  // namespace mz
