// The ant place: set-up values and pictures, food eaten and inhabitants wiggling when the
// dragged ant really covers them (the first in the list only), the queen that never reacts, no
// far-finger rule.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/places/AntScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

constexpr float kStretch = 1.1833333f;
// Several objects share a sound: food for tags 1, 2, 3 and 7, the TV and sleep sound for 4 and 10,
// soldiers for 5 and 6, cook and larva for 8 and 9. Counting one file thus tells the group, not
// the single object.
constexpr const char* kFood = "sfx_scene_20_ant_generic_food.mp3";
constexpr const char* kTvSleep = "sfx_scene_20_ant_generic_tv_sleep.mp3";
constexpr const char* kSoldiers = "sfx_scene_20_ant_soldiers.mp3";
constexpr const char* kCookLarva = "sfx_scene_20_ant_generic_cook_larva.mp3";

// Places objects under the ant by hand instead of driving to them, then reads the recorded sounds
// to see which ones reacted.
class AntSceneTest : public PlaceFixture<AntScene> {
protected:
    Vec2 ant() const { return place->getPlayerSprite()->getPosition(); }
    // Tags run from 1 to 10 in list order, so the object with tag t sits at index t - 1.
    Sprite* object(int tag) const { return place->getObjects().at(tag - 1).get(); }
    // Counts effects whose path contains the ant place's prefix, so other sounds don't disturb the
    // totals.
    int effects() {
        int n = 0;
        for (const SoundCall& c : sound().calls())
            if (c.call == "playEffect" && c.path.find("sfx_scene_20_ant") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(AntSceneTest, SetUpValuesAndPictures) {
    start();
    ASSERT_NE(place->getPlayerSprite(), nullptr);

    // Frame positions in tag order. Only x is stretched: the first object's 60 becomes 71.
    const Vec2 at[] = {{60, 205},  {114, 130}, {128, 49}, {242, 116}, {282, 80},
                       {324, 154}, {282, 24},  {348, 74}, {409, 134}, {322, 262}};
    ASSERT_EQ(place->getObjects().size(), 10u);
    for (int tag = 1; tag <= 10; ++tag) {
        Sprite* s = object(tag);
        EXPECT_EQ(s->getTag(), tag);
        EXPECT_EQ(s->getZOrder(), 2);
        EXPECT_NEAR(s->getPositionX(), at[tag - 1].x * kStretch, 1e-3) << tag;
        EXPECT_NEAR(s->getPositionY(), at[tag - 1].y, 1e-3) << tag;
    }
    // The queen is kept apart from the list of ten, so the contact search over that list doesn't
    // meet her.
    ASSERT_NE(place->getQueen(), nullptr);
    EXPECT_NEAR(place->getQueen()->getPositionX(), 428 * kStretch, 1e-3);
    EXPECT_EQ(place->getQueen()->getZOrder(), 2);
}

// One object's tag, the sound it must make, and whether it vanishes (food) or only wiggles.
struct ContactCase {
    int tag;
    const char* sound;
    bool eaten;
};
class AntContactTest : public AntSceneTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(AntContactTest, ObjectReactsToTheAnt) {
    const ContactCase c = GetParam();
    start();
    Sprite* o = object(c.tag);
    const Vec2 p = ant();
    // The object goes to the ant's starting point, so they overlap without any driving.
    o->setPosition(p);
    touchDown(p);
    // Contacts are looked for when the finger moves, so even a move to the same point is enough to
    // trigger one.
    touchMove(p);
    EXPECT_EQ(countCalls("playEffect", c.sound), 1);
    // The total is checked beside the object's own sound, to show that nothing else reacted.
    EXPECT_EQ(effects(), 1);
    EXPECT_EQ(o->numberOfRunningActions(), 1u);
    // Outlasts both the eating and the wiggle, so no action is left on the object.
    advance(0.85f);
    EXPECT_EQ(o->numberOfRunningActions(), 0u);
    if (c.eaten) {
        // Food ends hidden and shrunk to a tenth. It still lies under the ant, so the next move
        // proves that a hidden object is passed over.
        EXPECT_FALSE(o->isVisible());
        EXPECT_NEAR(o->getScaleX(), 0.1f, 1e-4);
        touchMove(p);
        EXPECT_EQ(effects(), 1) << "eaten food is gone for good";
    } else {
        EXPECT_TRUE(o->isVisible());
        // The wiggle must end upright, or repeated bumps would leave the picture tilted.
        EXPECT_NEAR(o->getRotation(), 0.0f, 1e-3);
        touchMove(p);
        EXPECT_EQ(countCalls("playEffect", c.sound), 2) << "bumped again after its wiggle";
    }
    touchUp(p);
}

INSTANTIATE_TEST_SUITE_P(Tags, AntContactTest,
                         ::testing::Values(ContactCase{1, kFood, true}, ContactCase{2, kFood, true},
                                           ContactCase{3, kFood, true}, ContactCase{4, kTvSleep, false},
                                           ContactCase{5, kSoldiers, false}, ContactCase{6, kSoldiers, false},
                                           ContactCase{7, kFood, true}, ContactCase{8, kCookLarva, false},
                                           ContactCase{9, kCookLarva, false},
                                           ContactCase{10, kTvSleep, false}));

// An object against the ant's box shrunk by 10 on every side: touching is not enough.
class AntReachTest : public AntSceneTest, public ::testing::WithParamInterface<float> {};

TEST_P(AntReachTest, ObjectCountsOnlyInsideTheShrunkBox) {
    start();
    const float reach = GetParam();
    const Vec2 p = ant();
    const Rect box = BaseMaze::RectInset(place->getPlayerSprite()->boundingBox(), 10, 10);
    Sprite* o = object(5);
    // Puts the object's right edge at the shrunk box's left edge plus reach. With the box starting
    // at 100 and a width of 40, a reach of 1 gives a centre of 81 and a right edge of 101, one
    // point inside. The shared middle height rules out a miss in y.
    o->setPosition(box.minX() - o->boundingBox().size.width / 2 + reach, box.midY());
    touchDown(p);
    touchMove(p);
    EXPECT_EQ(countCalls("playEffect", kSoldiers), reach > 0 ? 1 : 0);
    touchUp(p);
}

// 0 has the edges just touching, 1 overlaps by a point and -1 leaves a gap of one; only the
// overlap counts.
INSTANTIATE_TEST_SUITE_P(Edges, AntReachTest, ::testing::Values(0.0f, 1.0f, -1.0f));

TEST_F(AntSceneTest, ContactsCountOnlyWhileDragging) {
    start();
    const Vec2 p = ant();
    object(4)->setPosition(p);
    // Lying under a resting ant for ten frames does nothing, as no finger is moving it.
    frames(10);
    tap(p);  // a grab without a move
    EXPECT_EQ(effects(), 0);
    touchDown(p + Vec2(200, 0));  // not on the ant: not claimed, so no moves reach the place
    touchMove(p + Vec2(201, 0));
    touchUp(p + Vec2(201, 0));
    EXPECT_EQ(effects(), 0);
    // The same overlap as before, now with a grab and a move: this shows the silence above came
    // from the missing drag, not from the object's position.
    touchDown(p);
    touchMove(p);
    EXPECT_EQ(countCalls("playEffect", kTvSleep), 1);
    touchUp(p);
}

TEST_F(AntSceneTest, OnlyTheFirstObjectReactsAndItBlocksTheRest) {
    start();
    const Vec2 p = ant();
    // The cake has tag 1 and the soldier tag 5, so the cake comes first in the list although both
    // lie on the same point.
    Sprite* cake = object(1);
    Sprite* soldier = object(5);
    cake->setPosition(p);
    soldier->setPosition(p);
    touchDown(p);
    touchMove(p);
    EXPECT_EQ(countCalls("playEffect", kFood), 1);
    EXPECT_EQ(countCalls("playEffect", kSoldiers), 0);
    advance(0.3f);
    touchMove(p);  // the cake is still being eaten
    // Food being eaten still holds first place: it makes no second sound, and the soldier behind
    // it stays still.
    EXPECT_EQ(effects(), 1);
    EXPECT_EQ(soldier->numberOfRunningActions(), 0u);
    // 0.6 s after the first bite the cake is hidden, which opens the way to the next object in the
    // list.
    advance(0.3f);
    touchMove(p);  // the cake is gone: now the soldier
    EXPECT_EQ(countCalls("playEffect", kSoldiers), 1);
    touchUp(p);
}

TEST_F(AntSceneTest, QueenNeverReacts) {
    start();
    const Vec2 p = ant();
    // She lies fully under the ant, so only her being left out of the contacts can keep her
    // silent.
    place->getQueen()->setPosition(p);
    touchDown(p);
    touchMove(p);
    tap(p);
    EXPECT_EQ(effects(), 0);
    EXPECT_EQ(place->getQueen()->numberOfRunningActions(), 0u);
    touchUp(p);
}

TEST_F(AntSceneTest, FarFingerDoesNotDropTheAnt) {
    start();
    const Vec2 p = ant();
    touchDown(p);
    // 250 points away is already past the ambulance's limit of 160, and the next move is about 430
    // away. The joint must survive both.
    touchMove(p + Vec2(0, -250));
    EXPECT_NE(place->getMouseJoint(), nullptr);
    touchMove(p + Vec2(350, -250));
    EXPECT_NE(place->getMouseJoint(), nullptr);
    touchUp(p);
}

TEST_F(AntSceneTest, DrivingTheHintPolylineReachesTheGoal) {
    start();
    dragTheHintPolyline();
    EXPECT_TRUE(place->isFinished());
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_20_ant_finished"));
    if (hasPlaceResources()) {
        // The number of bites depends on the exact route, so at least one is asked for rather than
        // a fixed count.
        EXPECT_GT(countCalls("playEffect", kFood), 0) << "the route passes over food";
    }
}

TEST_F(AntSceneTest, FinishesWithoutEatingAnything) {
    start();
    // All ten objects go off the canvas, far from the route, so the ant can't touch any of them.
    for (const auto& o : place->getObjects()) o->setPosition(-200, -200);
    dragAlong(place->getLevel()->pathWithUniqueName("hint_path")->points(), 150);
    EXPECT_TRUE(place->isFinished());
    // The finish above came without a single contact, so eating is no condition for it.
    EXPECT_EQ(effects(), 0);
}

TEST_F(AntSceneTest, LeavesNothingBehind) {
    // The visit is left while the ant is still held; the second step lifts the finger.
    expectASecondVisitLeavesNothingBehind(
        [&] {
            touchDown(ant());
            touchMove(ant());
            frames(30);
        },
        [&] {
            touchUp({0, 0});
        });
}

}  // namespace
}  // namespace mz::test
