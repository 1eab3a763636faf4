#pragma once
// A game fixture that draws on an off-screen OpenGL ES 2 context: the 568 x 320 canvas at 2x
// (1136 x 640 pixels), for tests that judge what the screen shows. Skips without the generated
// Resources or a headless context.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/director/Director.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlRenderer.h"
#include "tests/game/GameTestSupport.h"

namespace gametest {

class GlGameFixture : public GameFixture {
public:
    static constexpr int kPixW = 1136, kPixH = 640;

protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (resourcesRoot().empty()) GTEST_SKIP() << "the generated Resources tree is not built";
        egl = mz::EglContext::createHeadless(kPixW, kPixH);
        if (!egl) GTEST_SKIP() << "no headless OpenGL ES 2 context: " << mz::EglContext::lastError();
        auto r = mz::GlRenderer::create(egl->framebuffer());
        ASSERT_TRUE(r);
        gl = r.get();
        mz::Director& d = mz::Director::shared();
        d.setRenderer(std::move(r));
        d.setFrameSize({static_cast<float>(kPixW), static_cast<float>(kPixH)});
        d.setDesignResolutionSize(568, 320, mz::ResolutionPolicy::ShowAll);
    }
    void TearDown() override {
        // Scene, caches and renderer go while the context is still current.
        GameFixture::TearDown();
        if (gl) mz::Director::shared().setRenderer(nullptr);
        gl = nullptr;
        egl.reset();
    }

    // Draws the running scene and reads the frame back (rows bottom up, RGBA).
    std::vector<std::uint8_t> drawPixels(int& w, int& h) {
        mz::Director::shared().drawScene();
        return gl->readPixels(w, h);
    }

    std::unique_ptr<mz::EglContext> egl;
    mz::GlRenderer* gl = nullptr;
};

}  // namespace gametest
