#pragma once
// Shared set-up of the GL screenshot tests: an off-screen EGL context and a GL renderer
// installed in the director, plus pixel helpers. Tests skip (with the reason) where no EGL
// device exists.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/EglContext.h"
#include "platform/render/GlRenderer.h"
#include "tests/support/DirectorFixture.h"

namespace mz {

class Texture2D;

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgba& c);

// A frame read back from the renderer, rows top first; at() takes y from the bottom so tests
// speak canvas orientation.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> px;
    Rgba at(int x, int yFromBottom) const;
    bool near(int x, int yFromBottom, Rgba want, int tolerance = 3) const;
};

class GlFixture : public DirectorFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // Framebuffer of w x h pixels showing a canvas of cw x ch points, show-all.
    void useFrame(int w, int h, float cw, float ch);
    // Draws the running scene once and reads the screen back.
    Frame drawAndRead();
    Frame read();
    GlRenderer& gl() { return *gl_; }
    EglContext& egl() { return *egl_; }

    // A texture of one colour per quadrant (straight alpha, premultiplied on creation).
    static Texture2D* solidTexture(int w, int h, Rgba colour, float contentScale = 1);
    static Texture2D* quadrantTexture(int w, int h, Rgba tl, Rgba tr, Rgba bl, Rgba br,
                                      float contentScale = 1);

    std::unique_ptr<EglContext> egl_;
    GlRenderer* gl_ = nullptr;
};

}  // namespace mz
