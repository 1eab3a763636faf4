/*
 * Gathers quads and triangles into one pending batch and hands it to the back end's submit() when
 * the draw state changes, the 16-bit index range would overflow, or the canvas, the target or the
 * end of the frame requires it. Both drawing paths stamp the current scissor and colour mask into
 * the batch state, so changing those needs no flush of its own. The top of the target stack
 * decides where a batch lands and how scissorForCanvasRect() scales.
 */
#include "platform/render/Renderer.h"

#include <cmath>
#include <limits>

#include "platform/render/RenderTarget.h"

namespace mz {

Renderer::~Renderer() = default;

void Renderer::setCanvas(Size canvasPoints, Rect viewportPixels, Size framebufferPixels) {
    // Queued vertices were meant for the old mapping, so they go out before it changes.
    flush();
    canvas_ = canvasPoints;
    viewport_ = viewportPixels;
    framebuffer_ = framebufferPixels;
}

Vec2 Renderer::pixelsPerPoint() const {
    if (canvas_.width <= 0 || canvas_.height <= 0) return {1, 1};
    return {viewport_.size.width / canvas_.width, viewport_.size.height / canvas_.height};
}

ScissorState Renderer::scissorForCanvasRect(const Rect& r) const {
    float ox = 0, oy = 0, sx = 1, sy = 1;
    if (RenderTarget* t = currentTarget()) {
        sx = sy = t->contentScale();
    } else {
        Vec2 ppp = pixelsPerPoint();
        sx = ppp.x;
        sy = ppp.y;
        ox = viewport_.origin.x;
        oy = viewport_.origin.y;
    }
    // Edges are rounded rather than the size, so neighbouring rectangles share a pixel edge: at
    // scale 1.5, spans 0-1 and 1-3 become 0-2 and 2-5, with no gap or overlap.
    auto x0 = static_cast<int>(std::lround(ox + r.minX() * sx)),
         y0 = static_cast<int>(std::lround(oy + r.minY() * sy));
    auto x1 = static_cast<int>(std::lround(ox + r.maxX() * sx)),
         y1 = static_cast<int>(std::lround(oy + r.maxY() * sy));
    ScissorState s;
    s.enabled = true;
    s.x = x0;
    s.y = y0;
    s.width = x1 > x0 ? x1 - x0 : 0;
    s.height = y1 > y0 ? y1 - y0 : 0;
    return s;
}

void Renderer::beginFrame(Color4F clearColor) {
    stats_ = {};
    scissor_ = {};
    colorMask_ = {};
    onBeginFrame(clearColor);
}

void Renderer::endFrame() {
    // Must precede the copy into lastFrame_, or the final batch's draw call would be missing from
    // the finished frame's stats.
    flush();
    onEndFrame();
    lastFrame_ = stats_;
}

void Renderer::drawQuads(const Quad* quads, std::size_t count, const DrawState& state) {
    // Quads are split into runs that fit the 16-bit index range of one draw call.
    constexpr std::size_t kMaxQuadsPerCall = std::numeric_limits<std::uint16_t>::max() / 4;
    while (count > 0) {
        std::size_t n = count < kMaxQuadsPerCall ? count : kMaxQuadsPerCall;
        DrawState s = state;
        s.scissor = scissor_;
        s.colorMask = colorMask_;
        // A run holds at most 16383 quads, or 65532 vertices, so it fits an empty batch; otherwise
        // the batch is sent before the run is added.
        if (!(s == pendingState_) ||
            pendingVertices_.size() + n * 4 > std::numeric_limits<std::uint16_t>::max())
            flush();
        pendingState_ = s;
        std::size_t base = pendingVertices_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Quad& q = quads[i];
            pendingVertices_.insert(pendingVertices_.end(), {q.bl, q.br, q.tl, q.tr});
            auto b = static_cast<std::uint16_t>(base + i * 4);
            // Two triangles share the diagonal br-tl and wind the same way. The second quad of a
            // batch starts at b = 4 and gives 4, 5, 6 and 7, 6, 5.
            pendingIndices_.insert(pendingIndices_.end(),
                                   {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
                                    static_cast<std::uint16_t>(b + 3), static_cast<std::uint16_t>(b + 2),
                                    static_cast<std::uint16_t>(b + 1)});
        }
        stats_.quads += static_cast<unsigned>(n);
        quads += n;
        count -= n;
    }
}

void Renderer::drawTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                             std::size_t indexCount, const DrawState& state) {
    if (vertexCount == 0 || indexCount == 0) return;
    if (vertexCount > std::numeric_limits<std::uint16_t>::max()) return;
    append(vertices, vertexCount, indices, indexCount, state);
    stats_.triangles += static_cast<unsigned>(indexCount / 3);
}

void Renderer::append(const Vertex* v, std::size_t nv, const std::uint16_t* idx, std::size_t ni,
                      const DrawState& state) {
    DrawState s = state;
    s.scissor = scissor_;
    s.colorMask = colorMask_;
    if (!(s == pendingState_) || pendingVertices_.size() + nv > std::numeric_limits<std::uint16_t>::max())
        flush();
    pendingState_ = s;
    // Taken after the possible flush, since the caller's indices start at 0 and must be shifted
    // past the vertices already waiting.
    auto base = static_cast<std::uint16_t>(pendingVertices_.size());
    pendingVertices_.insert(pendingVertices_.end(), v, v + nv);
    for (std::size_t i = 0; i < ni; ++i) pendingIndices_.push_back(static_cast<std::uint16_t>(base + idx[i]));
}

void Renderer::flush() {
    if (pendingIndices_.empty()) return;
    submit(pendingState_, pendingVertices_.data(), pendingVertices_.size(), pendingIndices_.data(),
           pendingIndices_.size());
    ++stats_.drawCalls;
    pendingVertices_.clear();
    pendingIndices_.clear();
}

void Renderer::pushRenderTarget(RenderTarget* target, bool clear, Color4F clearColor) {
    // Sends what was drawn so far to the previous target before the switch.
    flush();
    targets_.push_back(target);
    onPushTarget(target, clear, clearColor);
}

void Renderer::popRenderTarget() {
    flush();
    if (targets_.empty()) return;
    targets_.pop_back();
    onPopTarget(targets_.empty() ? nullptr : targets_.back());
}

}  // namespace mz
