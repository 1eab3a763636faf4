// Dragging the character: which touches grab it, the mouse joint and its parameters, the target
// following the finger, the far-finger rule, release and cancel, and the moving loop.

#include <gtest/gtest.h>

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/LevelDrag.h"
#include "platform/scene/Sprite.h"
#include "tests/game/MazeTestSupport.h"

namespace mz::test {
namespace {

class DragTest : public MazeFixture {
protected:
    void SetUp() override {
        MazeFixture::SetUp();
        maze = startMaze();
    }
    // Reads the last audio call recorded for the maze's current loop id, so it tells playing from
    // paused but not how often the sound was started. For that the tests count playEffect calls.
    bool loopPlaying() { return lastEffectCall(maze->getMovingEffectId()) == "playEffect"; }
    bool loopPaused() { return lastEffectCall(maze->getMovingEffectId()) == "pauseEffect"; }
    TestMaze* maze = nullptr;
};

TEST_F(DragTest, TouchOnThePlayerCreatesTheJointAndStartsTheLoop) {
    touchDown(kHeroStart + Vec2(10, 5));
    b2MouseJoint* joint = maze->getMouseJoint();
    ASSERT_NE(joint, nullptr);
    // Body A is the level's bottom boundary, which serves as the fixed ground, and body B is the
    // one being pulled. Swapping them would make the joint drag the wall.
    EXPECT_EQ(joint->GetBodyA(), maze->getLevel()->bottomBoundaryBody());
    EXPECT_EQ(joint->GetBodyB(), maze->getPlayerBody());
    EXPECT_TRUE(joint->GetCollideConnected());
    EXPECT_FLOAT_EQ(joint->GetMaxForce(), 1000.0f * maze->getPlayerBody()->GetMass());
    float stiffness = 0, damping = 0;
    // Box2D derives stiffness and damping from the masses of both bodies, so the expected values
    // are worked out here from 5 Hz and a damping ratio of 0.7 instead of being written as
    // constants.
    b2LinearStiffness(stiffness, damping, 5.0f, 0.7f, joint->GetBodyA(), joint->GetBodyB());
    EXPECT_FLOAT_EQ(joint->GetStiffness(), stiffness);
    EXPECT_FLOAT_EQ(joint->GetDamping(), damping);
    // Targets are in world units of 32 points. The touch at (135, 165) gives about (4.22, 5.16).
    EXPECT_FLOAT_EQ(joint->GetTarget().x, 135.0f / 32);
    EXPECT_FLOAT_EQ(joint->GetTarget().y, 165.0f / 32);
    EXPECT_TRUE(maze->getPlayerBody()->IsAwake());
    EXPECT_EQ(countCalls("playEffect", "sfx_test_moving.mp3"), 1);
    EXPECT_TRUE(loopPlaying());
    // The tap handler saw the touch as well.
    ASSERT_EQ(maze->taps.size(), 1u);
    EXPECT_EQ(maze->taps[0], kHeroStart + Vec2(10, 5));
    // Claimed: its moves arrive.
    touchMove(kHeroStart + Vec2(20, 5));
    EXPECT_EQ(maze->moves, 1);
    touchUp(kHeroStart);
}

TEST_F(DragTest, TouchElsewhereRunsOnlyTheTapHandler) {
    touchDown({300, 60});
    EXPECT_EQ(maze->getMouseJoint(), nullptr);
    EXPECT_EQ(maze->taps.size(), 1u);
    EXPECT_EQ(countCalls("playEffect", "sfx_test_moving.mp3"), 0);
    touchMove({310, 60});
    EXPECT_EQ(maze->moves, 0) << "an unclaimed touch must not deliver moves";
    touchUp({310, 60});
}

TEST_F(DragTest, TargetFollowsTheFingerAndThePlayerFollowsUnderPhysics) {
    drag(kHeroStart, kHeroStart + Vec2(100, 0), 1.0f);
    // The joint went with the release; the player moved most of the way.
    EXPECT_EQ(maze->getMouseJoint(), nullptr);
    EXPECT_GT(maze->getPlayerSprite()->getPositionX(), kHeroStart.x + 80);

    // The grab uses the sprite's present position, because the first drag has carried it more than
    // 80 points away from kHeroStart.
    touchDown(maze->getPlayerSprite()->getPosition());
    touchMove({200, 120});
    ASSERT_NE(maze->getMouseJoint(), nullptr);
    // The target changes with the move itself, with no frame in between: 200 / 32 = 6.25 and 120 /
    // 32 = 3.75.
    EXPECT_FLOAT_EQ(maze->getMouseJoint()->GetTarget().x, 200.0f / 32);
    EXPECT_FLOAT_EQ(maze->getMouseJoint()->GetTarget().y, 120.0f / 32);
    touchUp({200, 120});
}

// A finger distance in points from the character, and whether the drag survives a move that far.
struct FarCase {
    float distance;
    bool keeps;
};

class FarFingerTest : public DragTest, public ::testing::WithParamInterface<FarCase> {};

// 0.35 × 320 = 112 points from the character.
TEST_P(FarFingerTest, DragEndsBeyondTheCoreDistance) {
    touchDown(kHeroStart);
    ASSERT_NE(maze->getMouseJoint(), nullptr);
    // No frame runs between grab and move, so the character is still at kHeroStart and the
    // distance is exactly the parameter.
    touchMove(kHeroStart + Vec2(0, -GetParam().distance));
    EXPECT_EQ(maze->getMouseJoint() != nullptr, GetParam().keeps);
    EXPECT_EQ(loopPaused(), !GetParam().keeps);
    // For the far cases the drag is already over here, so this release must cope with a joint that
    // is gone. Both paths end in the same state.
    touchUp(kHeroStart);
    EXPECT_EQ(maze->getMouseJoint(), nullptr);
    EXPECT_TRUE(loopPaused());
}

// 111 and 113 bracket the limit of 112 by one point on each side, while 50 and 200 lie well clear
// of it.
INSTANTIATE_TEST_SUITE_P(Distances, FarFingerTest,
                         ::testing::Values(FarCase{50, true}, FarCase{111, true}, FarCase{113, false},
                                           FarCase{200, false}));

TEST_F(DragTest, ReleaseDestroysTheJointAndPausesTheLoop) {
    touchDown(kHeroStart);
    frames(3);
    ASSERT_EQ(maze->getWorld()->GetJointCount(), 1);
    touchUp(kHeroStart);
    EXPECT_EQ(maze->getMouseJoint(), nullptr);
    // The count comes from the world itself, so a joint that the maze had merely forgotten,
    // without destroying it, would still be seen.
    EXPECT_EQ(maze->getWorld()->GetJointCount(), 0);
    EXPECT_TRUE(loopPaused());
    frames(2);  // stepping on without the joint is fine
}

TEST_F(DragTest, PlatformCancelEndsTheDragAndTheNextTouchGrabsAgain) {
    touchDown(kHeroStart);
    touchCancel();
    EXPECT_EQ(maze->getMouseJoint(), nullptr);
    EXPECT_TRUE(loopPaused());
    touchDown(kHeroStart);
    EXPECT_NE(maze->getMouseJoint(), nullptr);
    // The second grab starts the loop anew instead of resuming the paused one, hence two
    // playEffect calls.
    EXPECT_EQ(countCalls("playEffect", "sfx_test_moving.mp3"), 2);
    touchUp(kHeroStart);
}

TEST_F(DragTest, SecondFingerMakesNoSecondJoint) {
    auto& touches = Director::shared().touchDispatcher();
    // Explicit touch ids keep two fingers down at once. Both reach the tap handler, but the second
    // must leave the first finger's joint in place.
    touches.touchBegan(901, kHeroStart);
    b2MouseJoint* first = maze->getMouseJoint();
    ASSERT_NE(first, nullptr);
    touches.touchBegan(902, kHeroStart + Vec2(5, 0));
    EXPECT_EQ(maze->getMouseJoint(), first);
    EXPECT_EQ(maze->getWorld()->GetJointCount(), 1);
    EXPECT_EQ(maze->taps.size(), 2u);
    touches.touchEnded(902, kHeroStart);
    touches.touchEnded(901, kHeroStart);
}

TEST_F(DragTest, JointHelpers) {
    EXPECT_EQ(maze->mouseJointForBodyWithUniqueName("nobody", kHeroStart), nullptr);
    EXPECT_EQ(maze->mouseJointForBody(nullptr, kHeroStart), nullptr);
    // The log is emptied so that the two messages looked for can only come from the next call.
    clearLog();
    EXPECT_EQ(maze->mouseJointForBodyA(nullptr, maze->getPlayerBody(), kHeroStart), nullptr);
    EXPECT_TRUE(logged("mouseJointForBody"));
    EXPECT_TRUE(logged("physic boundaries"));
    maze->setTarget({1, 1}, nullptr);  // no joint: nothing

    b2MouseJoint* j = maze->mouseJointForBodyWithUniqueName("hero", {10, 20});
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->GetBodyB(), maze->getPlayerBody());
    maze->setTarget({64, 96}, j);
    EXPECT_EQ(j->GetTarget(), b2Vec2(2, 3));
    // This joint was made by calling the helper directly, so no touch release will remove it and
    // the test destroys it itself.
    maze->getWorld()->DestroyJoint(j);
}

// The same operations without a maze, as the map drives its car: only a level and its world.
class LevelDragTest : public DirectorFixture {};

TEST_F(LevelDragTest, WorksOnAnyLevelAndItsWorld) {
    b2World world(b2Vec2(0, 0));
    auto layer = Layer::create();
    auto level = LevelLoader::createWithContents(mazeLevel(), "drag");
    ASSERT_TRUE(level);
    // The order matters: the objects give the hero its body, and createPhysicBoundaries gives the
    // ground. With only the first done, the helper finds a body to pull but nothing to anchor it
    // to, and returns null.
    level->addObjectsToWorld(&world, layer.get());
    EXPECT_EQ(LevelDrag::mouseJointForBodyWithUniqueName(level.get(), "hero", kHeroStart), nullptr)
        << "no boundaries yet: no ground";
    level->createPhysicBoundaries(&world);
    b2MouseJoint* j = LevelDrag::mouseJointForBodyWithUniqueName(level.get(), "hero", kHeroStart);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->GetBodyA(), level->bottomBoundaryBody());
    LevelDrag::setTarget({32, 64}, j);
    EXPECT_EQ(j->GetTarget(), b2Vec2(1, 2));
    EXPECT_EQ(world.GetJointCount(), 1);

    // A ground from another world is refused rather than joined across worlds.
    b2World other(b2Vec2(0, 0));
    b2BodyDef bd;
    b2Body* foreign = other.CreateBody(&bd);
    EXPECT_EQ(LevelDrag::mouseJointForBodyA(foreign, level->bodyWithUniqueName("hero"), kHeroStart), nullptr);
    // The level lets go of its objects while the world still exists, since a b2World frees its
    // bodies when it is destroyed.
    level->releaseAll();
    level = nullptr;
}

class DragWithoutBoundariesTest : public MazeFixture {};

TEST_F(DragWithoutBoundariesTest, TouchIsClaimedButNoJointExists) {
    TestMaze* maze = startMaze("11_ambulance", mazeLevel(true, true, false));
    touchDown(kHeroStart);
    EXPECT_EQ(maze->getMouseJoint(), nullptr);
    // Claiming the touch and starting the loop do not depend on the joint, so both happen even
    // though there is no ground to attach one to.
    EXPECT_EQ(countCalls("playEffect", "sfx_test_moving.mp3"), 1);
    touchMove(kHeroStart + Vec2(10, 0));
    EXPECT_EQ(maze->moves, 1) << "the touch is still claimed";
    frames(5);
    // With no joint to pull it and no gravity, the body stays exactly where it was placed.
    EXPECT_EQ(maze->getPlayerSprite()->getPosition(), kHeroStart);
    touchUp(kHeroStart);
}

}  // namespace
}  // namespace mz::test
