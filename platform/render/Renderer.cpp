/*
 * Collects quads and triangles into batches and passes them to a back end through submit(). A
 * submission is stamped with the current scissor and colour mask, then joins the open batch if its
 * state matches and the 16-bit indices still fit. Without depth ordering a closed batch is
 * submitted at once. With it, opaque quads gather in groups and blended batches wait as ranges in
 * the shared arrays until drawHeldBack() sends the groups, then the ranges. Changes of canvas,
 * target or depth mode, and the end of a frame, flush first, so pending work is drawn under the
 * settings it was made for.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/RenderTarget.h"

namespace mz {

Renderer::~Renderer() = default;

void Renderer::setCanvas(Size canvasPoints, Rect viewportPixels, Size framebufferPixels) {
    flush();
    canvas_ = canvasPoints;
    viewport_ = viewportPixels;
    framebuffer_ = framebufferPixels;
}

// A canvas with no area gives a scale of 1 rather than a division by zero. A 568x320 canvas in a
// 1136x640 viewport gives (2, 2).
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
    // Edges are rounded, not the width, so neighbouring rectangles meet without gap or overlap: at
    // scale 1.5, points 0..1 become pixels 0..2 and points 1..2 become 2..3.
    auto x0 = static_cast<int>(std::lround(ox + r.minX() * sx)),
         y0 = static_cast<int>(std::lround(oy + r.minY() * sy));
    auto x1 = static_cast<int>(std::lround(ox + r.maxX() * sx)),
         y1 = static_cast<int>(std::lround(oy + r.maxY() * sy));
    ScissorState s;
    s.enabled = true;
    s.x = x0;
    s.y = y0;
    // An inverted or collapsed rectangle becomes an enabled scissor of zero size, which clips
    // everything away instead of turning clipping off.
    s.width = x1 > x0 ? x1 - x0 : 0;
    s.height = y1 > y0 ? y1 - y0 : 0;
    return s;
}

void Renderer::beginFrame(Color4F clearColor) {
    depthSerial_ = 0;
    stats_ = {};
    scissor_ = {};
    colorMask_ = {};
    onBeginFrame(clearColor);
}

// The flush must precede the copy of the stats, because held-back batches count as draw calls only
// when they are submitted.
void Renderer::endFrame() {
    flush();
    onEndFrame();
    lastFrame_ = stats_;
}

namespace {

constexpr std::size_t kMaxIndex = std::numeric_limits<std::uint16_t>::max();
// 65535 / 4 = 16383 quads, or 65532 vertices, so a full call's indices still fit in 16 bits.
constexpr std::size_t kMaxQuadsPerCall = kMaxIndex / 4;
// Depths of one frame's quads, far to near, two units of a 16-bit depth buffer apart; a frame
// with more quads draws the rest in order without the opaque pass.
constexpr std::uint32_t kDepthSteps = 32000;
constexpr float kDepthStep = 2.0f / 32768.0f;

}  // namespace

void Renderer::setDepthOrdering(bool on) {
    flush();
    depthOrdering_ = on;
}

// The serial restarts only in beginFrame(), so once the steps run out ordering stays off for the
// rest of the frame. A render target merely suspends it.
bool Renderer::ordering() const {
    return depthOrdering_ && targets_.empty() && depthSerial_ < kDepthSteps;
}

float Renderer::nextDepth() {
    // The last step is shared by whatever is left of a batch that ran out of them.
    if (depthSerial_ < kDepthSteps) ++depthSerial_;
    // The first quad gets 1 - 2/32768, just in front of the far end, and step 32000 gets
    // -0.953125, so depths stay inside the -1..1 range.
    return 1.0f - static_cast<float>(depthSerial_) * kDepthStep;
}

DrawState Renderer::batchState(const DrawState& state) {
    DrawState s = state;
    s.scissor = scissor_;
    s.colorMask = colorMask_;
    // A custom program's vertex shader may ignore depth, so it draws in order, after whatever
    // was held back.
    s.depth = ordering() && !s.program ? DepthPass::Blended : DepthPass::None;
    return s;
}

void Renderer::drawQuads(const Quad* quads, std::size_t count, const DrawState& state, bool opaque) {
    if (count == 0) return;
    DrawState s = batchState(state);
    // A partly masked quad lets some channels of what lies beneath show through, so it must not
    // hide that by writing depth.
    if (opaque && s.depth == DepthPass::Blended && s.colorMask == ColorMask{}) {
        // An open batch drawn in order must go before these.
        if (pendingState_.depth == DepthPass::None) closeBatch();
        s.blend = BlendFunc::disabled();
        s.depth = DepthPass::Opaque;
        OpaqueGroup* group = nullptr;
        // Any earlier group with an equal state will do, not just the latest, since the depth test
        // settles what is visible whatever the drawing order.
        for (auto it = opaqueGroups_.rbegin(); it != opaqueGroups_.rend() && !group; ++it)
            if (it->state == s) group = &*it;
        if (!group) group = &opaqueGroups_.emplace_back(OpaqueGroup{s, {}});
        std::size_t taken = 0;
        // Ordering is checked again for each quad. With 31990 steps used and 25 quads given, 10
        // are taken here and the other 15 fall through to the in-order path.
        for (; taken < count && ordering(); ++taken) {
            Quad q = quads[taken];
            float z = nextDepth();
            q.bl.z = q.br.z = q.tl.z = q.tr.z = z;
            group->quads.push_back(q);
        }
        stats_.quads += static_cast<unsigned>(taken);
        stats_.opaqueQuads += static_cast<unsigned>(taken);
        quads += taken;
        count -= taken;
        if (count == 0) return;
        // Out of depth steps: the rest is drawn in order, blended.
        s = batchState(state);
    }
    // holdingBack() does not see a blended batch that is still open, hence the second test on the
    // pending state.
    if (s.depth == DepthPass::None && (holdingBack() || pendingState_.depth != DepthPass::None))
        drawHeldBack();
    while (count > 0) {
        std::size_t n = count < kMaxQuadsPerCall ? count : kMaxQuadsPerCall;
        // Indices count from the start of the batch. An open batch of 65532 vertices cannot take
        // another quad, as 65536 exceeds the limit.
        if (!(s == pendingState_) || pendingVertices_.size() - batchVertexBegin_ + n * 4 > kMaxIndex)
            closeBatch();
        pendingState_ = s;
        std::size_t base = pendingVertices_.size() - batchVertexBegin_;
        for (std::size_t i = 0; i < n; ++i) {
            Quad q = quads[i];
            if (s.depth != DepthPass::None) q.bl.z = q.br.z = q.tl.z = q.tr.z = nextDepth();
            pendingVertices_.insert(pendingVertices_.end(), {q.bl, q.br, q.tl, q.tr});
            auto b = static_cast<std::uint16_t>(base + i * 4);
            // Two triangles share the br-tl diagonal and wind the same way; for b = 4 the indices
            // are 4, 5, 6 and 7, 6, 5.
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

// A mesh is never split, so one with more than 65535 vertices is dropped without being drawn or
// counted.
void Renderer::drawTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                             std::size_t indexCount, const DrawState& state) {
    if (vertexCount == 0 || indexCount == 0) return;
    if (vertexCount > kMaxIndex) return;
    append(vertices, vertexCount, indices, indexCount, state);
    stats_.triangles += static_cast<unsigned>(indexCount / 3);
}

void Renderer::append(const Vertex* v, std::size_t nv, const std::uint16_t* idx, std::size_t ni,
                      const DrawState& state) {
    DrawState s = batchState(state);
    if (s.depth == DepthPass::None && (holdingBack() || pendingState_.depth != DepthPass::None))
        drawHeldBack();
    if (!(s == pendingState_) || pendingVertices_.size() - batchVertexBegin_ + nv > kMaxIndex) closeBatch();
    pendingState_ = s;
    auto base = static_cast<std::uint16_t>(pendingVertices_.size() - batchVertexBegin_);
    std::size_t first = pendingVertices_.size();
    pendingVertices_.insert(pendingVertices_.end(), v, v + nv);
    if (s.depth != DepthPass::None) {
        // The whole mesh takes a single depth step, so its own triangles keep their index order.
        float z = nextDepth();
        for (std::size_t i = first; i < pendingVertices_.size(); ++i) pendingVertices_[i].z = z;
    }
    for (std::size_t i = 0; i < ni; ++i) pendingIndices_.push_back(static_cast<std::uint16_t>(base + idx[i]));
}

void Renderer::submitCounted(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                             const std::uint16_t* indices, std::size_t indexCount) {
    submit(state, vertices, vertexCount, indices, indexCount);
    ++stats_.drawCalls;
}

void Renderer::closeBatch() {
    std::size_t nv = pendingVertices_.size() - batchVertexBegin_;
    std::size_t ni = pendingIndices_.size() - batchIndexBegin_;
    if (ni > 0) {
        if (pendingState_.depth == DepthPass::Blended) {
            // Offsets are stored rather than pointers, because the arrays may reallocate as later
            // batches are appended.
            heldBatches_.push_back({pendingState_, batchVertexBegin_, nv, batchIndexBegin_, ni});
        } else {
            // Drawn in order: nothing is held back while such a batch is open.
            submitCounted(pendingState_, pendingVertices_.data() + batchVertexBegin_, nv,
                          pendingIndices_.data() + batchIndexBegin_, ni);
            pendingVertices_.resize(batchVertexBegin_);
            pendingIndices_.resize(batchIndexBegin_);
        }
    }
    batchVertexBegin_ = pendingVertices_.size();
    batchIndexBegin_ = pendingIndices_.size();
}

// Closing the open batch first puts a blended one at the end of the held list, so it is drawn in
// this round, after the opaque groups.
void Renderer::drawHeldBack() {
    closeBatch();
    if (!opaqueGroups_.empty()) {
        // Front to back (the latest group and quad first), so hidden pixels fail the depth test.
        std::vector<Vertex> v;
        std::vector<std::uint16_t> idx;
        for (auto g = opaqueGroups_.rbegin(); g != opaqueGroups_.rend(); ++g) {
            for (std::size_t done = 0; done < g->quads.size();) {
                std::size_t n = std::min(kMaxQuadsPerCall, g->quads.size() - done);
                v.clear();
                idx.clear();
                for (std::size_t i = 0; i < n; ++i) {
                    // Counts down from the last quad: of 20000, the first call draws 19999 to 3617
                    // and the second 3616 to 0.
                    const Quad& q = g->quads[g->quads.size() - 1 - done - i];
                    v.insert(v.end(), {q.bl, q.br, q.tl, q.tr});
                    auto b = static_cast<std::uint16_t>(i * 4);
                    idx.insert(idx.end(),
                               {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
                                static_cast<std::uint16_t>(b + 3), static_cast<std::uint16_t>(b + 2),
                                static_cast<std::uint16_t>(b + 1)});
                }
                submitCounted(g->state, v.data(), v.size(), idx.data(), idx.size());
                done += n;
            }
        }
        opaqueGroups_.clear();
    }
    for (const Batch& b : heldBatches_)
        submitCounted(b.state, pendingVertices_.data() + b.vertexBegin, b.vertexCount,
                      pendingIndices_.data() + b.indexBegin, b.indexCount);
    heldBatches_.clear();
    // The arrays may be emptied only after the loop above, which reads from them, and the batch
    // starts must return to 0 with them or the size subtractions would wrap around.
    pendingVertices_.clear();
    pendingIndices_.clear();
    batchVertexBegin_ = batchIndexBegin_ = 0;
}

void Renderer::flush() {
    drawHeldBack();
}

// The list keeps a plain pointer and takes no reference here, so the target has to outlive its
// matching pop.
void Renderer::pushRenderTarget(RenderTarget* target, bool clear, Color4F clearColor) {
    flush();
    targets_.push_back(target);
    onPushTarget(target, clear, clearColor);
}

// A pop without a push still flushes but never reaches the back end; a null passed to the hook
// means drawing returns to the screen.
void Renderer::popRenderTarget() {
    flush();
    if (targets_.empty()) return;
    targets_.pop_back();
    onPopTarget(targets_.empty() ? nullptr : targets_.back());
}

}  // namespace mz
