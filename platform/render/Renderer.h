#pragma once
// The drawing interface the scene graph talks to. Nodes submit quads (and, for primitives,
// triangles) in scene order; the renderer merges consecutive submissions that share texture,
// blend function, shader program, colour mask and scissor state into one draw call. Back ends
// (GL, null) only implement the draw call itself and the target/clear plumbing.
//
// On a screen with a depth buffer, quads the node knows to be opaque skip blending: every quad
// gets a depth from its place in the frame (later = nearer), opaque quads are held back and drawn
// first, front to back, writing depth, so what they hide is never shaded, and the blended draws
// follow in their own order, depth-tested against them. A draw with a custom shader program, a
// render target or the end of the frame draws what was held back first.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/render/RenderTypes.h"

namespace mz {

class Texture2D;
class ShaderProgram;
class RenderTarget;

// How a draw call uses the depth buffer (see above).
enum class DepthPass : std::uint8_t {
    None,     // no depth test: drawn in order
    Opaque,   // opaque quads, front to back: depth test and write, no blending
    Blended,  // in order after the opaque ones: depth test, no write
};

struct DrawState {
    const Texture2D* texture = nullptr;  // null: untextured colour
    BlendFunc blend;
    ShaderProgram* program = nullptr;   // null: the built-in program for textured/untextured drawing
    std::uint32_t programRevision = 0;  // the program's uniform revision at submission
    ColorMask colorMask;
    ScissorState scissor;
    DepthPass depth = DepthPass::None;  // set by the renderer
    bool operator==(const DrawState&) const = default;
};

struct RenderStats {
    unsigned drawCalls = 0;
    unsigned quads = 0;
    unsigned triangles = 0;
    unsigned opaqueQuads = 0;  // of quads, those drawn in the opaque pass
};

class Renderer {
public:
    virtual ~Renderer();

    // Frame geometry. The canvas (design size in points) is mapped into `viewport`, a rectangle
    // of the framebuffer in pixels (letterboxing leaves bars outside it).
    void setCanvas(Size canvasPoints, Rect viewportPixels, Size framebufferPixels);
    Size canvasSize() const { return canvas_; }
    Rect viewport() const { return viewport_; }
    Size framebufferSize() const { return framebuffer_; }
    // Pixels per canvas point along x and y.
    Vec2 pixelsPerPoint() const;

    void beginFrame(Color4F clearColor = {0, 0, 0, 1});
    void endFrame();

    // `opaque`: every pixel the quads cover is fully opaque (no blending needed).
    void drawQuads(const Quad* quads, std::size_t count, const DrawState& state, bool opaque = false);
    void drawTriangles(const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                       std::size_t indexCount, const DrawState& state);

    // State that nodes change around their children (clipping, masks).
    void setScissor(const ScissorState& s) { scissor_ = s; }
    const ScissorState& scissor() const { return scissor_; }
    void setColorMask(ColorMask m) { colorMask_ = m; }
    ColorMask colorMask() const { return colorMask_; }

    // Off-screen drawing: everything between push and pop lands in the target.
    void pushRenderTarget(RenderTarget* target, bool clear, Color4F clearColor);
    void popRenderTarget();
    // The target being drawn into, or null for the screen.
    RenderTarget* currentTarget() const { return targets_.empty() ? nullptr : targets_.back(); }
    // A rectangle in canvas points of the current target (the screen's canvas or the target's
    // own points) as a scissor in that framebuffer's pixels, enabled. Clipping nodes use it so
    // they clip right under letterboxing and inside render targets alike.
    ScissorState scissorForCanvasRect(const Rect& points) const;

    // Stats of the frame in progress (or the last finished one until the next beginFrame).
    const RenderStats& stats() const { return stats_; }
    const RenderStats& lastFrameStats() const { return lastFrame_; }

    // Sends everything pending (held-back opaque quads, then the blended batches) to the back end.
    void flush();
    // Whether opaque quads draw in a depth-tested pass of their own (a screen with depth).
    bool depthOrdering() const { return depthOrdering_; }

    virtual bool isNull() const { return false; }
    // Reads the framebuffer as RGBA rows, top row first; empty if the back end draws nothing.
    virtual std::vector<std::uint8_t> readPixels(int& width, int& height) {
        width = height = 0;
        return {};
    }
    // After the GL context was lost and recreated: rebuild programs and re-upload textures.
    virtual void recreateDeviceObjects() {}
    // Uploads a texture ahead of its first draw (a scene that is not shown yet); false if there
    // was nothing to upload (already uploaded, or a back end that keeps no textures).
    virtual bool uploadAhead(const Texture2D&) { return false; }

protected:
    // One draw call with the batch's state. Vertices are in canvas points of the current target.
    virtual void submit(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                        const std::uint16_t* indices, std::size_t indexCount) = 0;
    virtual void onBeginFrame(Color4F clearColor) = 0;
    virtual void onEndFrame() = 0;
    virtual void onPushTarget(RenderTarget* target, bool clear, Color4F clearColor) = 0;
    virtual void onPopTarget(RenderTarget* restored) = 0;
    // Back ends whose screen has a depth buffer turn the opaque pass on.
    void setDepthOrdering(bool on);

private:
    // Quads of one held-back opaque draw call.
    struct OpaqueGroup {
        DrawState state;
        std::vector<Quad> quads;
    };
    // A blended batch waiting in the frame's vertex and index arrays (indices from vertexBegin).
    struct Batch {
        DrawState state;
        std::size_t vertexBegin, vertexCount, indexBegin, indexCount;
    };
    void append(const Vertex* v, std::size_t nv, const std::uint16_t* idx, std::size_t ni,
                const DrawState& state);
    // The state a submission batches under, with scissor, mask and depth pass filled in.
    DrawState batchState(const DrawState& state);
    // Whether the quads submitted now take part in depth ordering.
    bool ordering() const;
    float nextDepth();
    bool holdingBack() const { return !opaqueGroups_.empty() || !heldBatches_.empty(); }
    void closeBatch();
    void drawHeldBack();
    void submitCounted(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount);

    Size canvas_{568, 320};
    Rect viewport_{0, 0, 568, 320};
    Size framebuffer_{568, 320};
    ScissorState scissor_;
    ColorMask colorMask_;
    std::vector<RenderTarget*> targets_;

    // The open batch is pendingVertices_[batchVertexBegin_..] and pendingIndices_[batchIndexBegin_..];
    // closed blended batches before it wait in the same arrays while depth ordering holds them.
    DrawState pendingState_;
    std::vector<Vertex> pendingVertices_;
    std::vector<std::uint16_t> pendingIndices_;
    std::size_t batchVertexBegin_ = 0, batchIndexBegin_ = 0;
    std::vector<Batch> heldBatches_;
    std::vector<OpaqueGroup> opaqueGroups_;
    bool depthOrdering_ = false;
    std::uint32_t depthSerial_ = 0;
    RenderStats stats_;
    RenderStats lastFrame_;
};

}  // namespace mz
