// The lost place: its own sky, ground and centred backdrop frame, the bear's size along the
// slopes, the sun that rises from a tap on the sky, the explorer, the house, the dog and the
// sleeper with their busy times.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include "Classes/places/LostScene.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Drives the lost place with simulated touches and reads the outcome from its getters: positions,
// rotations, visibility and user data. A reaction is judged by how often its sound was recorded,
// so a count that stays the same after another tap means the decoration was still busy. Each timed
// test therefore taps, moves the clock on in steps and taps again just past the end of the busy
// time. Where a check depends on loaded pictures, the test skips itself or leaves that part out
// when they are absent.
class LostSceneTest : public PlaceFixture<LostScene> {
protected:
    // A point of `node` (a child of the place) that no other reaction covers.
    Vec2 centreOf(Node* node) const {
        // The bounding box is in the parent's coordinates, so the midpoint goes through the
        // parent, not through the node itself. The node must already have a parent.
        Rect box = node->boundingBox();
        return node->getParent()->convertToWorldSpace({box.midX(), box.midY()});
    }
};

TEST_F(LostSceneTest, SetUpValues) {
    start();
    ASSERT_NE(place->getPlayerSprite(), nullptr);
    // Without the pictures the second half makes this pass; with them the animations must be held.
    EXPECT_TRUE(place->holdsAnimations() || !hasPlaceResources());
}

TEST_F(LostSceneTest, PicturesAndTheirFrame) {
    start();
    Sprite* sky = place->getSky();
    Sprite* ground = place->getGround();
    ASSERT_NE(sky, nullptr);
    // The position is taken as the sprite's middle, so half the height leads to an edge: added for
    // the sky's top, subtracted for the ground's bottom.
    EXPECT_NEAR(sky->getPositionY() + sky->getContentSize().height / 2, 320, 1e-3) << "top edge on the top";
    EXPECT_NEAR(ground->getPositionY() - ground->getContentSize().height / 2, 0, 1e-3);
    EXPECT_NEAR(sky->getScaleX(), BaseMaze::kFrameStretch, 1e-6);
    EXPECT_NEAR(ground->getScaleX(), BaseMaze::kFrameStretch, 1e-6);
    // The centred frame converts frame points exactly as the core's does.
    EXPECT_LT(place->framePosition({260, 198}).distance(framePoint(260, 198)), 1e-3f);
    EXPECT_LT(place->getSunset()->getPosition().distance(framePoint(260, 198)), 1e-3f);
    // Sky, sun, ground: the ground hides the sun's lower part.
    const auto& kids = place->getChildren();
    // The index in the child list stands for the drawing order, a smaller one being further back.
    auto index = [&](Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    EXPECT_LT(index(sky), index(place->getSunset()));
    EXPECT_LT(index(place->getSunset()), index(ground));
    EXPECT_LT(place->getSleeper()->getPosition().distance(framePoint(224, 91)), 1e-3f);
    // 1 means ready for a tap; the snoring test sees it drop to 0 and return.
    EXPECT_EQ(place->getSleeper()->getUserData(), 1);
    EXPECT_LT(place->getExplorerGroup()->getPosition().distance(framePoint(192, 244)), 1e-3f);
    // Anchor (1, 0) is the bottom right corner, so the arm turns about that corner and not about
    // its middle.
    EXPECT_EQ(place->getExplorerArm(1)->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(place->getHouseLight()->getParent(), place->getHouse());
    EXPECT_FALSE(place->getHouseLight()->isVisible());
    EXPECT_LT(place->getFishingDog()->getPosition().distance(framePoint(336, 106)), 1e-3f);
}

struct BearCase {
    Vec2 at;
    float scale;
};
class LostBearScaleTest : public LostSceneTest, public ::testing::WithParamInterface<BearCase> {};

TEST_P(LostBearScaleTest, SizeFollowsTheSlope) {
    EXPECT_NEAR(LostScene::bearScaleAt(GetParam().at), GetParam().scale, 1e-4);
}

// The x values 225/226 and 342/343 sit on both sides of the zone borders. On the left the size
// grows from 0.8125 at y 0 to 0.9125 at y 320; on the right it falls from 0.85 to 1720/2400, about
// 0.717. Between them the expected size follows x alone: 4734/5400, about 0.877, at 226 and
// 4618/5400, about 0.855, at 342.
INSTANTIATE_TEST_SUITE_P(Zones, LostBearScaleTest,
                         ::testing::Values(BearCase{{100, 0}, 0.8125f}, BearCase{{225, 320}, 0.9125f},
                                           BearCase{{343, 0}, 0.85f}, BearCase{{500, 320}, 1720.0f / 2400},
                                           BearCase{{226, 100}, (4960.0f - 226) / 5400},
                                           BearCase{{342, 300}, (4960.0f - 342) / 5400}));

TEST_F(LostSceneTest, BearStartsAt089ThenFollowsItsPlace) {
    // The scene is put together by hand instead of with start(), so that the bear can be read
    // before a frame has run. The fixture's scene and place are filled here for the same reason.
    scene = LostScene::nodeWithScene();
    auto* layer = dynamic_cast<LostScene*>(scene->getChildren().front());
    Director::shared().runWithScene(scene.get());
    place = layer;
    // Before any frame the set-up value holds.
    EXPECT_NEAR(place->getPlayerSprite()->getScaleX(), LostScene::kStartScale, 1e-6);
    // The first frame replaces the fixed start scale with the one worked out from the bear's
    // position.
    frames(1);
    EXPECT_NEAR(place->getPlayerSprite()->getScale(), LostScene::bearScaleAt(player()), 1e-5);
    // Upwards on the left it grows; upwards on the right it shrinks.
    placePlayer({150, 60});
    // The scale is renewed by a frame, not by the move itself, so each placement needs one before
    // it is read.
    frames(1);
    const float lowLeft = place->getPlayerSprite()->getScale();
    placePlayer({150, 160});
    frames(1);
    EXPECT_GT(place->getPlayerSprite()->getScale(), lowLeft);
    placePlayer({450, 60});
    frames(1);
    const float lowRight = place->getPlayerSprite()->getScale();
    placePlayer({450, 160});
    frames(1);
    EXPECT_LT(place->getPlayerSprite()->getScale(), lowRight);
}

TEST_F(LostSceneTest, SkyTapRaisesTheSunOnce) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the pictures (the sky's size)";
    start();
    Sprite* sun = place->getSunset();
    const Vec2 rest = sun->getPosition();
    const Vec2 sky{30, 300};  // no decoration there
    // No frame passes between the two taps, so the sun must count as busy from the first tap
    // itself.
    tap(sky);
    tap(sky);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_sunset.mp3"), 1);
    advance(3.05f);
    EXPECT_NEAR(sun->getPositionY(), rest.y + 80, 0.01);
    // This brings the clock to 4.55 s, when the sun is still busy and the tap is lost.
    advance(1.5f);
    tap(sky);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_sunset.mp3"), 1) << "busy for 7.5 s";
    // 3.05 + 1.5 + 3.0 = 7.55 s, just past the busy time: the sun is back at rest and answers
    // again.
    advance(3.0f);
    EXPECT_NEAR(sun->getPositionY(), rest.y, 0.01);
    tap(sky);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_sunset.mp3"), 2);
}

TEST_F(LostSceneTest, GrabbingTheBearLeavesTheSun) {
    start();
    // The mouse joint is the proof that the bear is really held; without it the sky tap below
    // would test nothing.
    touchDown(player());
    ASSERT_NE(place->getMouseJoint(), nullptr);
    // A second finger on the sky while dragging.
    Director::shared().touchDispatcher().touchBegan(900, {30, 300});
    Director::shared().touchDispatcher().touchEnded(900, {30, 300});
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_sunset.mp3"), 0);
    touchUp(player());
}

TEST_F(LostSceneTest, ExplorerWavesHisArmsAndStartsTheSun) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the pictures (the sky's size)";
    start();
    // The explorer sits inside his group, so his own position is no screen point and has to be
    // converted.
    const Vec2 at = centreOf(place->getExplorer());
    tap(at);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_climbers.mp3"), 1);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_sunset.mp3"), 1) << "the explorer stands in the sky";
    // Caught in mid-wave, arms 1 and 3 are turned in opposite directions.
    advance(0.2f);
    EXPECT_NEAR(place->getExplorerArm(1)->getRotation(), 25, 0.5);
    EXPECT_NEAR(place->getExplorerArm(3)->getRotation(), -30, 0.5);
    tap(at);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_climbers.mp3"), 1);
    // 1.25 s after the first tap the arms are level again and the next tap counts.
    advance(1.05f);
    for (int n = 1; n <= 3; ++n) EXPECT_NEAR(place->getExplorerArm(n)->getRotation(), 0, 1e-3) << n;
    tap(at);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_climbers.mp3"), 2);
}

TEST_F(LostSceneTest, HouseWavesThenFlashes) {
    start();
    const Vec2 at = place->getHouse()->getPosition();
    tap(at);
    tap(at);  // the same frame: one wave
    // The house's sound is counted a frame after the tap, whereas the explorer's and the dog's are
    // counted at once.
    frames(1);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_mama_bear.mp3"), 1);
    advance(1.0f);
    tap(at);
    EXPECT_FALSE(place->getHouseLight()->isVisible());
    // The clock stands near 1.57 s here, inside the first flash; 0.2 s later, near 1.77 s, the
    // light is off again.
    advance(0.55f);
    EXPECT_TRUE(place->getHouseLight()->isVisible()) << "first flash from 1.5 s";
    advance(0.2f);
    EXPECT_FALSE(place->getHouseLight()->isVisible());
    // Near 2.62 s the flashing is over, so the tap that follows starts a new wave.
    advance(0.85f);
    EXPECT_FALSE(place->getHouseLight()->isVisible());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_mama_bear.mp3"), 1);
    tap(at);
    frames(1);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_mama_bear.mp3"), 2);
}

TEST_F(LostSceneTest, DogFishesOnceAtATime) {
    start();
    const Vec2 at = place->getFishingDog()->getPosition();
    tap(at);
    tap(at);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_dog_fishing.mp3"), 1);
    if (!hasPlaceResources()) return;  // without its pictures the dog has nothing to play
    advance(2.25f);
    tap(at);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_dog_fishing.mp3"), 2);
}

TEST_F(LostSceneTest, SleeperSnoresEveryFiveAndAHalfSeconds) {
    start();
    Sprite* sleeper = place->getSleeper();
    const Vec2 at = sleeper->getPosition();
    tap(at);
    tap(at);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_snoring.mp3"), 1);
    EXPECT_EQ(sleeper->getUserData(), 0);
    if (hasPlaceResources()) {
        // Each accepted tap adds one particle system: one now, two after the second snore.
        EXPECT_EQ(childrenOfClass("ParticleSystem"), 1);
    }
    advance(5.6f);
    EXPECT_EQ(sleeper->getUserData(), 1);
    tap(at);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_8_bear_snoring.mp3"), 2);
    if (hasPlaceResources()) {
        EXPECT_EQ(childrenOfClass("ParticleSystem"), 2) << "the clouds stay";
    }
}

// Laid over each other, the explorer (inside his group), the house, the dog and the sleeper
// answer in that order; a busy one still takes the tap.
TEST_F(LostSceneTest, EarlierDecorationTakesTheTapBusyOrNot) {
    // The outer call fixes the file name and returns a counter that is read afresh at each use, so
    // counts before and after a tap can be compared.
    auto sound = [this](const char* file) { return [this, file] { return countCalls("playEffect", file); }; };
    // The row order is the order under test. The sprites are fetched through lambdas, so they are
    // looked up when needed and not when the table is built.
    expectEachRowTakesTheTapBeforeTheNext({
        {"explorer", [this] { return place->getExplorer(); }, sound("sfx_scene_8_bear_climbers.mp3"), true},
        {"house", [this] { return place->getHouse(); }, sound("sfx_scene_8_bear_mama_bear.mp3"), true},
        {"dog", [this] { return place->getFishingDog(); }, sound("sfx_scene_8_bear_dog_fishing.mp3"), true},
        {"sleeper", [this] { return place->getSleeper(); }, sound("sfx_scene_8_bear_snoring.mp3"), true},
    });
}

TEST_F(LostSceneTest, LeavesNothingBehind) {
    // Ten frames are a sixth of a second, so the house's wave and the sleeper's snore are both
    // still running when the actions end.
    expectASecondVisitLeavesNothingBehind([&] {
        tap(place->getHouse()->getPosition());
        tap(place->getSleeper()->getPosition());
        frames(10);
    });
}

}  // namespace
}  // namespace mz::test
