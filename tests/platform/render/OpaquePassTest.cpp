// Opaque quads drawn without blending: which frames count as opaque, how a screen with depth
// orders the draw calls (the opaque pass first, then the blended draws in scene order), what
// ends the held-back pass early, and the null renderer's covered-pixel count.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/director/Director.h"
#include "platform/render/Image.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Layer.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

// 64 x 32 premultiplied sheet: the left half opaque, the right half a soft-edged disc on clear.
RefPtr<Texture2D> mixedSheet() {
    std::vector<std::uint8_t> px(64 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t a = 255;
            if (x >= 32) {
                int dx = x - 48, dy = y - 16;
                a = dx * dx + dy * dy < 100 ? 255 : (dx * dx + dy * dy < 144 ? 128 : 0);
            }
            std::uint8_t* p = px.data() + (y * 64 + x) * 4;
            p[0] = p[1] = p[2] = a;
            p[3] = a;
        }
    Image img;
    img.initWithPixels(64, 32, std::move(px), true);
    return Texture2D::createWithImage(std::move(img), 1);
}

const Rect kOpaqueFrame(1, 1, 30, 30), kDiscFrame(32, 0, 32, 32);

TEST(TextureOpacity, AFrameIsOpaqueWhenItAndTheRingAroundItAre) {
    auto sheet = mixedSheet();
    struct Case {
        const char* label;
        Rect pixels;
        bool opaque;
    } cases[] = {
        {"inside the opaque half", kOpaqueFrame, true},
        {"against the sheet's edge", Rect(0, 0, 31, 32), true},
        {"the whole opaque half (its ring reaches the disc's clear corner)", Rect(0, 0, 32, 32), false},
        {"the disc", kDiscFrame, false},
        {"the disc's opaque middle, ring included", Rect(45, 13, 6, 6), true},
        {"across the disc's soft edge", Rect(44, 4, 8, 4), false},
        {"fractional edges round outwards", Rect(0.5f, 0.5f, 30.2f, 30.2f), true},
        {"empty", Rect(10, 10, 0, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(sheet->isOpaque(c.pixels), c.opaque) << c.label;

    Image solid;
    solid.initWithPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255), true);
    auto whole = Texture2D::createWithImage(std::move(solid), 1);
    EXPECT_TRUE(whole->isOpaque(Rect(0, 0, 8, 8)));
    // Pictures drawn on the GPU are never taken for opaque from their CPU copy.
    whole->setGpuContents(true);
    EXPECT_FALSE(whole->isOpaque(Rect(0, 0, 8, 8)));
}

class OpaquePassTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        sheet_ = mixedSheet();
    }
    // Sprites from the sheet along x, by pattern: 'o' opaque frame, 'd' disc, 'c' disc with a
    // custom program, 'h' opaque frame at half opacity.
    RefPtr<Scene> scene(const std::string& pattern) {
        auto scene = Scene::create();
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            char k = pattern[i];
            auto s =
                Sprite::createWithTexture(sheet_.get(), k == 'o' || k == 'h' ? kOpaqueFrame : kDiscFrame);
            s->setPosition({20 + static_cast<float>(i) * 12, 40});
            if (k == 'c') s->setShaderProgram(ShaderProgram::createAlphaTest(0.5f).get());
            if (k == 'h') s->setOpacity(128);
            scene->addChild(s.get());
        }
        return scene;
    }
    // Depth pass of each draw call of one frame ('O' opaque, 'B' blended, 'N' in order).
    std::string passes() {
        Director::shared().drawScene();
        std::string out;
        for (const DrawState& s : renderer().drawCallStates())
            out += s.depth == DepthPass::Opaque ? 'O' : (s.depth == DepthPass::Blended ? 'B' : 'N');
        return out;
    }
    RefPtr<Texture2D> sheet_;
};

TEST_F(OpaquePassTest, ScreenWithDepthDrawsOpaqueQuadsFirstThenTheBlendedInOrder) {
    struct Case {
        const char* pattern;
        bool depth;
        const char* passes;
        unsigned opaqueQuads;
    } cases[] = {
        // Interleaved kinds from one sheet: one opaque call and one blended call.
        {"ododododod", true, "OB", 5},
        {"oooo", true, "O", 4},
        {"dddd", true, "B", 0},
        // Not fully opaque: blended like any other.
        {"hhdd", true, "B", 0},
        // A custom program draws in order: what came before it first, what follows after it.
        {"odcod", true, "OBNOB", 2},
        // Without depth nothing changes: one blended call in order.
        {"ododododod", false, "N", 0},
    };
    for (const Case& c : cases) {
        renderer().setScreenDepth(c.depth);
        Director::shared().end();
        run(scene(c.pattern).get());
        EXPECT_EQ(passes(), c.passes) << c.pattern;
        EXPECT_EQ(renderer().lastFrameStats().opaqueQuads, c.opaqueQuads) << c.pattern;
        EXPECT_EQ(renderer().lastFrameStats().quads, std::string(c.pattern).size()) << c.pattern;
        for (const DrawState& s : renderer().drawCallStates())
            EXPECT_EQ(s.blend == BlendFunc::disabled(), s.depth == DepthPass::Opaque) << c.pattern;
    }
    renderer().setScreenDepth(false);
}

TEST_F(OpaquePassTest, RenderTargetsDrawInOrderWithoutDepth) {
    renderer().setScreenDepth(true);
    auto content = scene("odod");
    auto target = RenderTexture::create(64, 64);
    target->beginWithClear(0, 0, 0, 0);
    content->visit(renderer(), AffineTransform::identity());
    target->end();
    for (const DrawState& s : renderer().drawCallStates()) EXPECT_EQ(s.depth, DepthPass::None);
    EXPECT_EQ(renderer().stats().opaqueQuads, 0u);
    renderer().setScreenDepth(false);
}

TEST_F(OpaquePassTest, NullRendererCountsCoveredPixels) {
    // The fixture's canvas is 568 x 320 points on as many pixels.
    struct Case {
        const char* label;
        std::vector<Rect> layers;
        double overdraw;
    } cases[] = {
        {"one full-screen layer", {Rect(0, 0, 568, 320)}, 1.0},
        {"half of it off screen", {Rect(284, 0, 568, 320)}, 0.5},
        {"two layers over each other", {Rect(0, 0, 568, 320), Rect(0, 0, 568, 320)}, 2.0},
        {"a quarter", {Rect(0, 0, 284, 160)}, 0.25},
        {"nothing", {}, 0.0},
    };
    for (const Case& c : cases) {
        auto scene = Scene::create();
        for (const Rect& r : c.layers) {
            auto layer = LayerColor::create({10, 20, 30, 255}, r.size.width, r.size.height);
            layer->setPosition(r.origin);
            scene->addChild(layer.get());
        }
        Director::shared().end();
        run(scene.get());
        Director::shared().drawScene();
        EXPECT_NEAR(renderer().lastFrameOverdraw(), c.overdraw, 1e-6) << c.label;
    }
}

}  // namespace
}  // namespace mz
