/*
 * Cuts an outline into small convex pieces, reading turns, crossings and area from the sign of a
 * cross product. The outline is cleaned, tested for self-contact and turned counter-clockwise
 * first, and the later steps rely on that order. A convex outline that is small enough comes back
 * whole; others are clipped into triangles, which are then merged in pairs. An outline that fails
 * a check gives an empty list.
 */
#include "level/PolygonDecomposer.h"

#include <algorithm>
#include <cmath>

namespace mz {

namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn. (0,0), (2,0), (2,1) gives
// 2.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Only a bounding box test, so q must already be known to lie on the line through p and r.
bool onSegment(Vec2 p, Vec2 q, Vec2 r) {
    return std::min(p.x, r.x) <= q.x && q.x <= std::max(p.x, r.x) && std::min(p.y, r.y) <= q.y &&
           q.y <= std::max(p.y, r.y);
}

bool segmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // A zero means that an end point is on the other segment's line, which the strict signs above
    // leave out.
    if (d1 == 0 && onSegment(c, a, d)) return true;
    if (d2 == 0 && onSegment(c, b, d)) return true;
    if (d3 == 0 && onSegment(a, c, b)) return true;
    if (d4 == 0 && onSegment(a, d, b)) return true;
    return false;
}

// Needs a counter-clockwise triangle; points on its border count as inside.
bool pointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Convex and counter-clockwise with every turn clearly left.
bool strictlyConvex(const PolygonDecomposer::Polygon& p, float minArea) {
    std::size_t n = p.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= minArea) return false;
    return PolygonDecomposer::signedArea(p) > minArea;
}

// Joins two convex pieces that share the edge a→b of the first (b→a in the second).
bool tryMerge(const PolygonDecomposer::Polygon& p, const PolygonDecomposer::Polygon& q,
              PolygonDecomposer::Polygon& out, float minArea) {
    std::size_t n = p.size(), m = q.size();
    // The shared edge's two points are counted in both pieces, so two triangles join into 3 + 3 -
    // 2 = 4 points.
    if (n + m - 2 > std::size_t(PolygonDecomposer::kMaxVertices)) return false;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n];
        for (std::size_t j = 0; j < m; ++j) {
            // Exact comparison works because the pieces hold unchanged copies of the same ring
            // points.
            if (!(q[j] == b && q[(j + 1) % m] == a)) continue;
            out.clear();
            for (std::size_t k = 0; k < n; ++k) out.push_back(p[(i + 1 + k) % n]);  // b ... a
            for (std::size_t k = 2; k < m; ++k) out.push_back(q[(j + k) % m]);      // after a, up to before b
            return strictlyConvex(out, minArea);
        }
    }
    return false;
}

}  // namespace

float PolygonDecomposer::signedArea(const Polygon& p) {
    double a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 &u = p[i], &v = p[(i + 1) % n];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return float(a / 2);
}

bool PolygonDecomposer::isSimple(const Polygon& p) {
    std::size_t n = p.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a point
            if (segmentsTouch(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    }
    return true;
}

bool PolygonDecomposer::isConvex(const Polygon& p) {
    std::size_t n = p.size();
    if (n < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float c = cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        // Straight corners don't decide the direction; if all are straight, sign stays 0 and the
        // result is false.
        if (c == 0) continue;
        int s = c > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

PolygonDecomposer::Polygon PolygonDecomposer::clean(const Polygon& in, float minDistance) {
    Polygon p;
    for (const Vec2& v : in)
        if (p.empty() || p.back().distance(v) >= minDistance) p.push_back(v);
    while (p.size() > 1 && p.back().distance(p.front()) < minDistance) p.pop_back();
    // Drop points that make no turn; repeat until stable since each removal changes neighbours.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            std::size_t n = p.size();
            Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            float len = a.distance(c);
            // The cross product grows with the square of the size, so the tolerance does too.
            if (std::fabs(cross(a, b, c)) <= 1e-6f * std::max(1.0f, len * len)) {
                p.erase(p.begin() + long(i));
                changed = true;
                break;
            }
        }
    }
    return p;
}

std::vector<PolygonDecomposer::Polygon> PolygonDecomposer::decompose(const Polygon& outline,
                                                                     float minDistance, float minArea) {
    if (outline.size() > kMaxInputPoints) return {};
    Polygon p = clean(outline, minDistance);
    if (p.size() < 3 || !isSimple(p)) return {};
    // Ear and convexity tests take a positive cross product as an outward corner, which holds only
    // counter-clockwise.
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (signedArea(p) <= minArea) return {};
    if (p.size() <= std::size_t(kMaxVertices) && strictlyConvex(p, minArea)) return {p};

    // Ear clipping on a simple counter-clockwise outline.
    std::vector<Polygon> tris;
    std::vector<Vec2> ring = p;
    // Bounds the search when rounding leaves no ear; 6 points allow 44 tries.
    std::size_t guard = ring.size() * ring.size() + 8;
    std::size_t i = 0;
    while (ring.size() > 3 && guard--) {
        std::size_t n = ring.size();
        Vec2 a = ring[(i + n - 1) % n], b = ring[i % n], c = ring[(i + 1) % n];
        bool ear = cross(a, b, c) > 0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            Vec2 v = ring[k];
            if (v == a || v == b || v == c) continue;
            // In the L (0,0), (2,0), (2,1), (1,1), (1,2), (0,2), corner (0,0) is refused because
            // (1,1) lies on its cut; (2,0) is the first ear.
            if (pointInTriangle(v, a, b, c)) ear = false;
        }
        if (ear) {
            // A sliver gives no piece, but its tip still leaves the ring so that clipping can go
            // on.
            if (cross(a, b, c) / 2 > minArea) tris.push_back({a, b, c});
            ring.erase(ring.begin() + long(i % n));
            i = i % ring.size();
        } else {
            i = (i + 1) % n;
        }
    }
    if (ring.size() == 3 && cross(ring[0], ring[1], ring[2]) / 2 > minArea) tris.push_back(ring);
    if (ring.size() > 3) return {};  // no ear found: numerically degenerate outline

    // Merge neighbouring pieces while the result stays convex and small enough.
    bool merged = true;
    // Each merge shortens the list by one and restarts the scan, since the larger piece may now
    // fit others; the loop ends when no pair joins.
    while (merged) {
        merged = false;
        for (std::size_t a = 0; a < tris.size() && !merged; ++a) {
            for (std::size_t b = a + 1; b < tris.size() && !merged; ++b) {
                Polygon joined;
                if (tryMerge(tris[a], tris[b], joined, minArea)) {
                    tris[a] = std::move(joined);
                    tris.erase(tris.begin() + long(b));
                    merged = true;
                }
            }
        }
    }
    std::vector<Polygon> out;
    for (Polygon& t : tris)
        if (strictlyConvex(t, minArea)) out.push_back(std::move(t));
    return out;
}

}  // namespace mz
