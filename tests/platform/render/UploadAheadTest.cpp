// A fade into a new scene uploads that scene's pictures while the scene is still hidden, a
// bounded amount a frame, so its first visible frame neither waits for them nor misses any.

#include <string>
#include <vector>

#include "platform/director/Director.h"
#include "platform/director/Transition.h"
#include "platform/render/Image.h"
#include "platform/render/PngDecoder.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/platform/render/GlTestSupport.h"

namespace mz {
namespace {

class UploadAheadTest : public GlFixture {
protected:
    // A picture file of one opaque colour.
    std::string writePicture(const std::string& name, int w, int h, Rgba c) {
        std::vector<std::uint8_t> px;
        px.reserve(static_cast<std::size_t>(w) * h * 4);
        for (int i = 0; i < w * h; ++i)
            px.insert(px.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                 static_cast<std::uint8_t>(c.b), 255});
        std::string path = (tempDir() / name).string();
        EXPECT_TRUE(Image::writePng(path, w, h, px.data()));
        return path;
    }
    static bool uploaded(const Texture2D* t) { return t->gpu().name != 0; }
};

TEST_F(UploadAheadTest, FadeUploadsTheIncomingPicturesBeforeTheyShow) {
    useFrame(32, 16, 32, 16);
    auto out = Scene::create();
    out->addChild(LayerColor::create({0, 0, 255, 255}).get());
    run(out.get());
    drawAndRead();

    // Two pictures larger than one frame's share, and a small one; the incoming scene shows the
    // green one over its whole canvas.
    const int big = 1100;
    std::string greenFile = writePicture("green.png", big, big, {0, 255, 0, 255});
    std::string redFile = writePicture("red.png", big, big, {255, 0, 0, 255});
    std::string smallFile = writePicture("small.png", 4, 4, {255, 255, 0, 255});
    auto in = Scene::create();
    Texture2D* green = TextureCache::shared().addImage(greenFile);
    Texture2D* red = TextureCache::shared().addImage(redFile);
    Texture2D* small = TextureCache::shared().addImage(smallFile);
    ASSERT_TRUE(green && red && small);
    ASSERT_GT(red->byteSize(), TransitionScene::kUploadAheadBytesPerFrame);
    auto sprite = Sprite::createWithTexture(green);
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(32.f / sprite->getContentSize().width);
    in->addChild(sprite.get());
    auto redSprite = Sprite::createWithTexture(red);
    redSprite->setVisible(false);
    in->addChild(redSprite.get());
    PngDecoder::waitUntilIdle();  // as the frames of a screen give the helper threads time

    Director::shared().replaceScene(TransitionFade::create(0.5f, in.get()));
    frames(1);  // the fade begins: the incoming scene is on stage, hidden
    ASSERT_TRUE(Director::shared().getRunningScene()->isTransition());
    ASSERT_FALSE(in->isVisible());
    int afterOne = uploaded(green) + uploaded(red) + uploaded(small);
    EXPECT_GE(afterOne, 1) << "something goes up in the first frame";
    EXPECT_LE(afterOne, 2) << "a picture over the frame's share ends that frame's uploads";
    frames(3);
    EXPECT_FALSE(in->isVisible());
    EXPECT_TRUE(uploaded(green) && uploaded(red) && uploaded(small))
        << "all up a few frames into the fade, while the incoming scene is still hidden";
    EXPECT_TRUE(green->image().pixels().empty()) << "uploaded ahead: the CPU copy is given up as at a draw";

    // At the middle of the fade the incoming scene shows, with its picture.
    for (int i = 0; i < 40 && !in->isVisible(); ++i) frames(1);
    ASSERT_TRUE(in->isVisible());
    frames(30);
    EXPECT_EQ(Director::shared().getRunningScene(), in.get());
    EXPECT_EQ(drawAndRead().at(16, 8), (Rgba{0, 255, 0, 255})) << "the first visible frames show the picture";
}

}  // namespace
}  // namespace mz
