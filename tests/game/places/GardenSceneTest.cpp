// The garden place: its level and set-up values, the hippo's three views and the facing drag
// with k = 0.35, the frisbee thrown between hedgehog and cow, the fox, fountain, elephant and
// duck, its own finish.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/places/GardenScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Horizontal factor from the coordinates written in the tables to the place's own: x 300 becomes
// 355.
constexpr float kStretch = 1.1833333f;
// Only x is stretched; y passes through unchanged. The fox's 61 therefore becomes about 72.18,
// while its 157 stays 157.
Vec2 frame(float x, float y) {
    return {x * kStretch, y};
}

class GardenSceneTest : public PlaceFixture<GardenScene> {
protected:
    Vec2 hippo() const { return place->getPlayerSprite()->getPosition(); }
    // A bounding box is given in the space of the node's parent, so the parent does the conversion
    // to world space. Nested nodes such as the fox's head would be tapped at the wrong point
    // without it. The node must have a parent.
    Vec2 centreOf(Node* n) const {
        Rect b = n->boundingBox();
        Vec2 local(b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2);
        return n->getParent()->convertToWorldSpace(local);
    }
    // A pose consists of two pieces, and this is true only when both show. A false result can
    // still mean that one of them is visible, so the checks for hidden poses ask for single
    // pieces.
    bool armsShown(int thrower, int pose) const {
        return place->getArm(thrower, pose, 0)->isVisible() && place->getArm(thrower, pose, 1)->isVisible();
    }
};

TEST_F(GardenSceneTest, SetUpValuesAndLevel) {
    start();
    ASSERT_NE(place->getPlayerSprite(), nullptr);
    EXPECT_FALSE(place->getLevel()->spritesWithTag(7).empty());
    // With side mode off, an upward drag may turn the hippo to its back view, which the facing
    // test below relies on.
    EXPECT_FALSE(place->isSideMode());
    EXPECT_EQ(place->getFrisbeeHolder(), GardenScene::kHedgehog);
}

TEST_F(GardenSceneTest, DecorationsAndThrowersAtTheirPlaces) {
    start();
    // The x values are unstretched and go through frame() in the loop; y and z are compared as
    // written.
    struct {
        Node* node;
        Vec2 at;
        int z;
    } table[] = {{place->getFox(), {61, 157}, -1},         {place->getElephant(), {435, 160}, -1},
                 {place->getDuck(), {300, 194}, 0},        {place->getFountain(), {242, 198}, -1},
                 {place->getHedgehogNode(), {63, 256}, 1}, {place->getCowNode(), {410, 255}, 1},
                 {place->getFrisbeeNode(), {80, 249}, 6}};
    for (auto& row : table) {
        ASSERT_NE(row.node, nullptr);
        EXPECT_NEAR(row.node->getPositionX(), frame(row.at.x, 0).x, 1e-3);
        EXPECT_NEAR(row.node->getPositionY(), row.at.y, 1e-3);
        EXPECT_EQ(row.node->getZOrder(), row.z);
    }
    // The head hangs on the fox, so its position is local to the fox and is not stretched.
    EXPECT_EQ(place->getFoxHead()->getParent(), place->getFox());
    EXPECT_EQ(place->getFoxHead()->getPosition(), Vec2(18, 46));
    for (int t : {GardenScene::kHedgehog, GardenScene::kCow}) {
        // At rest pose 2 is the one on show; one hidden piece each is enough to prove that poses 1
        // and 3 are not fully shown.
        EXPECT_FALSE(place->getArm(t, 1, 0)->isVisible());
        EXPECT_TRUE(armsShown(t, 2));
        EXPECT_FALSE(place->getArm(t, 3, 1)->isVisible());
        // The two pieces of a pose lie on different layers, 0 and 2.
        EXPECT_EQ(place->getArm(t, 2, 0)->getZOrder(), 0);
        EXPECT_EQ(place->getArm(t, 2, 1)->getZOrder(), 2);
    }
    EXPECT_EQ(place->getArm(GardenScene::kCow, 3, 0)->getPosition(), Vec2(-14, -2));
    // The two frisbee pictures share one node; picture 1 belongs to the held frisbee, picture 2
    // turns up in flight.
    EXPECT_TRUE(place->getFrisbeePicture(1)->isVisible());
    EXPECT_FALSE(place->getFrisbeePicture(2)->isVisible());
    // The duck bobs 10 points up in 3 s.
    advance(3.0f);
    // From 194 up by 10 gives 204. The tolerance covers a frame that does not land exactly on the
    // top of the bob.
    EXPECT_NEAR(place->getDuck()->getPositionY(), 204, 0.2);
}

TEST_F(GardenSceneTest, SideViewFirstThenFacingFollowsTheDrag) {
    start();
    Sprite* player = place->getPlayerSprite();
    const Size box = player->getContentSize();
    EXPECT_EQ(player->getChildren()[0], place->getSideView()) << "added side, front, back";
    // All three views sit in the middle of the player's box, so switching between them does not
    // make the hippo jump.
    for (Sprite* v : {place->getSideView(), place->getFrontView(), place->getBackView()})
        EXPECT_EQ(v->getPosition(), Vec2(box.width / 2, box.height / 2));
    EXPECT_TRUE(place->getSideView()->isVisible());
    EXPECT_FALSE(place->getSideView()->isFlipX());
    EXPECT_FALSE(place->getFrontView()->isVisible());
    EXPECT_FALSE(place->getBackView()->isVisible());

    const Vec2 p = hippo();
    touchDown(p);
    touchMove(p + Vec2(0, 5));  // side mode off: up shows the back
    EXPECT_TRUE(place->getBackView()->isVisible());
    EXPECT_FALSE(place->getSideView()->isVisible());
    // Back at p the finger is 5 points below its last position, and this downward step brings up
    // the front view.
    touchMove(p);
    EXPECT_TRUE(place->getFrontView()->isVisible());
    LevelContactInfo enter(LevelContactInfo::kBegin, player, nullptr, nullptr, nullptr, nullptr);
    // The contact handler is called directly with a begin contact, so no real collision is needed.
    // The step to the left after it must show the side view mirrored.
    place->isPlayerShouldBeFliped(&enter);
    touchMove(p + Vec2(-5, 0));
    EXPECT_TRUE(place->getSideView()->isVisible());
    EXPECT_TRUE(place->getSideView()->isFlipX());
    touchUp(p);
}

// One horizontal finger jump away from the hippo, and whether the drag joint survives it.
struct GardenFarCase {
    float distance;
    bool keeps;
};
class GardenFarFingerTest : public GardenSceneTest, public ::testing::WithParamInterface<GardenFarCase> {};

// 0.35 × 320 = 112 points.
TEST_P(GardenFarFingerTest, DragEndsBeyondTheLimit) {
    start();
    const Vec2 p = hippo();
    touchDown(p);
    touchMove(p + Vec2(GetParam().distance, 0));
    // The joint is what ties the hippo to the finger, so a null joint means that the drag has
    // ended.
    EXPECT_EQ(place->getMouseJoint() != nullptr, GetParam().keeps);
    touchUp(p);
}

// 111 and 113 lie one point either side of the limit of 112; the limit itself is not pinned down.
INSTANTIATE_TEST_SUITE_P(Distances, GardenFarFingerTest,
                         ::testing::Values(GardenFarCase{100, true}, GardenFarCase{111, true},
                                           GardenFarCase{113, false}, GardenFarCase{160, false}));

TEST_F(GardenSceneTest, FrisbeeGoesToTheCowAndBack) {
    start();
    // A tap on the cow: the hedgehog, who holds the frisbee, throws.
    tap(centreOf(place->getCow()));
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_5_park_frisbee.mp3"), 1);
    // The holder changes within the tap itself, before any frame runs. This lets a later tap be
    // refused during the whole flight.
    EXPECT_EQ(place->getFrisbeeHolder(), GardenScene::kInFlight);
    // The throwing pose comes from a running action, so one frame must pass before it can be seen.
    frames(1);
    EXPECT_TRUE(armsShown(GardenScene::kHedgehog, 1));
    advance(0.25f);
    EXPECT_TRUE(armsShown(GardenScene::kHedgehog, 2));
    advance(0.3f);  // 0.55 s: released, the flying picture shows
    EXPECT_TRUE(place->getFrisbeePicture(2)->isVisible());
    advance(0.45f);  // 1 s: a tap on the hedgehog does nothing
    tap(centreOf(place->getHedgehog()));
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_5_park_frisbee.mp3"), 1);
    // Picture 2 showed at 0.55 s, and by 1 s picture 1 is back, although the throw is not over
    // yet.
    EXPECT_TRUE(place->getFrisbeePicture(1)->isVisible());
    advance(1.3f);  // 2.3 s: caught
    EXPECT_EQ(place->getFrisbeeHolder(), GardenScene::kCow);
    EXPECT_TRUE(armsShown(GardenScene::kCow, 2));
    EXPECT_FALSE(place->getArm(GardenScene::kCow, 3, 0)->isVisible());
    // The flight must end on the cow's catching point, 396 stretched to 468.6, hence the narrow
    // tolerance.
    EXPECT_NEAR(place->getFrisbeeNode()->getPositionX(), frame(396, 0).x, 0.01);
    EXPECT_NEAR(place->getFrisbeeNode()->getPositionY(), 250, 0.01);

    // The next tap, on either animal, sends it back.
    tap(centreOf(place->getHedgehog()));
    // The hedgehog was tapped, yet the cow throws: the holder decides who throws, not the animal
    // under the finger.
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_5_park_frisbee.mp3"), 2);
    advance(2.3f);
    EXPECT_EQ(place->getFrisbeeHolder(), GardenScene::kHedgehog);
    // The return ends on the set-up position, so repeated throws do not drift.
    EXPECT_NEAR(place->getFrisbeeNode()->getPositionX(), frame(80, 0).x, 0.01);
    EXPECT_NEAR(place->getFrisbeeNode()->getPositionY(), 249, 0.01);
}

TEST_F(GardenSceneTest, FountainSpraysOnceInFiveSeconds) {
    start();
    Vec2 f = centreOf(place->getFountain());
    tap(f);
    tap(f);
    // Two taps in a row must leave the counter at 1; a second spray on top would make it 2.
    EXPECT_EQ(place->getFountainBusy(), 1);
    advance(4.9f);
    tap(f);
    // The refused tap at 4.9 s must not prolong the spray either: 0.2 s later, at 5.1 s, the
    // fountain has to be free.
    EXPECT_EQ(place->getFountainBusy(), 1);
    advance(0.2f);
    EXPECT_EQ(place->getFountainBusy(), 0);
    EXPECT_EQ(place->getFountain()->numberOfRunningActions(), 1u) << "the idle spray only";
}

TEST_F(GardenSceneTest, FoxElephantAndDuckWhileIdle) {
    start();
    tap(centreOf(place->getFox()));
    tap(centreOf(place->getFox()));
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_5_park_fox_eating.mp3"), 1);
    advance(1.65f);
    // By now the fox has finished eating, and a tap on its head counts as a tap on the fox.
    tap(centreOf(place->getFoxHead()));
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_5_park_fox_eating.mp3"), 2);

    tap(centreOf(place->getElephant()));
    EXPECT_EQ(place->getElephant()->numberOfRunningActions(), 2u) << "the pages turning, and a bounce";

    tap(centreOf(place->getDuck()));
    tap(centreOf(place->getDuck()));
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_5_park_duck.mp3"), 1) << "quacking: busy";
    // The quack is over after 1.6 s but the bob still runs, so the duck cannot be judged busy just
    // by having a running action.
    advance(1.6f);
    tap(centreOf(place->getDuck()));
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_5_park_duck.mp3"), 2) << "only bobbing: plays";
}

// Laid over each other, the fox, the fountain, the hedgehog (a thrower, inside its group), the
// elephant and the duck answer in that order; a busy one still takes the tap.
TEST_F(GardenSceneTest, EarlierAnimalTakesTheTapBusyOrNot) {
    // Builds a reading that counts how often one sound was played; it is evaluated at each call,
    // not here.
    auto sound = [this](const char* file) { return [this, file] { return countCalls("playEffect", file); }; };
    // Each row gives a node and a reading that changes when the animal reacts. The fox and duck
    // are read by their sound. The hedgehog's reading is 1 while the holder value is 0, the
    // elephant's while it has any running action, since at rest it has none.
    expectEachRowTakesTheTapBeforeTheNext({
        {"fox", [this] { return place->getFox(); }, sound("sfx_scene_5_park_fox_eating.mp3"), true},
        {"fountain", [this] { return place->getFountain(); }, [this] { return place->getFountainBusy(); },
         true},
        {"hedgehog", [this] { return place->getHedgehog(); },
         [this] { return place->getFrisbeeHolder() == 0 ? 1 : 0; }, true},
        {"elephant", [this] { return place->getElephant(); },
         [this] { return place->getElephant()->numberOfRunningActions() != 0 ? 1 : 0; }, true},
        {"duck", [this] { return place->getDuck(); }, sound("sfx_scene_5_park_duck.mp3"), true},
    });
}

TEST_F(GardenSceneTest, FinishGoesToItsCongratulationWithoutPausingTheLoop) {
    start();
    touchDown(hippo());
    // The loop's id is taken while the finger is down, because the checks below follow this one
    // sound by its id.
    const int loop = place->getMovingEffectId();
    LevelContactInfo begin(LevelContactInfo::kBegin, place->getPlayerSprite(), nullptr, nullptr, nullptr,
                           nullptr);
    place->isGameFinished(&begin);
    EXPECT_TRUE(place->isFinished());
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_05_garden_finished"));
    // Box2D does not allow a joint to be destroyed inside a contact callback, so a frame passes
    // before the joint must be gone.
    frames(1);
    EXPECT_EQ(place->getMouseJoint(), nullptr);
    // Finishing ends the drag but leaves the moving sound playing; lifting the finger is what
    // pauses it.
    EXPECT_FALSE(effectCall("pauseEffect", loop));
    touchUp(hippo());
    EXPECT_TRUE(effectCall("pauseEffect", loop));
    advance(1.5f);
    EXPECT_EQ(runningClass(), "GardenCongratulation");
    EXPECT_EQ(runningKey(), "05_garden");
}

TEST_F(GardenSceneTest, LeavesNothingBehind) {
    // The first step leaves a throw, a spray and a drag all under way, so that leaving has
    // something to clean up. The second lifts the finger which the first left down.
    expectASecondVisitLeavesNothingBehind(
        [&] {
            tap(centreOf(place->getCow()));
            tap(centreOf(place->getFountain()));
            touchDown(hippo());
            frames(30);
        },
        [&] {
            touchUp({0, 0});
        });
}

}  // namespace
}  // namespace mz::test
