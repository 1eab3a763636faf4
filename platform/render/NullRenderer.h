#pragma once
// A renderer that draws nothing: it counts quads and draw calls exactly as a GL back end would
// issue them, so scene tests and headless runs work without a GPU. It also measures the pixels
// every frame's triangles cover (clipped to the screen or render target and the scissor, in
// framebuffer pixels), which over the canvas's own pixels is the frame's overdraw.

#include "platform/render/Renderer.h"

namespace mz {

class NullRenderer : public Renderer {
public:
    bool isNull() const override { return true; }

    // Draw states of the draw calls of the current frame, in order (for tests of batching).
    const std::vector<DrawState>& drawCallStates() const { return calls_; }

    // Behave as a GL screen with (or without) a depth buffer: opaque quads in a pass of their own.
    void setScreenDepth(bool on) { setDepthOrdering(on); }

    // Pixels covered by the frame in progress (or the last finished one until the next
    // beginFrame), counting every layer drawn over another, and of those the opaque pass's.
    double coveredPixels() const { return covered_; }
    double lastFrameCoveredPixels() const { return lastCovered_; }
    double lastFrameOpaquePixels() const { return lastOpaque_; }
    // Covered pixels of the last frame over the pixels of the canvas's viewport.
    double lastFrameOverdraw() const;

protected:
    void submit(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                const std::uint16_t* indices, std::size_t indexCount) override;
    void onBeginFrame(Color4F) override;
    void onEndFrame() override;
    void onPushTarget(RenderTarget*, bool, Color4F) override {}
    void onPopTarget(RenderTarget*) override {}

private:
    std::vector<DrawState> calls_;
    double covered_ = 0, opaque_ = 0;
    double lastCovered_ = 0, lastOpaque_ = 0;
};

}  // namespace mz
