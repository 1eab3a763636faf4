// The snow place: set-up values and the goat's three views, the bridge crossing (sensors, block
// placements, the deck picture), the facing drag with its far-finger factor, the animals' tap
// reactions.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/places/SnowScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Two helpers carry the bridge tests. contact() hands a made-up contact straight to the place's
// sensor handler, and expectBlocks() then compares bodies, sprites and bridge mask with one
// crossing state. Both read through place, so start() has to come first.
class SnowSceneTest : public PlaceFixture<SnowScene> {
protected:
    float W() const { return Director::shared().getWinSize().width; }
    // The handler is called directly, so the crossing changes without the goat touching anything.
    // The tag must belong to at least one sprite, because front() is taken unchecked; SetUpValues
    // covers tags 30 to 33.
    void contact(int kind, int tag) {
        Sprite* sensor = place->getLevel()->spritesWithTag(tag).front();
        LevelContactInfo info(kind, place->getPlayerSprite(), sensor, nullptr, nullptr, nullptr);
        place->isBridgeSensorFired(&info);
    }
    // The sprites follow their bodies at the next frame.
    void expectBlocks(bool over, bool sprites = true) {
        // Blocks are numbered from 1, as overBlockPosition() and underBlockPosition() take them.
        // With sprites false the sprite rotation is left out, for use before the first frame.
        for (int i = 1; i <= 2; ++i) {
            b2Body* body = i == 1 ? place->getBlock1Body() : place->getBlock2Body();
            Sprite* sprite = i == 1 ? place->getBlock1() : place->getBlock2();
            Vec2 want = over ? place->overBlockPosition(i) : place->underBlockPosition(i);
            // Box2D works in metres, so the body position is converted before it is compared in
            // points.
            Vec2 at = LevelLoader::metersToPoints(body->GetPosition());
            EXPECT_NEAR(at.x, want.x, 1e-3) << i;
            EXPECT_NEAR(at.y, want.y, 1e-3) << i;
            // A block lies flat over the bridge and stands upright under it. The body's angle is
            // in radians and the sprite's in degrees with the opposite sign, so +1.5707964 on the
            // body matches -90 on the sprite.
            EXPECT_NEAR(body->GetAngle(), over ? 0.0f : 1.5707964f, 1e-6) << i;
            if (sprites) {
                EXPECT_NEAR(sprite->getRotation(), over ? 0.0f : -90.0f, 1e-3) << i;
            }
        }
        EXPECT_EQ(place->getBridgeMask()->isVisible(), !over);
    }
};

TEST_F(SnowSceneTest, SetUpValues) {
    start();
    ASSERT_NE(place->getPlayerSprite(), nullptr);
    // The crossing tests use 30 and 31 as sensors that lead under the bridge, 32 and 33 as those
    // that lead over it.
    for (int tag : {2, 7, 30, 31, 32, 33})
        EXPECT_FALSE(place->getLevel()->spritesWithTag(tag).empty()) << tag;
    ASSERT_NE(place->getBlock1Body(), nullptr);
    ASSERT_NE(place->getBlock2Body(), nullptr);

    EXPECT_EQ(place->getBridgeMask()->getZOrder(), SnowScene::kBridgeMaskZ);
    EXPECT_NEAR(place->getBridgeMask()->getPositionX(), framePoint(273, 182.5f).x, 1e-3);
    EXPECT_EQ(place->getScarf()->getParent(), place->getPenguin3());
    // User data 1 marks an animal ready for a tap. A reaction sets it to 0 and puts 1 back at its
    // end, so a wrong start value would leave the animal deaf to taps.
    EXPECT_EQ(place->getPenguin3()->getUserData(), 1);
    EXPECT_EQ(place->getBearHead()->getUserData(), 1);
    EXPECT_FALSE(place->getShiver()->isVisible());
    EXPECT_FALSE(place->getMusicNote()->isVisible());
    EXPECT_FALSE(place->getBearSingingHead()->isVisible());
}

TEST_F(SnowSceneTest, GoatStartsWithItsSideViewNotMirrored) {
    start();
    Sprite* player = place->getPlayerSprite();
    EXPECT_TRUE(place->isSideMode());
    EXPECT_EQ(player->getChildren()[0], place->getSideView()) << "added side, front, back";
    EXPECT_TRUE(place->getSideView()->isVisible());
    EXPECT_FALSE(place->getSideView()->isFlipX());
    EXPECT_FALSE(place->getFrontView()->isVisible());
    EXPECT_FALSE(place->getBackView()->isVisible());
}

// The bodies must already stand in the lower placement when set-up ends. The sprites are checked
// after some frames, once they have followed.
TEST_F(SnowSceneTest, StartsUnderTheBridge) {
    start();
    EXPECT_FALSE(place->isOverTheBridge());
    expectBlocks(false, false);
    frames(5);
    expectBlocks(false);
}

// One sensor tag and the crossing state expected after the goat touches it.
struct SensorCase {
    int tag;
    bool over;
};
class SnowBridgeSensorTest : public SnowSceneTest, public ::testing::WithParamInterface<SensorCase> {};

// Begin and end contacts alike set the crossing; the blocks follow after the next sub-step.
TEST_P(SnowBridgeSensorTest, SensorSetsTheCrossing) {
    start();
    contact(LevelContactInfo::kBegin, 32);  // start from the other state than the one expected
    // For an over sensor the state is first sent back under: with tag 32 the contacts run 32, 30,
    // 32. For tag 30 they run 32, 30. Either way the contact being tested has to change the state,
    // so a handler that did nothing would fail.
    if (GetParam().over) contact(LevelContactInfo::kBegin, 30);
    frames(1);
    contact(LevelContactInfo::kBegin, GetParam().tag);
    // The flag is read before a frame runs, since it switches inside the handler; the blocks need
    // the frame below.
    EXPECT_EQ(place->isOverTheBridge(), GetParam().over);
    frames(1);
    expectBlocks(GetParam().over);
    contact(LevelContactInfo::kEnd, GetParam().tag);  // leaving changes nothing more
    frames(1);
    expectBlocks(GetParam().over);
}

INSTANTIATE_TEST_SUITE_P(Tags, SnowBridgeSensorTest,
                         ::testing::Values(SensorCase{30, false}, SensorCase{31, false}, SensorCase{32, true},
                                           SensorCase{33, true}));

// Here the test sends no contact itself. The goat is put on the sensor and the running frames have
// to report the touch, which covers the wiring that contact() skips.
TEST_F(SnowSceneTest, GoatOnTheOverSensorFlattensTheBlocks) {
    start();
    Sprite* sensor = place->getLevel()->spritesWithTag(32).front();
    placePlayer(sensor->getPosition());
    frames(2);
    EXPECT_TRUE(place->isOverTheBridge());
    expectBlocks(true);
}

// The views follow the finger's last step, not its distance from the goat. The steps go from p to
// x - 5, to x + 5, up to y + 10 and back to y, and the last one ends level with p yet counts as
// downwards.
TEST_F(SnowSceneTest, FacingFollowsTheDragDirection) {
    start();
    Vec2 p = player();
    touchDown(p);
    ASSERT_NE(place->getMouseJoint(), nullptr);
    touchMove(p + Vec2(-5, 0));  // side mode: leftwards shows the mirrored side view
    EXPECT_TRUE(place->getSideView()->isVisible());
    EXPECT_TRUE(place->getSideView()->isFlipX());
    touchMove(p + Vec2(5, 0));
    EXPECT_FALSE(place->getSideView()->isFlipX());

    // The end contact takes the goat out of side mode, in which it starts. From here on an upward
    // or downward step chooses the back or front view.
    LevelContactInfo leave(LevelContactInfo::kEnd, place->getPlayerSprite(), nullptr, nullptr, nullptr,
                           nullptr);
    place->isPlayerShouldBeFliped(&leave);
    touchMove(p + Vec2(5, 10));  // upwards: the back view
    EXPECT_TRUE(place->getBackView()->isVisible());
    EXPECT_FALSE(place->getSideView()->isVisible());
    touchMove(p + Vec2(5, 0));  // downwards: the front view
    EXPECT_TRUE(place->getFrontView()->isVisible());
    EXPECT_FALSE(place->getBackView()->isVisible());
    touchUp(p);
}

// How far above the goat the finger goes, in points, and whether the mouse joint survives it.
struct FarCase {
    float distance;
    bool keeps;
};
class SnowFarFingerTest : public SnowSceneTest, public ::testing::WithParamInterface<FarCase> {};

// 0.5 × 320 = 160 points, not the core's 112.
TEST_P(SnowFarFingerTest, DragEndsBeyondHalfTheHeight) {
    start();
    Vec2 p = player();
    touchDown(p);
    // The finger moves straight up from the goat's own position, so the distance of the case is
    // the whole offset.
    touchMove(p + Vec2(0, GetParam().distance));
    EXPECT_EQ(place->getMouseJoint() != nullptr, GetParam().keeps);
    touchUp(p);
}

// 113 lies just past the core's limit and must still hold here, while 159 and 161 close in on 160
// from both sides.
INSTANTIATE_TEST_SUITE_P(Distances, SnowFarFingerTest,
                         ::testing::Values(FarCase{113, true}, FarCase{159, true}, FarCase{161, false}));

// The name selects the sprite: "penguin" gives penguin 1, other text the walrus. The sound is the
// file expected for its tap.
struct FrameAnimalCase {
    const char* name;
    const char* sound;
};
class SnowFrameAnimalTest : public SnowSceneTest, public ::testing::WithParamInterface<FrameAnimalCase> {};

// Penguin 1 and the walrus play their frames 4 times (1.2 s) and ignore taps meanwhile.
TEST_P(SnowFrameAnimalTest, PlaysOnceUntilDone) {
    start();
    Sprite* animal = std::string(GetParam().name) == "penguin" ? place->getPenguin1() : place->getWalrus();
    tap(animal->getPosition());
    EXPECT_EQ(animal->numberOfRunningActions(), 1u);
    advance(0.6f);
    tap(animal->getPosition());
    EXPECT_EQ(countCalls("playEffect", GetParam().sound), 1);
    advance(0.65f);
    EXPECT_EQ(animal->numberOfRunningActions(), 0u);
    tap(animal->getPosition());
    EXPECT_EQ(countCalls("playEffect", GetParam().sound), 2);
}

INSTANTIATE_TEST_SUITE_P(Animals, SnowFrameAnimalTest,
                         ::testing::Values(FrameAnimalCase{"penguin", "sfx_scene_13_arctic_penguin_wave.mp3"},
                                           FrameAnimalCase{"walrus", "sfx_scene_13_arctic_sealion.mp3"}));

// Sound and busy mark are there at once, the note and the singing head are checked a frame later.
// After that frame and 4.05 s more the four seconds have passed, and the head must be upright and
// ready again.
TEST_F(SnowSceneTest, BearSingsForFourSeconds) {
    start();
    tap(place->getBearBody()->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_13_arctic_polar_bear.mp3"), 1);
    EXPECT_EQ(place->getBearHead()->getUserData(), 0);
    frames(1);
    EXPECT_TRUE(place->getMusicNote()->isVisible());
    EXPECT_TRUE(place->getBearSingingHead()->isVisible());
    tap(place->getBearBody()->getPosition());  // busy
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_13_arctic_polar_bear.mp3"), 1);
    advance(4.05f);
    EXPECT_FALSE(place->getMusicNote()->isVisible());
    EXPECT_FALSE(place->getBearSingingHead()->isVisible());
    EXPECT_EQ(place->getBearHead()->getUserData(), 1);
    EXPECT_NEAR(place->getBearHead()->getRotation(), 0, 1e-3);
}

TEST_F(SnowSceneTest, ColdPenguinShiversWithoutItsScarf) {
    start();
    Sprite* penguin = place->getPenguin3();
    tap(penguin->getPosition());
    // No frame runs between the two taps, so the guard against a second start has to work within
    // the same frame.
    tap(penguin->getPosition());  // same frame: once
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_13_arctic_penguin_cold.mp3"), 1);
    frames(1);
    EXPECT_EQ(penguin->getUserData(), 0);
    EXPECT_FALSE(place->getScarf()->isVisible());
    EXPECT_TRUE(place->getShiver()->isVisible());
    EXPECT_EQ(place->getShiver()->numberOfRunningActions(), 1u);
    advance(4.05f);
    EXPECT_EQ(penguin->getUserData(), 1);
    EXPECT_TRUE(place->getScarf()->isVisible());
    EXPECT_FALSE(place->getShiver()->isVisible());
    // The shiver has to be stopped as well as hidden; otherwise its action would go on running
    // unseen and the next tap would add another.
    EXPECT_EQ(place->getShiver()->numberOfRunningActions(), 0u);
}

// With the penguin moved onto the bear one tap hits both. The touch must not stop at the first
// animal it finds.
TEST_F(SnowSceneTest, TapOnBearAndColdPenguinStartsBoth) {
    start();
    place->getPenguin3()->setPosition(place->getBearBody()->getPosition());
    tap(place->getBearBody()->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_13_arctic_polar_bear.mp3"), 1);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_13_arctic_penguin_cold.mp3"), 1);
}

// The first callback ends in mid-action, with the penguin shivering and the finger still down on
// the goat. The second one lifts that finger.
TEST_F(SnowSceneTest, LeavesNothingBehind) {
    expectASecondVisitLeavesNothingBehind(
        [&] {
            tap(place->getPenguin3()->getPosition());
            touchDown(player());
            frames(30);
        },
        [&] {
            touchUp({0, 0});
        });
}

}  // namespace
}  // namespace mz::test
