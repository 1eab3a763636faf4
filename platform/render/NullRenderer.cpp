/*
 * Draws nothing, but records the state of each submitted batch and measures how many framebuffer
 * pixels its triangles cover. A frame starts by clearing the record and the sums, submit adds to
 * them, and the end of the frame copies the sums so that lastFrameOverdraw reads finished values.
 * Areas are geometric, found by clipping each triangle to the drawable rectangle; texture contents
 * play no part.
 */
#include "platform/render/NullRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/RenderTarget.h"

namespace mz {

namespace {

struct PixelPoint {
    double x, y;
};

// Sutherland-Hodgman: the part of a convex polygon on the inner side of one clip edge.
template <class Inside, class Cross>
std::vector<PixelPoint> clipEdge(const std::vector<PixelPoint>& in, Inside inside, Cross cross) {
    std::vector<PixelPoint> out;
    // Walks the closed outline edge by edge. cross is called only when the two ends lie on
    // different sides, so its divisor is not zero; an empty input gives an empty result.
    for (std::size_t i = 0; i < in.size(); ++i) {
        const PixelPoint& a = in[i];
        const PixelPoint& b = in[(i + 1) % in.size()];
        bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        if (ia != ib) out.push_back(cross(a, b));
    }
    return out;
}

// Area of a triangle (pixels) inside the rectangle [x0, x1] x [y0, y1].
double clippedArea(PixelPoint a, PixelPoint b, PixelPoint c, double x0, double y0, double x1, double y1) {
    std::vector<PixelPoint> p = {a, b, c};
    auto atX = [](double x) {
        return [x](PixelPoint u, PixelPoint v) {
            return PixelPoint{x, u.y + (v.y - u.y) * (x - u.x) / (v.x - u.x)};
        };
    };
    auto atY = [](double y) {
        return [y](PixelPoint u, PixelPoint v) {
            return PixelPoint{u.x + (v.x - u.x) * (y - u.y) / (v.y - u.y), y};
        };
    };
    p = clipEdge(
        p, [x0](PixelPoint q) { return q.x >= x0; }, atX(x0));
    p = clipEdge(
        p, [x1](PixelPoint q) { return q.x <= x1; }, atX(x1));
    p = clipEdge(
        p, [y0](PixelPoint q) { return q.y >= y0; }, atY(y0));
    p = clipEdge(
        p, [y1](PixelPoint q) { return q.y <= y1; }, atY(y1));
    // Shoelace sum, twice the signed area; fabs drops the sign, so winding does not matter. The
    // triangle (0,0), (4,0), (0,4) clipped to a 2 x 2 square at the origin leaves that square and
    // yields 8 / 2 = 4.
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const PixelPoint& u = p[i];
        const PixelPoint& v = p[(i + 1) % p.size()];
        twice += u.x * v.y - v.x * u.y;
    }
    return std::fabs(twice) / 2;
}

}  // namespace

void NullRenderer::onBeginFrame(Color4F) {
    calls_.clear();
    covered_ = opaque_ = 0;
}

void NullRenderer::onEndFrame() {
    lastCovered_ = covered_;
    lastOpaque_ = opaque_;
}

double NullRenderer::lastFrameOverdraw() const {
    // Overlapping triangles count again each time, so two quads over the whole viewport give 2.0.
    // Pixels drawn into render targets are in the sum as well.
    double canvas = static_cast<double>(viewport().size.width) * viewport().size.height;
    return canvas > 0 ? lastCovered_ / canvas : 0;
}

void NullRenderer::submit(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                          const std::uint16_t* indices, std::size_t indexCount) {
    // Recorded before the early returns, so a batch clipped away entirely still appears in the
    // list.
    calls_.push_back(state);
    // Canvas points of the current target to its framebuffer pixels, and the pixels drawable.
    double sx = 1, sy = 1, ox = 0, oy = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (RenderTarget* t = currentTarget()) {
        sx = sy = t->contentScale();
        x1 = t->pixelsWide();
        y1 = t->pixelsHigh();
    } else {
        Vec2 ppp = pixelsPerPoint();
        sx = ppp.x;
        sy = ppp.y;
        ox = viewport().origin.x;
        oy = viewport().origin.y;
        x0 = ox;
        y0 = oy;
        x1 = ox + viewport().size.width;
        y1 = oy + viewport().size.height;
    }
    if (state.scissor.enabled) {
        x0 = std::max(x0, static_cast<double>(state.scissor.x));
        y0 = std::max(y0, static_cast<double>(state.scissor.y));
        x1 = std::min(x1, static_cast<double>(state.scissor.x + state.scissor.width));
        y1 = std::min(y1, static_cast<double>(state.scissor.y + state.scissor.height));
    }
    if (x1 <= x0 || y1 <= y0) return;
    double area = 0;
    for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
        PixelPoint p[3];
        for (int k = 0; k < 3; ++k) {
            std::uint16_t n = indices[i + static_cast<std::size_t>(k)];
            // The sums are updated after the loop, so an index out of range makes the whole batch
            // add no area.
            if (n >= vertexCount) return;
            // With an origin of 10 and 2 pixels per point, x = 5 lands on pixel 20.
            p[k] = {ox + vertices[n].x * sx, oy + vertices[n].y * sy};
        }
        area += clippedArea(p[0], p[1], p[2], x0, y0, x1, y1);
    }
    covered_ += area;
    if (state.depth == DepthPass::Opaque) opaque_ += area;
}

}  // namespace mz
