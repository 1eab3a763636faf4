#pragma once
// A renderer that draws nothing: it counts quads and draw calls exactly as a GL back end would
// issue them, so scene tests and headless runs work without a GPU.

#include "platform/render/Renderer.h"

namespace mz {

class NullRenderer : public Renderer {
public:
    bool isNull() const override { return true; }

    // Draw states of the draw calls of the current frame, in order (for tests of batching).
    const std::vector<DrawState>& drawCallStates() const { return calls_; }

protected:
    void submit(const DrawState& state, const Vertex*, std::size_t, const std::uint16_t*,
                std::size_t) override {
        calls_.push_back(state);
    }
    void onBeginFrame(Color4F) override { calls_.clear(); }
    void onEndFrame() override {}
    void onPushTarget(RenderTarget*, bool, Color4F) override {}
    void onPopTarget(RenderTarget*) override {}

private:
    std::vector<DrawState> calls_;
};

}  // namespace mz
