/*
 * Gives each GL test a headless context and a renderer, and turns the drawn frame into pixels a
 * test can compare. SetUp passes ownership of the renderer to the shared director and keeps a
 * plain pointer to it, so gl_ is good only while the director holds that renderer. A test then
 * sizes the frame, puts textures built in memory into its scene, draws, and checks the Frame
 * copied back from the screen.
 */
#include "tests/platform/render/GlTestSupport.h"

#include <cstdlib>
#include <ostream>

#include "platform/director/Director.h"
#include "platform/render/Image.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"

namespace mz {

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

Rgba Frame::at(int x, int yFromBottom) const {
    // Row 0 is the top one, so in a frame 64 high yFromBottom 0 is row 63.
    int y = height - 1 - yFromBottom;
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1, -1};
    const std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool Frame::near(int x, int yFromBottom, Rgba want, int tolerance) const {
    Rgba got = at(x, yFromBottom);
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
}

void GlFixture::SetUp() {
    DirectorFixture::SetUp();
    egl_ = EglContext::createHeadless(64, 64);
    if (!egl_) GTEST_SKIP() << "no headless OpenGL ES 2 context: " << EglContext::lastError();
    auto r = GlRenderer::create(egl_->framebuffer());
    ASSERT_TRUE(r);
    // Taken before the move below, which leaves r empty.
    gl_ = r.get();
    Director::shared().setRenderer(std::move(r));
    Director::shared().setClearColor({0, 0, 0, 1});
}

void GlFixture::TearDown() {
    // Scene, caches and renderer go while the context is still current.
    DirectorFixture::TearDown();
    // gl_ is still null when SetUp skipped for want of a context; the director then has no GL
    // renderer to drop.
    if (gl_) Director::shared().setRenderer(nullptr);
    gl_ = nullptr;
    egl_.reset();
}

void GlFixture::useFrame(int w, int h, float cw, float ch) {
    ASSERT_TRUE(egl_->resize(w, h));
    gl_->setScreenFramebuffer(egl_->framebuffer());
    Director& d = Director::shared();
    d.setFrameSize({static_cast<float>(w), static_cast<float>(h)});
    d.setDesignResolutionSize(cw, ch, ResolutionPolicy::ShowAll);
}

Frame GlFixture::read() {
    Frame f;
    // readPixels also fills in the width and height, which start at 0.
    f.px = gl_->readPixels(f.width, f.height);
    return f;
}

Frame GlFixture::drawAndRead() {
    Director::shared().drawScene();
    return read();
}

Texture2D* GlFixture::quadrantTexture(int w, int h, Rgba tl, Rgba tr, Rgba bl, Rgba br, float contentScale) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer halves: a width of 5 gives the left side columns 0 and 1, the right side 2
            // to 4.
            bool top = y < h / 2, left = x < w / 2;
            Rgba c = top ? (left ? tl : tr) : (left ? bl : br);
            std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * w + x) * 4;
            // Premultiplied, as every picture of the platform is kept.
            p[0] = static_cast<std::uint8_t>(c.r * c.a / 255);
            // Division rounds down: 200 at alpha 128 is stored as 100.
            p[1] = static_cast<std::uint8_t>(c.g * c.a / 255);
            p[2] = static_cast<std::uint8_t>(c.b * c.a / 255);
            p[3] = static_cast<std::uint8_t>(c.a);
        }
    Image img;
    img.initWithPixels(w, h, std::move(px), true);
    auto tex = Texture2D::createWithImage(std::move(img), contentScale, "test");
    // Static, so the count runs on across tests and no two textures share a key.
    static int counter = 0;
    std::string key = "test-texture-" + std::to_string(++counter);
    // The local reference ends on return, so the plain pointer handed back relies on the cache's
    // entry.
    TextureCache::shared().addTexture(key, tex.get());
    return tex.get();
}

Texture2D* GlFixture::solidTexture(int w, int h, Rgba c, float contentScale) {
    return quadrantTexture(w, h, c, c, c, c, contentScale);
}

}  // namespace mz
