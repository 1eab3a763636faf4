// The dig place: its own sky, ground and frame, the wheat's shader and its sway, the tap
// reactions of shoe, bone, diamond, cicada, television, mouse and earthworm (busy rules and the
// grown cicada area).
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Classes/places/DigScene.h"
#include "platform/data/UserDefault.h"
#include "platform/render/ShaderProgram.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Taps the objects of the dig place and checks the outcome through the scene's getters, the
// recorded effect sounds and the wheat shader's bend uniform. Objects follow one of two rules:
// some stay silent when tapped while busy, others play their sound on every tap. That rule is
// written down twice, in the DigTapTest table and in the rows of
// EarlierObjectTakesTheTapBusyOrNot, so a change to an object's rule has to be made in both. Tests
// that need the real pictures or the shader skip themselves when the resources are missing, and
// one test runs only in that case.
class DigSceneTest : public PlaceFixture<DigScene> {
protected:
    // Returns the bend last stored in the wheat's shader program. Without a program or a stored
    // value it gives NAN, which is not near any number, so an EXPECT_NEAR on it fails instead of
    // passing by chance.
    float bend() const {
        ShaderProgram* p = place->getWheat()->getShaderProgram();
        if (!p || !p->uniforms().count("bend_offset")) return NAN;
        return p->uniforms().at("bend_offset").value[0];
    }
};

TEST_F(DigSceneTest, SetUpValues) {
    start();
    ASSERT_NE(place->getPlayerSprite(), nullptr);
    // 1 means the worm has not turned yet; the first tap sets it to 0.
    EXPECT_EQ(place->getEarthworm()->getUserData(), 1);
    EXPECT_TRUE(place->holdsWormAnimation());
}

TEST_F(DigSceneTest, PicturesInTheirOrder) {
    start();
    Sprite* sky = place->getSky();
    Sprite* ground = place->getGround();
    // Centre plus half the height is the top edge, so the sky must reach up to 320 and the ground
    // down to 0, whatever the heights of their pictures.
    EXPECT_NEAR(sky->getPositionY() + sky->getContentSize().height / 2, 320, 1e-3);
    EXPECT_NEAR(ground->getPositionY() - ground->getContentSize().height / 2, 0, 1e-3);
    EXPECT_LT(place->framePosition({332, 266}).distance(framePoint(332, 266)), 1e-3f);
    const auto& kids = place->getChildren();
    // Position in the child list, where an earlier sibling of equal z-order is drawn first and so
    // lies behind. A mouse missing from the list would get the list's length as its index and fail
    // the check.
    auto index = [&](Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    EXPECT_LT(index(place->getMouse()), index(ground)) << "the mouse hides behind the ground";
    EXPECT_EQ(ground->getZOrder(), 0);
    EXPECT_EQ(place->getDiamond()->getZOrder(), 2);
    EXPECT_EQ(place->getSmallDiamondGlow()->getPosition(), place->getDiamond()->getPosition());
    EXPECT_NEAR(place->getBigDiamondGlow()->getScale(), 0.3f, 1e-6);
    EXPECT_EQ(place->getTelevisionGlow()->getParent(), place->getTelevision());
    EXPECT_FALSE(place->getTelevisionGlow()->isVisible());
    // Anchored at its upper right corner, the left wing swings about that corner when it rotates.
    EXPECT_EQ(place->getCicadaLeftWing()->getAnchorPoint(), Vec2(1, 1));
    EXPECT_LT(place->getEarthworm()->getPosition().distance(framePoint(312, 232)), 1e-3f);
}

TEST_F(DigSceneTest, WheatSwaysWithItsShader) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated GameData (the wheat shader)";
    start();
    ShaderProgram* program = place->getWheat()->getShaderProgram();
    ASSERT_NE(program, nullptr);
    EXPECT_NE(program->fragmentSource().find("bend_offset"), std::string::npos);
    EXPECT_GE(place->getBendUniform(), 0);
    // The place may have counted some time before this point, so the second check compares the
    // difference and not the absolute value.
    const float t0 = place->getElapsed();
    advance(1.0f);
    EXPECT_NEAR(bend(), std::sin(place->getElapsed()) * 0.05f, 1e-5);
    EXPECT_NEAR(place->getElapsed() - t0, 1.0f, 0.02f);
    // sin(1) × 0.05 is about 0.0421, and a second later sin(2) × 0.05 is about 0.0455. These fixed
    // numbers also require the elapsed time to start close to zero.
    EXPECT_NEAR(bend(), 0.042f, 0.002f);
    advance(1.0f);
    EXPECT_NEAR(bend(), 0.045f, 0.002f);
}

TEST_F(DigSceneTest, MissingWheatShaderLeavesTheWheatStill) {
    // The reverse of the skip in the test above, so one of the two runs in any given set-up.
    if (hasPlaceResources()) GTEST_SKIP() << "the generated GameData holds the shader";
    start();
    EXPECT_EQ(place->getWheat()->getShaderProgram(), nullptr);
    // A negative location means that no uniform was found. The clock must go on counting
    // regardless, as the last check shows.
    EXPECT_LT(place->getBendUniform(), 0);
    advance(0.5f);
    EXPECT_GT(place->getElapsed(), 0.4f);
}

// The sound and the first busy object of each reaction; a second tap while busy is silent.
struct DigTapCase {
    const char* name;
    // A plain function pointer, so the table can be built before any scene exists; the object is
    // looked up in the running place during the test.
    Node* (*object)(DigScene*);
    const char* sound;
    // True expects one sound after two quick taps, false expects two.
    bool busyIgnoresTap;
};
class DigTapTest : public DigSceneTest, public ::testing::WithParamInterface<DigTapCase> {};

TEST_P(DigTapTest, TapPlaysOnceWhileBusy) {
    start();
    Node* n = GetParam().object(place);
    // An object may sit inside a group, as the cicada's head does, so its position goes through
    // its parent to reach the canvas point that a tap needs.
    const Vec2 at = n->getParent()->convertToWorldSpace(n->getPosition());
    tap(at);
    frames(1);
    EXPECT_EQ(countCalls("playEffect", GetParam().sound), 1) << GetParam().name;
    // One frame after the first tap the reaction is still running, so this tap meets a busy
    // object.
    tap(at);
    EXPECT_EQ(countCalls("playEffect", GetParam().sound), GetParam().busyIgnoresTap ? 1 : 2)
        << GetParam().name;
}

// The name field also becomes the test's name in gtest, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Objects, DigTapTest,
    ::testing::Values(DigTapCase{"shoe", [](DigScene* d) -> Node* { return d->getShoe(); },
                                 "sfx_scene_2_mole_boot.mp3", true},
                      DigTapCase{"bone", [](DigScene* d) -> Node* { return d->getBone(); },
                                 "sfx_scene_2_mole_bone.mp3", true},
                      DigTapCase{"diamond", [](DigScene* d) -> Node* { return d->getDiamond(); },
                                 "sfx_scene_2_mole_diamond_shine.mp3", false},
                      DigTapCase{"cicada", [](DigScene* d) -> Node* { return d->getCicadaFirstHead(); },
                                 "sfx_scene_2_mole_cicada.mp3", true},
                      DigTapCase{"television", [](DigScene* d) -> Node* { return d->getTelevision(); },
                                 "sfx_scene_2_mole_mouse_tv.mp3", false},
                      DigTapCase{"mouse", [](DigScene* d) -> Node* { return d->getMouse(); },
                                 "sfx_scene_2_mole_mouse_field.mp3", true},
                      DigTapCase{"earthworm", [](DigScene* d) -> Node* { return d->getEarthworm(); },
                                 "sfx_scene_2_mole_worm.mp3", false}),
    [](const ::testing::TestParamInfo<DigTapCase>& info) { return std::string(info.param.name); });

// Laid over each other, the objects answer in the order shoe, bone, diamond, cicada, television,
// mouse, earthworm; a busy one still takes the tap.
TEST_F(DigSceneTest, EarlierObjectTakesTheTapBusyOrNot) {
    // Builds a counter for one sound file. It keeps the bare pointer, which is fine for string
    // literals because they live as long as the program.
    auto sound = [this](const char* file) { return [this, file] { return countCalls("playEffect", file); }; };
    // The last value of a row matches the object's busyIgnoresTap in the DigTapTest table.
    expectEachRowTakesTheTapBeforeTheNext({
        {"shoe", [this] { return place->getShoe(); }, sound("sfx_scene_2_mole_boot.mp3"), true},
        {"bone", [this] { return place->getBone(); }, sound("sfx_scene_2_mole_bone.mp3"), true},
        {"diamond", [this] { return place->getDiamond(); }, sound("sfx_scene_2_mole_diamond_shine.mp3"),
         false},
        {"cicada", [this] { return place->getCicadaFirstHead(); }, sound("sfx_scene_2_mole_cicada.mp3"),
         true},
        {"television", [this] { return place->getTelevision(); }, sound("sfx_scene_2_mole_mouse_tv.mp3"),
         false},
        {"mouse", [this] { return place->getMouse(); }, sound("sfx_scene_2_mole_mouse_field.mp3"), true},
        {"earthworm", [this] { return place->getEarthworm(); }, sound("sfx_scene_2_mole_worm.mp3"), false},
    });
}

// Every tap reacts, also while the glows still turn: each one starts a further turn.
TEST_F(DigSceneTest, DiamondReactsToEveryTap) {
    start();
    const Vec2 at = place->getDiamond()->getPosition();
    tap(at);
    advance(1.0f);
    EXPECT_NEAR(place->getBigDiamondGlow()->getRotation(), -180, 1);
    EXPECT_GT(place->getSmallDiamondGlow()->getScale(), 0.3f);
    tap(at);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_2_mole_diamond_shine.mp3"), 2);
    // Four actions at once show that the second tap left the first tap's actions running and added
    // its own.
    EXPECT_EQ(place->getBigDiamondGlow()->numberOfRunningActions(), 4u);
    advance(5.0f);
    // The glow stood at -180 when the second tap came; 720 degrees further makes -900. The small
    // glow has shrunk back to 0.3 by then.
    EXPECT_NEAR(place->getBigDiamondGlow()->getRotation(), -180 - 720, 1);
    EXPECT_NEAR(place->getSmallDiamondGlow()->getScale(), 0.3f, 1e-4);
}

TEST_F(DigSceneTest, CicadaCountsTenPointsAround) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the pictures (the head's size)";
    start();
    Sprite* head = place->getCicadaFirstHead();
    const Rect box = head->boundingBox();  // in the group
    // The head's box is in the group's coordinates, so both points are converted through the
    // group. They lie 8 and 12 points right of the head, either side of the ten-point margin.
    const Vec2 outside8 = place->getCicada()->convertToWorldSpace({box.maxX() + 8, box.midY()});
    const Vec2 outside12 = place->getCicada()->convertToWorldSpace({box.maxX() + 12, box.midY()});
    // The far point is tapped first, while no cicada sound has played; the single call counted
    // afterwards must then come from the near one.
    tap(outside12);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_2_mole_cicada.mp3"), 0);
    tap(outside8);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_2_mole_cicada.mp3"), 1);
    // The wings are spread 15 degrees in opposite directions at this moment, and by 1.25 s after
    // the tap they are back at rest.
    advance(0.15f);
    EXPECT_NEAR(place->getCicadaLeftWing()->getRotation(), 15, 0.5);
    EXPECT_NEAR(place->getCicadaRightWing()->getRotation(), -15, 0.5);
    advance(1.1f);
    EXPECT_NEAR(place->getCicadaLeftWing()->getRotation(), 0, 1e-3);
}

TEST_F(DigSceneTest, TelevisionFlickersSixTimes) {
    start();
    tap(place->getTelevision()->getPosition());
    frames(1);
    EXPECT_TRUE(place->getTelevisionGlow()->isVisible());
    advance(0.1f);
    EXPECT_FALSE(place->getTelevisionGlow()->isVisible());
    advance(1.2f);
    EXPECT_FALSE(place->getTelevisionGlow()->isVisible());
    // A dark glow alone could be a pause between two flickers; with no action left, it has really
    // ended.
    EXPECT_EQ(place->getTelevisionGlow()->numberOfRunningActions(), 0u);
}

TEST_F(DigSceneTest, MousePeeksOutAndBack) {
    start();
    Sprite* mouse = place->getMouse();
    // Noted before the tap, since the mouse moves: it is 20 points higher after 0.35 s and back at
    // this height by 1.65 s.
    const float y = mouse->getPositionY();
    tap(mouse->getPosition());
    advance(0.35f);
    EXPECT_NEAR(mouse->getPositionY(), y + 20, 0.01);
    advance(1.3f);
    EXPECT_NEAR(mouse->getPositionY(), y, 0.01);
}

TEST_F(DigSceneTest, EarthwormTurnsOnlyOnce) {
    start();
    Sprite* worm = place->getEarthworm();
    tap(worm->getPosition());
    // Checked with no frame in between, so the flag has to change within the tap itself.
    EXPECT_EQ(worm->getUserData(), 0);
    advance(1.0f);
    EXPECT_EQ(worm->numberOfRunningActions(), 0u);
    // The first turn has finished, so the count of zero after this tap means that no new turn
    // began, although the sound plays a second time.
    tap(worm->getPosition());
    EXPECT_EQ(worm->numberOfRunningActions(), 0u) << "later taps only play the sound";
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_2_mole_worm.mp3"), 2);
}

TEST_F(DigSceneTest, LeavesNothingBehind) {
    expectASecondVisitLeavesNothingBehind([&] {
        tap(place->getEarthworm()->getPosition());
        tap(place->getDiamond()->getPosition());
        // Far too short for the diamond's glows to finish, as they turn for longer than a second,
        // so the place is left with actions still running.
        frames(10);
    });
}

}  // namespace
}  // namespace mz::test
