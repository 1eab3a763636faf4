#pragma once
// An off-screen OpenGL ES 2 context for headless runs (tests, screenshots, benchmarks), on any
// EGL implementation including Mesa's software rasterizer without a display server. A
// framebuffer object of the requested size (colour and 16-bit depth) stands in for the window;
// hand framebuffer() to the GL renderer as its screen. Window hosts make their own context (SDL) and need
// none of this.

#include <cstdint>
#include <memory>
#include <string>

namespace mz {

class EglContext {
public:
    // Null with a log line (and lastError()) when no ES 2 context can be made.
    static std::unique_ptr<EglContext> createHeadless(int width, int height);
    // Why the last createHeadless failed.
    static const std::string& lastError();
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool makeCurrent();
    // Whether this context is the one current on the calling thread (EGL's own record, which
    // another library's bookkeeping cannot make stale).
    bool isCurrent() const;
    // The framebuffer object that plays the window's part.
    std::uint32_t framebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // New framebuffer size; the contents are lost.
    bool resize(int width, int height);

    // Destroys the GL context (every GL object in it is gone, as after a real context loss) and
    // makes a new one, current, with a fresh framebuffer of the same size.
    bool recreate();

    // "surfaceless" or "pbuffer", and the GL renderer string (e.g. "llvmpipe ...").
    const std::string& platform() const { return platform_; }
    const std::string& rendererName() const { return rendererName_; }

private:
    EglContext() = default;
    bool createContext();
    void destroyContext();
    bool createFramebuffer();

    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::uint32_t fbo_ = 0, colorTexture_ = 0, depthBuffer_ = 0;
    int width_ = 0, height_ = 0;
    std::string platform_, rendererName_;
};

}  // namespace mz
