#pragma once
// The OpenGL ES 2 back end of the batching renderer. It draws on whatever ES 2 context is
// current when it is created (a window context from the host, or an EglContext off screen):
// uploads textures lazily from their CPU pixels, compiles shader programs lazily, draws each
// merged batch with one glDrawElements, and renders into RenderTargets through framebuffer
// objects. After a context loss, recreateDeviceObjects() makes every texture, program and
// render target rebuild from its source on its next use.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Renderer.h"

namespace mz {

class GlRenderer : public Renderer {
public:
    // Needs a current ES 2 context; null with a log line otherwise. `screenFramebuffer` is the
    // framebuffer object that stands for the window (0 for a real window surface).
    static std::unique_ptr<GlRenderer> create(std::uint32_t screenFramebuffer = 0);
    ~GlRenderer() override;

    void setScreenFramebuffer(std::uint32_t fbo);
    std::uint32_t screenFramebuffer() const { return screenFbo_; }

    // The whole screen framebuffer (framebufferSize()), RGBA rows top row first.
    std::vector<std::uint8_t> readPixels(int& width, int& height) override;
    // A render target's pixels, top row first; empty if it was never drawn on this context.
    std::vector<std::uint8_t> readTargetPixels(RenderTarget* target, int& width, int& height);

    void recreateDeviceObjects() override;
    bool uploadAhead(const Texture2D& texture) override;
    // Id of the GL context generation the renderer draws on (changes on recreateDeviceObjects).
    std::uint32_t contextId() const { return context_; }

protected:
    void submit(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                const std::uint16_t* indices, std::size_t indexCount) override;
    void onBeginFrame(Color4F clearColor) override;
    void onEndFrame() override;
    void onPushTarget(RenderTarget* target, bool clear, Color4F clearColor) override;
    void onPopTarget(RenderTarget* restored) override;

private:
    struct Program {
        std::uint32_t name = 0;
        int mvp = -1, texture = -1;
        std::uint32_t mvpSerial = 0;
        std::uint32_t uniformRevision = 0;
        bool uniformsApplied = false;
        std::unordered_map<std::string, int> locations;
    };

    explicit GlRenderer(std::uint32_t screenFbo);
    void resetDeviceState();
    void releaseDeadObjects();
    Program* builtin(int which);
    Program* programFor(ShaderProgram* p);
    bool link(Program& out, const std::string& vertex, const std::string& fragment, const char* label);
    std::uint32_t textureName(const Texture2D* t);
    bool bindTarget(RenderTarget* target);
    void applyTarget(RenderTarget* target);
    void invalidateCachedState();
    void detectScreenDepth();

    std::uint32_t context_ = 0;
    std::uint32_t screenFbo_ = 0;
    std::uint32_t vbo_ = 0, ibo_ = 0;
    Program builtins_[2];                                // textured-coloured, colour
    std::unordered_map<std::uint32_t, Program> custom_;  // by GL program name

    // Projection of the current target and a serial that changes with it.
    float mvp_[16] = {};
    std::uint32_t mvpSerial_ = 1;

    // Cached GL state, to skip redundant calls.
    std::uint32_t boundProgram_ = ~0u, boundTexture_ = ~0u;
    BlendFunc blend_{~0u, ~0u};
    int blendOn_ = -1;  // GL_BLEND enabled (1), disabled (0), unknown (-1)
    int depth_ = -1;    // DepthPass last set, -1 unknown
    bool screenDepth_ = false;
    ColorMask mask_;
    bool maskKnown_ = false;
    ScissorState scissor_;
    bool scissorKnown_ = false;
};

}  // namespace mz
