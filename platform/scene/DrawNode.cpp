/*
 * Builds shapes as an indexed triangle list in node space, which stays until clear. Each shape
 * first asks hasRoom, then appends vertices through addVertex and joins them with 16-bit indices.
 * Segments are a rectangle plus two dots, and polygon borders are a ring of segments. draw
 * transforms and fades a copy of the vertices, so the stored shapes can be drawn again under
 * another transform or opacity.
 */
#include "platform/scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/Log.h"
#include "platform/render/Renderer.h"

namespace mz {

RefPtr<DrawNode> DrawNode::create() {
    return RefPtr<DrawNode>(new DrawNode());
}

bool DrawNode::hasRoom(std::size_t more) const {
    // At most 65535 vertices fit, so the highest index is 65534 and the casts to 16 bits lose
    // nothing. With 65530 stored, 5 more are accepted and 6 refused.
    if (vertices_.size() + more <= std::numeric_limits<std::uint16_t>::max()) return true;
    log("DrawNode: too many shapes in one node; shape dropped");
    return false;
}

std::uint16_t DrawNode::addVertex(Vec2 p, Color4F c) {
    // Premultiplied before rounding to bytes: red 1 at alpha 0.5 is stored as red 0.5, alpha 0.5.
    Color4F pre{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    Vertex v;
    v.x = p.x;
    v.y = p.y;
    v.color = pre.toBytes();
    vertices_.push_back(v);
    return static_cast<std::uint16_t>(vertices_.size() - 1);
}

void DrawNode::drawDot(Vec2 position, float radius, Color4F colour) {
    // Written as a negation so that a NaN radius is turned away along with zero and negative ones.
    if (!(radius > 0)) return;
    // Enough segments that the outline stays round at the sizes a canvas shows.
    int segments = std::clamp(static_cast<int>(radius * 2), 12, 64);
    // One vertex more than the segments, for the centre: radius 10 gives 20 segments and 21
    // vertices.
    if (!hasRoom(static_cast<std::size_t>(segments) + 1)) return;
    std::uint16_t centre = addVertex(position, colour);
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        addVertex({position.x + radius * std::cos(a), position.y + radius * std::sin(a)}, colour);
    }
    for (int i = 0; i < segments; ++i) {
        // The rim follows the centre directly in the array. The modulo closes the fan: with 20
        // segments the last triangle joins centre, centre + 20 and centre + 1.
        indices_.insert(indices_.end(), {centre, static_cast<std::uint16_t>(centre + 1 + i),
                                         static_cast<std::uint16_t>(centre + 1 + (i + 1) % segments)});
    }
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F colour) {
    if (!(radius > 0)) return;
    Vec2 d = (to - from).normalized();
    if (d == Vec2{}) {
        drawDot(from, radius, colour);
        return;
    }
    if (!hasRoom(4)) return;
    // The direction turned a quarter and scaled to the radius: for d = (1, 0) and radius 2, n is
    // (0, 2), so the long sides lie 2 to either side of the line.
    Vec2 n{-d.y * radius, d.x * radius};
    std::uint16_t a = addVertex(from + n, colour), b = addVertex(from - n, colour);
    std::uint16_t c = addVertex(to + n, colour), e = addVertex(to - n, colour);
    indices_.insert(indices_.end(), {a, b, c, c, b, e});
    drawDot(from, radius, colour);
    drawDot(to, radius, colour);
}

void DrawNode::drawPolygon(const Vec2* vertices, std::size_t count, Color4F fill, float borderWidth,
                           Color4F border) {
    if (!vertices || count < 3) return;
    // Fill and border check for room separately, so a border can still appear when the fill did
    // not fit. The fill is a fan from the first vertex: 5 vertices give triangles 0-1-2, 0-2-3 and
    // 0-3-4, which is why the outline must be convex.
    if (fill.a > 0 && hasRoom(count)) {
        auto first = addVertex(vertices[0], fill);
        for (std::size_t i = 1; i < count; ++i) addVertex(vertices[i], fill);
        for (std::size_t i = 1; i + 1 < count; ++i)
            indices_.insert(indices_.end(), {first, static_cast<std::uint16_t>(first + i),
                                             static_cast<std::uint16_t>(first + i + 1)});
    }
    if (borderWidth > 0 && border.a > 0)
        for (std::size_t i = 0; i < count; ++i)
            drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth / 2, border);
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

std::optional<Rect> DrawNode::drawnBox(const AffineTransform& world) const {
    if (indices_.empty() || getDisplayedOpacity() == 0) return std::nullopt;
    // Starts unset, not as an empty rectangle, which would pull the origin into the box.
    std::optional<Rect> box;
    for (std::uint16_t i : indices_) {
        Vec2 p = world.apply({vertices_[i].x, vertices_[i].y});
        Rect point{p.x, p.y, 0, 0};
        box = box ? box->unionWith(point) : point;
    }
    return box;
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& world) {
    if (indices_.empty()) return;
    std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    scratch_ = vertices_;
    for (Vertex& v : scratch_) {
        Vec2 p = world.apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
        // Stored colours are premultiplied, so opacity scales all four channels alike: at opacity
        // 128 a byte of 200 becomes 100.
        if (opacity != 255) {
            v.color.r = static_cast<std::uint8_t>(v.color.r * opacity / 255);
            v.color.g = static_cast<std::uint8_t>(v.color.g * opacity / 255);
            v.color.b = static_cast<std::uint8_t>(v.color.b * opacity / 255);
            v.color.a = static_cast<std::uint8_t>(v.color.a * opacity / 255);
        }
    }
    DrawState st;
    st.blend = blend_;
    renderer.drawTriangles(scratch_.data(), scratch_.size(), indices_.data(), indices_.size(), st);
}

}  // namespace mz
