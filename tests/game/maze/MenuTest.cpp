// The maze menu: the back button leads to the map with the scene key, the hint button follows
// the hint switch and drives the hint overlay, and a finished maze's menu is dead.

#include <gtest/gtest.h>

#include "Classes/app/Settings.h"
#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PathLayer.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "tests/game/MazeTestSupport.h"

namespace mz::test {
namespace {

// Each test starts a maze, finds its menu by tag and takes the buttons by child index: 0 is back,
// 1 is hint. Buttons are pressed in two ways. activate() fires the item directly and needs no
// picture, while tap() sends a touch at a canvas point and so also covers who receives it; those
// tests skip without Resources. Tests that vary the hint switch set global_hint before startMaze,
// since visibility is checked on the freshly built menu.
class MenuTest : public MazeFixture {
protected:
    // global_hint outlives the test, so a 0 or 2 left behind would carry over into the next one.
    void TearDown() override {
        global_hint = 1;
        MazeFixture::TearDown();
    }
    Menu* menuOf(TestMaze* maze) { return dynamic_cast<Menu*>(maze->getChildByTag(BaseMaze::kMenuTag)); }
    // Gives null for a missing menu, an index past the last child or a child that is no MenuItem;
    // the count is checked before the child is read.
    MenuItem* item(TestMaze* maze, std::size_t i) {
        Menu* m = menuOf(maze);
        if (!m || m->getChildrenCount() <= i) return nullptr;
        return dynamic_cast<MenuItem*>(m->getChildren()[i]);
    }
};

TEST_F(MenuTest, BackButtonOpensTheMapWithTheSceneKey) {
    TestMaze* maze = startMaze("11_ambulance");
    MenuItem* back = item(maze, 0);
    ASSERT_NE(back, nullptr);
    back->activate();
    advance(1.2f);
    EXPECT_EQ(runningClass(), "SelectionScene");
    EXPECT_EQ(runningKey(), "11_ambulance");
}

TEST_F(MenuTest, ButtonsSitInTheBottomCorners) {
    TestMaze* maze = startMaze();
    MenuItem* back = item(maze, 0);
    MenuItem* hint = item(maze, 1);
    ASSERT_TRUE(back && hint);
    Size b = back->getContentSize(), h = hint->getContentSize();
    // Positions are button centres, so half the size puts each one flush in its corner: a 60 by 50
    // button sits at (30, 25) on the left and (538, 25) on the right of the 568-point canvas.
    EXPECT_EQ(back->getPosition(), Vec2(b.width / 2, b.height / 2));
    EXPECT_EQ(hint->getPosition(), Vec2(568 - h.width / 2, h.height / 2));
    EXPECT_EQ(menuOf(maze)->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(hint->isVisible());
}

TEST_F(MenuTest, HintSwitchOffHidesTheHintButton) {
    global_hint = 0;
    TestMaze* maze = startMaze();
    EXPECT_FALSE(item(maze, 1)->isVisible());
    EXPECT_TRUE(item(maze, 0)->isVisible());
}

// Only 0 hides it: a stored 2 comes through the title's loading as it is and still shows it.
TEST_F(MenuTest, AStoredHintOfTwoShowsTheHintButton) {
    UserDefault::shared().setIntegerForKey(kKeyLanguage, 0);
    UserDefault::shared().setIntegerForKey(kKeyHint, 2);
    // Must run before startMaze: otherwise global_hint would still be 1 and the button would show
    // without the stored 2 being tried.
    loadGlobalSettings();
    TestMaze* maze = startMaze();
    EXPECT_TRUE(item(maze, 1)->isVisible());
}

TEST_F(MenuTest, HintButtonCreatesTheOverlayOnceAndPassesEveryPress) {
    TestMaze* maze = startMaze();
    EXPECT_EQ(maze->getHintLayer(), nullptr);
    item(maze, 1)->activate();
    PathLayer* overlay = maze->getHintLayer();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), maze);
    EXPECT_EQ(overlay->getZOrder(), 0);
    // Without a point list the overlay is empty: displaying, then shown after 0 s.
    EXPECT_NE(overlay->getState(), PathLayer::kHidden);
    frames(2);
    EXPECT_EQ(overlay->getState(), PathLayer::kShown);
    item(maze, 1)->activate();
    // The same pointer after the second press shows that the overlay is switched to hidden, not
    // built again.
    EXPECT_EQ(maze->getHintLayer(), overlay);
    EXPECT_EQ(overlay->getState(), PathLayer::kHidden);
}

TEST_F(MenuTest, TapsOnTheButtonsReachTheMenuBeforeTheMaze) {
    if (DirectorFixture::resourcesRoot().empty())
        GTEST_SKIP() << "needs the generated Resources (button pictures)";
    TestMaze* maze = startMaze();
    Size b = item(maze, 0)->getContentSize();
    // A button without width could not be hit by the taps below.
    ASSERT_GT(b.width, 0);
    tap({568 - 10, 10});
    ASSERT_NE(maze->getHintLayer(), nullptr);
    EXPECT_TRUE(maze->taps.empty()) << "the menu swallows its touches";
    tap({10, 10});
    advance(1.2f);
    EXPECT_EQ(runningClass(), "SelectionScene");
}

TEST_F(MenuTest, InvisibleHintButtonCannotBePressed) {
    if (DirectorFixture::resourcesRoot().empty())
        GTEST_SKIP() << "needs the generated Resources (button pictures)";
    global_hint = 0;
    TestMaze* maze = startMaze();
    tap({568 - 10, 10});
    EXPECT_EQ(maze->getHintLayer(), nullptr);
    // Back still works, so the missing overlay comes from the hidden button and not from a dead
    // menu.
    tap({10, 10});
    advance(1.2f);
    EXPECT_EQ(runningClass(), "SelectionScene");
}

TEST_F(MenuTest, FinishedMazeMenuDoesNotReact) {
    if (DirectorFixture::resourcesRoot().empty())
        GTEST_SKIP() << "needs the generated Resources (button pictures)";
    TestMaze* maze = startMaze("01_race");  // no congratulation follows, so the maze stays
    LevelContactInfo begin(LevelContactInfo::kBegin, maze->getPlayerSprite(), nullptr, nullptr, nullptr,
                           nullptr);
    // A hand-made begin contact finishes the maze without a drag; an end contact would leave it
    // unfinished.
    maze->isGameFinished(&begin);
    tap({568 - 10, 10});
    tap({10, 10});
    advance(1.2f);
    EXPECT_EQ(maze->getHintLayer(), nullptr);
    EXPECT_EQ(runningClass(), "TestMaze");
}

}  // namespace
}  // namespace mz::test
