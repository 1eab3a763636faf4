// Reaching the goal: the player is marked arrived, jumps with the finish sound, the menu goes
// dead, the finish key is stored and flushed once, the joint and body leave after the step,
// and the congratulation follows with the scene key.

#include <gtest/gtest.h>

#include "Classes/app/PlaceRegistry.h"
#include "Classes/framework/CongratulationFactory.h"
#include "Classes/maze/BaseMaze.h"
#include "level/LevelContactInfo.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"
#include "tests/game/MazeTestSupport.h"

namespace mz::test {
namespace {

class FinishTest : public MazeFixture {
protected:
    void SetUp() override {
        MazeFixture::SetUp();
        // Records each stored key and counts the flushes, so tests can tell a finish saved once
        // from one saved repeatedly, which the stored value alone would not show.
        UserDefault::shared().setObserver(
            [this](const std::string& key, const Value&) { sets.push_back(key); }, [this] { ++flushes; });
    }
    void TearDown() override {
        // The callbacks capture this fixture while the shared store outlives it, so they are
        // removed before anything else is torn down.
        UserDefault::shared().setObserver({}, {});
        MazeFixture::TearDown();
    }

    // Drags the hero towards the goal until the finish happens (at most 3 s of moves).
    void dragIntoTheGoal(TestMaze* maze, bool release = true) {
        touchDown(kHeroStart);
        ASSERT_NE(maze->getMouseJoint(), nullptr);
        // The finger reaches the goal at i = 120, after 2 s, and is halfway at i = 60. The last 60
        // rounds hold it there while the body catches up. Small steps matter because a finger more
        // than 112 points from the character ends the drag.
        for (int i = 1; i <= 180 && !maze->isFinished(); ++i) {
            touchMove(kHeroStart + (kGoalCentre - kHeroStart) * (std::min(1.0f, i / 120.0f)));
            frames(1);
        }
        ASSERT_TRUE(maze->isFinished());
        if (release) touchUp(kGoalCentre);
    }

    int setsOf(const std::string& key) const {
        return static_cast<int>(std::count(sets.begin(), sets.end(), key));
    }

    std::vector<std::string> sets;
    int flushes = 0;
};

TEST_F(FinishTest, ReachingTheGoalWhileDraggingFinishesThePlace) {
    TestMaze* maze = startMaze();
    dragIntoTheGoal(maze, false);

    // Right after the step of the contact: no joint, no body, the sprite stays where it was.
    EXPECT_EQ(maze->getMouseJoint(), nullptr);
    EXPECT_EQ(maze->getWorld()->GetJointCount(), 0);
    EXPECT_EQ(maze->getPlayerBody(), nullptr);
    EXPECT_EQ(maze->getLevel()->bodyOfSprite(maze->getPlayerSprite()), nullptr);
    // The sprite's user data is 1 from set-up and drops to 0 on arrival, which is how the player
    // is marked as arrived.
    EXPECT_EQ(maze->getPlayerSprite()->getUserData(), 0);
    EXPECT_GT(maze->getPlayerSprite()->numberOfRunningActions(), 0u);  // the jump
    EXPECT_EQ(countCalls("playEffect", "sfx_generic_finish_maze.mp3"), 1);
    EXPECT_EQ(lastEffectCall(maze->getMovingEffectId()), "pauseEffect");
    auto* menu = dynamic_cast<Layer*>(maze->getChildByTag(BaseMaze::kMenuTag));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isTouchEnabled());
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_11_ambulance_finished"));
    EXPECT_EQ(setsOf("is_11_ambulance_finished"), 1);
    EXPECT_EQ(flushes, 1);

    // Lifting the finger afterwards only pauses the loop.
    touchUp(kGoalCentre);
    Vec2 arrived = maze->getPlayerSprite()->getPosition();
    frames(10);
    // Only x is compared, because the jump action may still be changing y.
    EXPECT_EQ(maze->getPlayerSprite()->getPosition().x, arrived.x) << "no body moves the sprite any more";

    // A touch on the player after the finish grabs nothing.
    maze->taps.clear();
    // The touch lands on the sprite and still reaches the tap handler, but the finished maze must
    // not start a new drag, as there is no body left to pull.
    touchDown(arrived);
    EXPECT_EQ(maze->getMouseJoint(), nullptr);
    EXPECT_EQ(maze->taps.size(), 1u);
    touchUp(arrived);
    EXPECT_EQ(flushes, 1);
}

TEST_F(FinishTest, CongratulationFollowsHalfASecondLaterWithTheSceneKey) {
    TestMaze* maze = startMaze();
    dragIntoTheGoal(maze);
    // 20 frames are a third of a second, short of the half-second delay. The 1.5 s that follow
    // leave time for the delay and the scene change.
    frames(20);  // 1/3 s: still the maze
    EXPECT_EQ(Director::shared().getRunningScene()->getChildren().front(), maze);
    advance(1.5f);
    EXPECT_EQ(runningClass(), "AmbulanceCongratulation");
    EXPECT_EQ(runningKey(), "11_ambulance");
    EXPECT_EQ(flushes, 1);
}

TEST_F(FinishTest, TwoGoalsTouchedInOneStepFinishOnce) {
    // The second goal is another static sensor with tag 2, placed so that the hero can begin
    // contact with both in the same step. Sound, stored key and flush must then each still happen
    // once.
    std::string twoGoals = levelDocument(
        heroObject() + goalObject() +
            R"(<object id="9" name="goal2" gid="2" x="402" y="180" width="40" height="40">)" +
            withProps(prop("body", "static") + prop("sensor", "true") + prop("tag", "2", "int")) +
            "</object>\n",
        prop("boundaries", "true", "bool"));
    TestMaze* maze = startMaze("11_ambulance", twoGoals);
    dragIntoTheGoal(maze);
    frames(5);
    EXPECT_EQ(countCalls("playEffect", "sfx_generic_finish_maze.mp3"), 1);
    EXPECT_EQ(setsOf("is_11_ambulance_finished"), 1);
    EXPECT_EQ(flushes, 1);
}

TEST_F(FinishTest, EndContactAndRepeatedCallsChangeNothing) {
    TestMaze* maze = startMaze();
    Sprite* goal = maze->getLevel()->spriteWithUniqueName("goal");
    // Contacts are built by hand with null for the remaining arguments, so the handler can be
    // tested without a physics step. An end contact must leave the player's mark at 1.
    LevelContactInfo end(LevelContactInfo::kEnd, maze->getPlayerSprite(), goal, nullptr, nullptr, nullptr);
    maze->isGameFinished(&end);
    EXPECT_FALSE(maze->isFinished());
    EXPECT_EQ(maze->getPlayerSprite()->getUserData(), 1);
    EXPECT_EQ(flushes, 0);

    LevelContactInfo begin(LevelContactInfo::kBegin, maze->getPlayerSprite(), goal, nullptr, nullptr,
                           nullptr);
    maze->isGameFinished(&begin);
    // The repeat comes before any step has run, so the finish already recorded has to turn it
    // away, not the missing body.
    maze->isGameFinished(&begin);
    EXPECT_TRUE(maze->isFinished());
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(countCalls("playEffect", "sfx_generic_finish_maze.mp3"), 1);
    // The body goes only with the next step. Box2D does not allow bodies to be destroyed while it
    // is reporting contacts, so the handler can't remove it at once.
    frames(1);
    EXPECT_EQ(maze->getPlayerBody(), nullptr);
}

TEST_F(FinishTest, PlacesWithTheirOwnFinishStayAfterTheCoreFinish) {
    TestMaze* maze = startMaze("01_race");
    dragIntoTheGoal(maze);
    // Two seconds are well past the half-second after which a congratulation would replace the
    // maze, so still seeing TestMaze means none was scheduled.
    advance(2.0f);
    EXPECT_EQ(runningClass(), "TestMaze");
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_01_race_finished"));
}

// The core's finish opens the congratulation of the places the catalogue marks as finished by
// the core, and leaves the others (their own sequence hands over) where they are.
TEST_F(FinishTest, TheCoreFinishOpensTheCongratulationOnlyWhereTheCatalogueSaysSo) {
    for (const PlaceEntry& place : PlaceRegistry::places()) {
        SCOPED_TRACE(place.key);
        TestMaze* maze = startMaze(place.key);
        dragIntoTheGoal(maze);
        advance(2.0f);
        if (place.finishedByCore) {
            EXPECT_EQ(runningClass(), place.congratulationClass);
            EXPECT_EQ(runningKey(), place.key);
        } else {
            EXPECT_EQ(runningClass(), "TestMaze");
        }
        Director::shared().end();
    }
    for (const char* key : {"", "99_x"}) EXPECT_FALSE(CongratulationFactory::nodeWithSceneName(key)) << key;
}

}  // namespace
}  // namespace mz::test
