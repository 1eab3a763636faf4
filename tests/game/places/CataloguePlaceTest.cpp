// What every registered place shares, one case per place: the set-up values, the
// maze solvable along its hint route (the level's hint polyline and the hint points the hint
// button shows), the congratulation that follows, and a visit left mid-drag leaving nothing
// behind. Each place's own rules live in its own test file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/app/PlaceRegistry.h"
#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PathLayer.h"
#include "level/LevelLoader.h"
#include "platform/data/FileUtils.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// How the hint route is driven where a place needs it otherwise: the finger speed along the
// hint polyline (points per second) and the seconds from the finish to the congratulation.
struct RouteTiming {
    const char* key;
    float hintSpeed = 150;
    float congratulationAfter = 1.5f;
};

const RouteTiming kRouteTimings[] = {
    {"03_funfair", 150, 4.6f},  // the funfair celebrates first
    {"04_space", 120},
    {"06_snail", 120},
};

RouteTiming timingOf(const std::string& key) {
    for (const RouteTiming& t : kRouteTimings)
        if (key == t.key) return t;
    return {};
}

// The places one dragged character takes along one hint route (the others' own tests drive
// their characters).
std::vector<PlaceEntry> singleRoutePlaces() {
    std::vector<PlaceEntry> out;
    for (const PlaceEntry& e : PlaceRegistry::places())
        if (e.player) out.push_back(e);
    return out;
}

std::string nameOf(const ::testing::TestParamInfo<PlaceEntry>& info) {
    return info.param.sceneClass;
}

class CataloguePlaceTest : public PlaceFixture<BaseMaze>, public ::testing::WithParamInterface<PlaceEntry> {
protected:
    const PlaceEntry& entry() const { return GetParam(); }
    RouteTiming timing() const { return timingOf(entry().key); }
    BaseMaze* startPlace() { return startScene(entry().newScene()); }
};

// Places driven by one character along one hint route.
class CatalogueRouteTest : public CataloguePlaceTest {};

TEST_P(CataloguePlaceTest, SetUpValues) {
    BaseMaze* p = startPlace();
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->className(), entry().sceneClass);
    EXPECT_EQ(p->sceneKey(), entry().key);
    ASSERT_NE(p->getLevel(), nullptr);
    EXPECT_FALSE(p->getLevel()->spritesWithTag(2).empty()) << "a goal";
    EXPECT_TRUE(p->getLevel()->hasPhysicBoundaries());
    // The music of the place's description starts, looping, and it is one the game data has.
    int music = 0;
    for (const SoundCall& c : sound().calls())
        if (c.call == "playBackgroundMusic") {
            ++music;
            EXPECT_THAT(c.path, ::testing::EndsWith(entry().music ? entry().music : "(none)"));
            EXPECT_TRUE(c.loop) << c.path;
            if (hasPlaceResources()) {
                EXPECT_TRUE(std::filesystem::exists(FileUtils::shared().fullPathForFilename(c.path)))
                    << c.path;
            }
        }
    EXPECT_EQ(music, entry().music ? 1 : 0);
    EXPECT_FALSE(logged("not found"));
}

TEST_P(CatalogueRouteTest, PlayerAndItsMovingSound) {
    BaseMaze* p = startPlace();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getPlayerSprite(), nullptr);
    EXPECT_EQ(p->getPlayerSprite()->getName(), entry().player);
    EXPECT_EQ(p->getPlayerSprite()->getTag(), 1);
    sound().clearCalls();
    touchDown(player());
    EXPECT_NE(p->getMouseJoint(), nullptr) << "the grab takes the player";
    if (entry().movingLoop) {
        EXPECT_EQ(countCalls("playEffect", entry().movingLoop), 1);
    } else {
        EXPECT_EQ(countCalls("playEffect", ""), 0) << "a grab plays nothing at all";
        EXPECT_EQ(p->getMovingEffectId(), -1);
    }
    touchUp(player());
}

TEST_P(CatalogueRouteTest, TheHintPolylineReachesTheGoal) {
    BaseMaze* p = startPlace();
    ASSERT_NE(p, nullptr);
    dragTheHintPolyline(timing().hintSpeed);
    EXPECT_TRUE(p->isFinished());
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_" + std::string(entry().key) + "_finished"));
}

// The points the hint button shows start on the player and lead to the goal, and the place's
// congratulation follows with the place's key.
TEST_P(CatalogueRouteTest, TheHintPointsReachTheGoalAndTheCongratulationFollows) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated Resources (hint point list)";
    BaseMaze* p = startPlace();
    ASSERT_NE(p, nullptr);
    std::vector<Vec2> points = p->hintPointsForDrag();
    ASSERT_GE(points.size(), 10u);
    EXPECT_TRUE(p->getPlayerSprite()->boundingBox().containsPoint(points.front()));
    // The overlay the hint button shows starts where the drag starts: on the player, whichever
    // form (centred or stretched) the place's overlay has.
    p->hintButtonClicked();
    ASSERT_NE(p->getHintLayer(), nullptr);
    ASSERT_GT(p->getHintLayer()->getChildrenCount(), 0u);
    Node* firstPiece = p->getHintLayer()->getChildren().front();
    EXPECT_LT(p->getHintLayer()->convertToWorldSpace(firstPiece->getPosition()).distance(points.front()),
              1.0f);
    dragAlong(points, 150, 0);
    EXPECT_TRUE(p->isFinished());
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_" + std::string(entry().key) + "_finished"));
    advance(timing().congratulationAfter);
    EXPECT_EQ(runningClass(), entry().congratulationClass);
    EXPECT_EQ(runningKey(), entry().key);
}

// A visit left in the middle of a drag: a second visit leaves as many objects as the first.
TEST_P(CatalogueRouteTest, LeavingMidDragLeavesNothingBehind) {
    auto visit = [this] {
        BaseMaze* p = startPlace();
        EXPECT_NE(p, nullptr);
        if (!p) return 0L;
        const Vec2 from = player();
        touchDown(from);
        touchMove(from + Vec2(4, 0));
        frames(30);
        Director::shared().replaceScene(Scene::create());
        frames(3);
        touchUp({0, 0});
        return endVisit();
    };
    const long afterFirst = visit();
    EXPECT_EQ(visit(), afterFirst);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CataloguePlaceTest, ::testing::ValuesIn(PlaceRegistry::places()), nameOf);
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueRouteTest, ::testing::ValuesIn(singleRoutePlaces()), nameOf);

}  // namespace
}  // namespace mz::test
