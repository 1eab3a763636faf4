#pragma once
// Untextured shapes kept as triangles: dots, segments with round ends, filled polygons with
// an optional border. Colours are straight (0..1) and stored premultiplied; the node's opacity
// multiplies them when drawn. All shapes of one node make one batch.

#include <cstdint>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Node.h"

namespace mz {

class DrawNode : public Node {
public:
    static RefPtr<DrawNode> create();

    void drawDot(Vec2 position, float radius, Color4F colour);
    // A line of width 2 x radius with round ends.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F colour);
    // A convex polygon (vertices in order, either winding); borderWidth 0 draws no border.
    void drawPolygon(const Vec2* vertices, std::size_t count, Color4F fill, float borderWidth,
                     Color4F border);
    void clear();

    std::size_t triangleCount() const { return indices_.size() / 3; }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::optional<Rect> drawnBox(const AffineTransform& world) const override;
    const char* className() const override { return "DrawNode"; }

protected:
    DrawNode() = default;

private:
    std::uint16_t addVertex(Vec2 p, Color4F c);
    bool hasRoom(std::size_t more) const;

    std::vector<Vertex> vertices_;  // node space
    std::vector<std::uint16_t> indices_;
    std::vector<Vertex> scratch_;
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace mz
