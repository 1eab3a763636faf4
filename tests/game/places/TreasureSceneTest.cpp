// The beach place: set-up values and pictures, the piggy that shrinks when picked and is never
// dropped, toys taken only when the piggy really covers them, hopping animals.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/places/TreasureScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

constexpr float kStretch = 1.1833333f;
// Stretches x alone: the crab's 52 becomes about 61.5, while its height of 215 stays.
Vec2 frame(float x, float y) {
    return {x * kStretch, y};
}

// piggy() gives the present position, so tests that go on dragging keep their own copy of the
// starting point.
class TreasureSceneTest : public PlaceFixture<TreasureScene> {
protected:
    Vec2 piggy() const { return place->getPlayerSprite()->getPosition(); }
    // Moves the piggy's body (and sprite) to p without dragging.
    void putPiggy(Vec2 p) {
        place->getPlayerBody()->SetTransform(LevelLoader::pointsToMeters(p), 0);
        place->tick(0);
    }
};

TEST_F(TreasureSceneTest, SetUpValuesAndPictures) {
    start();
    ASSERT_NE(place->getPlayerSprite(), nullptr);

    // Positions are listed as frame points, before the stretch in x.
    struct Picture {
        Sprite* sprite;
        Vec2 at;
    };
    const auto& toys = place->getToys();
    // Without four toys the indexing below would run past the end of the list, so the test stops
    // here.
    ASSERT_EQ(toys.size(), 4u);
    const Picture pictures[] = {{place->getCrab(), {52, 215}},  {place->getStarfish(), {280, 139}},
                                {place->getClam(), {322, 196}}, {toys[0].get(), {152, 166}},
                                {toys[1].get(), {101, 66}},     {toys[2].get(), {365, 274}},
                                {toys[3].get(), {377, 102}}};
    for (const Picture& p : pictures) {
        ASSERT_NE(p.sprite, nullptr);
        EXPECT_NEAR(p.sprite->getPositionX(), frame(p.at.x, 0).x, 1e-3);
        EXPECT_NEAR(p.sprite->getPositionY(), p.at.y, 1e-3);
        EXPECT_EQ(p.sprite->getZOrder(), 2);
        // Being direct children of the place, the pictures have their positions in the place's
        // coordinates, the same ones the taps use.
        EXPECT_EQ(p.sprite->getParent(), place);
    }
}

// The smaller size is there as soon as the finger is down, before any move. Letting go removes the
// joint but must not bring the old size back, which the ten frames after it would reveal.
TEST_F(TreasureSceneTest, PiggyShrinksWhenPickedAndStaysSmall) {
    start();
    EXPECT_FLOAT_EQ(place->getPlayerSprite()->getScaleX(), 1.0f);
    touchDown(piggy());
    ASSERT_NE(place->getMouseJoint(), nullptr);
    EXPECT_FLOAT_EQ(place->getPlayerSprite()->getScaleX(), TreasureScene::kPickedScale);
    EXPECT_FLOAT_EQ(place->getPlayerSprite()->getScaleY(), TreasureScene::kPickedScale);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_18_piggy_moving.mp3"), 1);
    touchUp(piggy());
    EXPECT_EQ(place->getMouseJoint(), nullptr);
    frames(10);
    EXPECT_FLOAT_EQ(place->getPlayerSprite()->getScaleX(), TreasureScene::kPickedScale);
}

// Offsets of 250 and 300 points, one upwards and one sideways, are well past the 160 at which the
// snow place lets go of its goat. Here the joint has to survive both.
TEST_F(TreasureSceneTest, FarFingerDoesNotDropThePiggy) {
    start();
    Vec2 p = piggy();
    touchDown(p);
    touchMove(p + Vec2(0, 250));
    EXPECT_NE(place->getMouseJoint(), nullptr);
    touchMove(p + Vec2(300, 0));
    EXPECT_NE(place->getMouseJoint(), nullptr);
    touchUp(p);
}

TEST_F(TreasureSceneTest, AnimalsHopWithTheirSound) {
    start();
    struct Case {
        Sprite* animal;
        const char* sound;
    };
    const Case cases[] = {{place->getCrab(), "sfx_scene_18_piggy_crab.mp3"},
                          {place->getStarfish(), "sfx_scene_18_piggy_starfish.mp3"},
                          {place->getClam(), "sfx_scene_18_piggy_clam.mp3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        // The resting point is saved first, because the hop changes the position and has to end on
        // exactly this spot. An error left by one hop would add up over many taps.
        const Vec2 rest = c.animal->getPosition();
        tap(rest);
        EXPECT_EQ(countCalls("playEffect", c.sound), 1);
        EXPECT_EQ(c.animal->numberOfRunningActions(), 1u);
        // At 0.125 s the animal is more than 5 points up; at 0.525 s it has landed and its action
        // is gone.
        advance(0.125f);
        EXPECT_GT(c.animal->getPositionY(), rest.y + 5) << "in the air";
        tap(rest);  // hopping: nothing
        EXPECT_EQ(countCalls("playEffect", c.sound), 1);
        advance(0.4f);
        EXPECT_EQ(c.animal->numberOfRunningActions(), 0u);
        EXPECT_EQ(c.animal->getPosition(), rest);
        tap(rest);
        EXPECT_EQ(countCalls("playEffect", c.sound), 2);
        // Lets the last hop run out before the next animal's turn.
        advance(0.6f);
    }
}

// Two animals on one spot both react to the same tap, while the clam, left in its place, stays
// silent. The search must go on after its first hit.
TEST_F(TreasureSceneTest, OverlappingAnimalsHopTogether) {
    start();
    place->getStarfish()->setPosition(place->getCrab()->getPosition());
    tap(place->getCrab()->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_18_piggy_crab.mp3"), 1);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_18_piggy_starfish.mp3"), 1);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_18_piggy_clam.mp3"), 0);
}

// A toy placed against the piggy's box shrunk by 10 points sideways and 15 vertically: just
// touching takes nothing, reaching one point in takes it.
struct ToyReachCase {
    bool sideways;
    float reach;  // how far the toy's edge lies inside the shrunk box
    bool taken;
};
class TreasureToyReachTest : public TreasureSceneTest, public ::testing::WithParamInterface<ToyReachCase> {};

TEST_P(TreasureToyReachTest, ToyIsTakenOnlyWhenTheShrunkBoxReachesIt) {
    start();
    const ToyReachCase c = GetParam();
    Vec2 p = piggy();
    touchDown(p);  // shrinks the piggy first, so the box below is the small one
    const Rect box = BaseMaze::RectInset(place->getPlayerSprite()->boundingBox(), 10, 15);
    Sprite* toy = place->getToys()[0].get();
    // The position of a sprite is its middle here, so half the toy's size is needed to put one of
    // its edges at a chosen place.
    const Size half(toy->boundingBox().size.width / 2, toy->boundingBox().size.height / 2);
    // The toy's near edge ends up reach points inside the box: its middle is at maxX + half width
    // - reach, so its left edge is at maxX - reach. With 0 the two edges coincide and nothing may
    // be taken, with 1 they overlap by a point.
    if (c.sideways)
        toy->setPosition(box.maxX() + half.width - c.reach, box.midY());
    else
        toy->setPosition(box.midX(), box.maxY() + half.height - c.reach);
    // The finger stays where it is; the move is sent because it makes the place look for toys. The
    // toy has to be in position before it.
    touchMove(p);
    // A toy that was taken has its vanishing action running, one left alone has none.
    EXPECT_EQ(toy->numberOfRunningActions() != 0, c.taken);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_18_piggy_object.mp3"), c.taken ? 1 : 0);
    touchUp(p);
}

// Both directions are tried, as the box is shrunk by a different amount in each.
INSTANTIATE_TEST_SUITE_P(Edges, TreasureToyReachTest,
                         ::testing::Values(ToyReachCase{true, 0, false}, ToyReachCase{true, 1, true},
                                           ToyReachCase{false, 0, false}, ToyReachCase{false, 1, true}));

// Both toys lie under the piggy, so one move takes two and plays the sound twice. Afterwards two
// states must keep them from being taken again: the running action at first, then being hidden.
TEST_F(TreasureSceneTest, TwoToysInOneMoveThenGoneForGood) {
    start();
    Vec2 p = piggy();
    Sprite* ball = place->getToys()[0].get();
    Sprite* shell = place->getToys()[3].get();
    ball->setPosition(p);
    shell->setPosition(p + Vec2(2, 0));
    touchDown(p);
    touchMove(p);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_18_piggy_object.mp3"), 2);
    touchMove(p);  // spinning away: not again
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_18_piggy_object.mp3"), 2);
    // After 0.55 s the spin is over, and the toys have ended hidden at a tenth of their size.
    advance(0.55f);
    for (Sprite* toy : {ball, shell}) {
        EXPECT_FALSE(toy->isVisible());
        EXPECT_NEAR(toy->getScaleX(), 0.1f, 1e-4);
    }
    touchMove(p);  // hidden: never again
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_18_piggy_object.mp3"), 2);
    EXPECT_TRUE(place->getToys()[1]->isVisible()) << "the castle lies elsewhere";
    touchUp(p);
}

// Drives the real route from start to goal. The finish and its stored flag are checked in any
// case, the toy sounds just when the pictures are there.
TEST_F(TreasureSceneTest, DrivingTheHintPolylineReachesTheGoal) {
    start();
    dragTheHintPolyline();
    EXPECT_TRUE(place->isFinished());
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_18_treasure_finished"));
    if (hasPlaceResources()) {
        EXPECT_GT(countCalls("playEffect", "sfx_scene_18_piggy_object.mp3"), 0)
            << "the route passes over toys";
    }
}

TEST_F(TreasureSceneTest, FinishesWithTheToysStillLying) {
    start();
    // Moved far off the picture, the toys can't be reached on the way, so the finish must not
    // depend on collecting them.
    for (const auto& toy : place->getToys()) toy->setPosition(-200, -200);
    dragAlong(place->getLevel()->pathWithUniqueName("hint_path")->points(), 150);
    EXPECT_TRUE(place->isFinished());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_18_piggy_object.mp3"), 0);
}

// Touch and move are both sent at the piggy's own position, and the finger stays down through the
// 30 frames until the second callback lifts it.
TEST_F(TreasureSceneTest, LeavesNothingBehind) {
    expectASecondVisitLeavesNothingBehind(
        [&] {
            touchDown(piggy());
            touchMove(piggy());
            frames(30);
        },
        [&] {
            touchUp({0, 0});
        });
}

}  // namespace
}  // namespace mz::test
