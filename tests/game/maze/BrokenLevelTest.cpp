// A place whose level document lacks the player, the goal or is missing altogether still shows,
// says what is wrong in the log, ignores drags and can be left with the back button.

#include <gtest/gtest.h>

#include "Classes/maze/BaseMaze.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "tests/game/MazeTestSupport.h"

namespace mz::test {
namespace {

class BrokenLevelTest : public MazeFixture {
protected:
    void leaveWithBackButton(TestMaze* maze) {
        auto* menu = dynamic_cast<Menu*>(maze->getChildByTag(BaseMaze::kMenuTag));
        ASSERT_NE(menu, nullptr);
        auto* back = dynamic_cast<MenuItem*>(menu->getChildren()[0]);
        ASSERT_NE(back, nullptr);
        back->activate();
        advance(1.2f);
        EXPECT_EQ(runningClass(), "SelectionScene");
        EXPECT_EQ(runningKey(), "11_ambulance");
    }
    void playAround() {
        drag(kHeroStart, kGoalCentre, 0.5f);
        tap({300, 200});
        frames(30);
    }
};

TEST_F(BrokenLevelTest, MissingPlayer) {
    TestMaze* maze = startMaze("11_ambulance", mazeLevel(false, true));
    EXPECT_TRUE(logged("no player \"hero\""));
    EXPECT_EQ(maze->getPlayerSprite(), nullptr);
    EXPECT_TRUE(maze->hintPointsForDrag().empty());
    playAround();
    EXPECT_EQ(maze->getMouseJoint(), nullptr);
    EXPECT_FALSE(maze->isFinished());
    EXPECT_EQ(maze->taps.size(), 2u);
    leaveWithBackButton(maze);
}

TEST_F(BrokenLevelTest, MissingGoal) {
    TestMaze* maze = startMaze("11_ambulance", mazeLevel(true, false));
    playAround();
    EXPECT_FALSE(maze->isFinished());
    EXPECT_GT(maze->getPlayerSprite()->getPositionX(), kHeroStart.x + 100) << "still drivable";
    leaveWithBackButton(maze);
}

TEST_F(BrokenLevelTest, MissingDocument) {
    TestMaze* maze = startMaze("11_ambulance", "");
    std::filesystem::remove(levels_ / "level_11_ambulance.plhs");
    // Start a second maze whose document does not exist at all.
    maze_ = TestMaze::create("11_ambulance");
    Director::shared().replaceScene(TestMaze::sceneWith(maze_).get());
    frames(2);
    maze = maze_.get();
    EXPECT_TRUE(logged("level_11_ambulance.plhs could not be opened"));
    EXPECT_EQ(maze->getLevel(), nullptr);
    ASSERT_NE(maze->getWorld(), nullptr);
    playAround();
    leaveWithBackButton(maze);
}

TEST_F(BrokenLevelTest, UnreadableDocument) {
    TestMaze* maze = startMaze("11_ambulance", "<map><object id=\"1\"");
    EXPECT_EQ(maze->getLevel(), nullptr);
    EXPECT_TRUE(logged("could not be opened"));
    playAround();
    leaveWithBackButton(maze);
}

}  // namespace
}  // namespace mz::test
