/*
 * Small float value types that pass data by copy: vectors and sizes build rectangles, and affine
 * transforms map both points and rectangles. Nothing here allocates or reports errors, so
 * degenerate input gets a plain fallback value instead: a zero vector for a zero length, the
 * identity for a transform that cannot be undone. Transforms chain through concat, where the
 * right-hand operand acts first, and inverted leads back. Equality is exact on every component,
 * with no tolerance for rounding.
 */
#pragma once
// Value types of the 2D canvas: points, sizes, rectangles, colours and affine transforms.
// Canvas points have their origin at the bottom left, y up; angles in degrees turn clockwise.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mz {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // Dividing by a zero length would give NaN components, so a zero vector comes back as zero.
    // Callers must not count on a length of 1 in that case.
    Vec2 normalized() const {
        float l = length();
        return l > 0 ? Vec2{x / l, y / l} : Vec2{};
    }
};
using Point = Vec2;

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Width and height are expected to be non-negative; nothing normalises them. Rect(5, 0, -2, 1) has
// minX 5 and maxX 3, so it contains no point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;
    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    // All four edges belong to the rectangle: (0, 0, 10, 10) contains (10, 10), and two rectangles
    // side by side both contain a point on their shared edge.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Tests for a gap on either axis and negates it. The comparisons are strict, so rectangles
    // that merely touch count as intersecting.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& r) const {
        // A default Rect is not treated as empty but as a point at the origin: its union with (5,
        // 5, 2, 2) is (0, 0, 7, 7).
        float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
        float x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
    static Color4F from(Color4B c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
    Color4B toBytes() const {
        auto q = [](float v) {
            // Clamping first keeps the result within a byte; rounding rather than truncating lets
            // bytes survive the trip through from() and back. 0.5 becomes 127.5 and then 128.
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
        };
        return {q(r), q(g), q(b), q(a)};
    }
};

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o: apply o first, then this.
    constexpr AffineTransform concat(const AffineTransform& o) const {
        // The translation of o passes through this transform's linear part before its own is
        // added. With this scaling by 2 and tx 10, and o moving by 5, the new tx is 2 * 5 + 10 =
        // 20.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the identity returned here looks
        // like any valid result, so a caller that cares must check the determinant itself.
        if (det == 0) return {};
        float id = 1.f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    // Gives the axis-aligned box around the four mapped corners, so under a rotation it can be
    // larger than the shape itself. A quarter turn clockwise takes (0, 0, 4, 2) to (0, -4, 2, 4).
    Rect applyToRect(const Rect& r) const {
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                     apply({r.maxX(), r.maxY()})};
        // Starting from a real corner instead of 0 keeps the origin out of the box when the
        // rectangle lies away from it.
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

inline constexpr float kPi = 3.14159265358979323846f;
// Changes the unit only and keeps the sign, so the turning direction remains the caller's concern.
inline constexpr float degreesToRadians(float d) {
    return d * kPi / 180.f;
}
inline constexpr float radiansToDegrees(float r) {
    return r * 180.f / kPi;
}

}  // namespace mz
