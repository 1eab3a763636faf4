// Screenshot tests of the GL back end on an off-screen context: expected pixels are computed
// from the scene's geometry, never taken from an earlier run.

#include "platform/director/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/platform/render/GlTestSupport.h"

namespace mz {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class GlRendererTest : public GlFixture {};

TEST_F(GlRendererTest, ColouredQuadLandsOnCanvasPixelsWithLetterbox) {
    // 40 x 16 canvas in a 100 x 32 frame: show-all scale 2, bars of 10 pixels left and right.
    useFrame(100, 32, 40, 16);
    Director::shared().setClearColor({0, 0, 1, 1});
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({0, 255, 0, 255}, 40, 16).get());
    auto quad = LayerColor::create({255, 0, 0, 255}, 10, 5);
    quad->setPosition({5, 3});
    scene->addChild(quad.get());
    run(scene.get());
    Frame f = drawAndRead();
    ASSERT_EQ(f.width, 100);
    ASSERT_EQ(f.height, 32);
    struct Case {
        int x, y;
        Rgba want;
    } cases[] = {
        {5, 16, kBlue},   {95, 16, kBlue},  {9, 0, kBlue},    {90, 31, kBlue},   // bars
        {10, 0, kGreen},  {89, 31, kGreen}, {19, 6, kGreen},  {20, 5, kGreen},   // canvas
        {20, 6, kRed},    {39, 15, kRed},   {40, 6, kGreen},  {20, 16, kGreen},  // the quad: x 20..39, y 6..15
    };
    for (const Case& c : cases) EXPECT_EQ(f.at(c.x, c.y), c.want) << "at " << c.x << "," << c.y;
}

}  // namespace
}  // namespace mz
