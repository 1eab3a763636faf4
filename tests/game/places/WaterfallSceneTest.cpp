// The waterfall place: set-up values, the waves and the endless fall in its clipping node, the
// swan, squirrel and turtle reactions with their busy times.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/framework/ClippingNode.h"
#include "Classes/places/WaterfallScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// The reaction tests here step through one timeline each: the times given to advance() add up from
// the tap, so changing one shifts the checks after it.
class WaterfallSceneTest : public PlaceFixture<WaterfallScene> {
protected:
    float W() const { return Director::shared().getWinSize().width; }
};

TEST_F(WaterfallSceneTest, SetUpValues) {
    start();
    ASSERT_NE(place->getPlayerSprite(), nullptr);

    // As a child of the body the eye keeps its place on the swan wherever the body goes.
    EXPECT_EQ(place->getSwanEye()->getParent(), place->getSwanBody());
    // This anchor is the middle of the right edge, the point about which the wing turns when it
    // flaps.
    EXPECT_EQ(place->getSwanWing()->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_NEAR(place->getSquirrelTail()->getPositionX(), framePoint(50, 250).x, 1e-3);
    EXPECT_EQ(place->getTurtleShell()->getZOrder(), 1);
}

TEST_F(WaterfallSceneTest, WavesWithoutTheExtraStrip) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the wave picture";
    start();
    auto probe = Sprite::createWithSpriteFrameName("cmp_wave.png");
    const float H = probe->getContentSize().height;
    // Just enough strips to cover 320 points, rounded up and with none to spare: a strip 50 points
    // high would give 6.4 and so 7.
    EXPECT_EQ(place->getWaveCount(), static_cast<int>(std::ceil(320 / H)));
}

TEST_F(WaterfallSceneTest, EndlessFallInsideTheClippingNode) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the waterfall picture";
    start();
    ClippingNode* clip = place->getWaterfallClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getZOrder(), -1);
    EXPECT_NEAR(clip->getPositionX(), framePoint(240, 274).x, 1e-3);
    Sprite* a = place->getWaterfallA();
    Sprite* b = place->getWaterfallB();
    const float h = b->boundingBox().size.height;
    const Rect region = clip->getClippingRegion();
    // The window is 10 points narrower than the picture and one copy high, so of the two stacked
    // copies no more than one height shows at a time.
    EXPECT_NEAR(region.size.width, b->getContentSize().width - 10, 1e-3);
    EXPECT_NEAR(region.size.height, h, 1e-3);
    // The upper copy starts two points lower than a full height, overlapping the lower one so that
    // no gap shows between them.
    EXPECT_NEAR(a->getPositionY(), h - 2, 1e-3);
    advance(1.0f);  // halfway: the copies fall at (h + 2) / 2 and h / 2 points per second
    // With h = 100 the upper copy goes from 98 to 47 in this second and the lower one from 0 to
    // -50. Over the full two seconds they cover 102 and 100 points.
    EXPECT_NEAR(a->getPositionY(), h - 2 - (h + 2) / 2, 0.05);
    EXPECT_NEAR(b->getPositionY(), -h / 2, 0.05);
    advance(1.01f);  // jumped back, the upper copy two points higher than it started
    EXPECT_NEAR(a->getPositionY(), h, 0.5);
    EXPECT_NEAR(b->getPositionY(), 0, 0.5);
}

// At 1.1 s the wing is still at rest, at 1.35 s it is in its flap and at 2.45 s back again. The
// tap in between falls after the face has finished, so the wing's part of the reaction has to
// block taps too.
TEST_F(WaterfallSceneTest, SwanLooksThenFlapsAndIgnoresTapsMeanwhile) {
    start();
    Sprite* wing = place->getSwanWing();
    // The wing's resting angle is read before the tap, so the test doesn't depend on its value.
    const float rest = wing->getRotation();
    tap(place->getSwanBody()->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_12_waterfall_swan.mp3"), 1);
    EXPECT_EQ(place->getSwanEye()->numberOfRunningActions(), 1u);
    EXPECT_EQ(place->getSwanMouth()->numberOfRunningActions(), 1u);
    advance(1.1f);
    EXPECT_NEAR(wing->getRotation(), rest, 1e-3) << "the wing waits for the face";
    advance(0.25f);
    EXPECT_GT(std::fabs(wing->getRotation() - rest), 1.0f);
    tap(place->getSwanBody()->getPosition());  // during the flap: nothing
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_12_waterfall_swan.mp3"), 1);
    advance(1.1f);
    EXPECT_NEAR(wing->getRotation(), rest, 1e-3);
    tap(place->getSwanBody()->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_12_waterfall_swan.mp3"), 2);
}

// Hands and tail move one after the other. At 0.15 s both hands are at 20 degrees with the tail
// still at 0, at 1.05 s the tail is at 40, and at 1.85 s everything is back. The second tap is
// sent during the tail's part, when a check of the hands alone would let it through.
TEST_F(WaterfallSceneTest, SquirrelWavesHandsThenTail) {
    start();
    tap(place->getSquirrelBody()->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_12_waterfall_squirrel.mp3"), 1);
    advance(0.15f);
    EXPECT_NEAR(place->getSquirrelFrontHand()->getRotation(), 20, 0.5);
    EXPECT_NEAR(place->getSquirrelBackHand()->getRotation(), 20, 0.5);
    EXPECT_NEAR(place->getSquirrelTail()->getRotation(), 0, 1e-3);
    advance(0.9f);
    EXPECT_NEAR(place->getSquirrelTail()->getRotation(), 40, 0.5);
    tap(place->getSquirrelBody()->getPosition());  // the tail still wags: nothing
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_12_waterfall_squirrel.mp3"), 1);
    advance(0.8f);
    EXPECT_NEAR(place->getSquirrelTail()->getRotation(), 0, 1e-3);
    EXPECT_NEAR(place->getSquirrelFrontHand()->getRotation(), 0, 1e-3);
}

TEST_F(WaterfallSceneTest, TurtleDrawsInAndComesOutAgain) {
    start();
    Sprite* head = place->getTurtleHead();
    Sprite* tail = place->getTurtleTail();
    // Both resting points are kept, as the way out must end where the way in began.
    const Vec2 headRest = head->getPosition(), tailRest = tail->getPosition();
    tap(place->getTurtleShell()->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_12_waterfall_turtle.mp3"), 1);
    advance(0.25f);
    // The head is drawn to a fixed frame point, whereas the tail moves 20 points to the left of
    // wherever it rests.
    EXPECT_NEAR(head->getPositionX(), framePoint(418, 270).x, 0.01);
    EXPECT_NEAR(tail->getPositionX(), tailRest.x - 20, 0.01);
    tap(place->getTurtleShell()->getPosition());  // head drawn in: nothing
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_12_waterfall_turtle.mp3"), 1);
    // This brings the time to 2.35 s, by which the turtle is out again and the head has no action
    // left to block the next tap.
    advance(2.1f);
    EXPECT_NEAR(head->getPositionX(), headRest.x, 0.01);
    EXPECT_NEAR(head->getPositionY(), headRest.y, 0.01);
    EXPECT_NEAR(tail->getPositionX(), tailRest.x, 0.01);
    EXPECT_EQ(head->numberOfRunningActions(), 0u);
}

// No finger is held down in this visit, so there is no second callback to lift it; what has to be
// cleaned up is the swan's half-finished reaction.
TEST_F(WaterfallSceneTest, LeavesNothingBehind) {
    expectASecondVisitLeavesNothingBehind([&] {
        tap(place->getSwanBody()->getPosition());
        frames(30);
    });
}

}  // namespace
}  // namespace mz::test
