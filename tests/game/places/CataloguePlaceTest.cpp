// What every place of the place catalogue shares, one case per place: the set-up values, the
// maze solvable along its hint route (the level's hint polyline and the hint points the hint
// button shows), the congratulation that follows, and a visit left mid-drag leaving nothing
// behind. Each place's own rules live in its own test file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/framework/PlaceRegistry.h"
#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PathLayer.h"
#include "level/LevelLoader.h"
#include "platform/data/FileUtils.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// The values of a place that the catalogue does not hold: its dragged character and its sound.
struct PlaceCase {
    const char* key;
    // Unique name of the player sprite; null for the places with several characters, whose
    // characters and routes their own tests drive.
    const char* player;
    const char* movingSound;  // loop started by grabbing the player; null: none
    float hintSpeed = 150;    // finger speed along the hint polyline, points per second
    // Seconds from the finish until the congratulation runs (the funfair celebrates first).
    float congratulationAfter = 1.5f;
};

const PlaceCase kCases[] = {
    {"01_race", nullptr, nullptr},
    {"02_dig", "cmp_mole", "sfx_scene_2_mole_moving_loop.mp3"},
    {"03_funfair", "cmp_tiger", "sfx_scene_3_lunapark_cart_rolling_loop.mp3", 150, 4.6f},
    {"04_space", "cmp_space_rocket", "sfx_scene_4_space_rocket_moving_loop.mp3", 120},
    {"05_garden", "cmp_garden_hippo_empty", "sfx_scene_5_park_hippo_running_loop.mp3"},
    {"06_snail", "cmp_marble", "sfx_scene_6_snail_marble_moving.mp3", 120},
    {"07_pyramid", "cmp_mummy_cat", "sfx_scene_7_egypt_mummy_walk_loop.mp3"},
    {"08_lost", "cmp_bear", "sfx_scene_8_bear_move_loop.mp3"},
    {"09_orchard", "cmp_otter_body", "sfx_scene_9_fruits_gopher_move_loop.mp3"},
    {"10_farm", "cmp_kangaroo", nullptr},
    {"11_ambulance", "cmp_ambulance_blank", "sfx_scene_11_city_ambulance_moving.mp3"},
    {"12_waterfall", "cmp_frog", "sfx_scene_12_waterfall_frog_moving.mp3"},
    {"13_snow", "cmp_goat_empty", "sfx_scene_13_arctic_eskimo_moving.mp3"},
    {"14_home", nullptr, nullptr},
    {"15_island", "cmp_island_lion", "sfx_scene_15_beach_tiger_moving.mp3"},
    {"16_pipe", "cmp_crocodile", "sfx_scene_16_sewers_croc_moving.mp3"},
    {"17_phone", "cmp_note", "sfx_scene_17_octopus_music_note_moving.mp3"},
    {"18_treasure", "cmp_pig", "sfx_scene_18_piggy_moving.mp3"},
    {"19_food", nullptr, nullptr},
    {"20_ant", "cmp_ant", "sfx_scene_2_mole_moving_loop.mp3"},
};

const PlaceCase* caseOf(const std::string& key) {
    for (const PlaceCase& c : kCases)
        if (key == c.key) return &c;
    return nullptr;
}

std::vector<PlaceEntry> placesWhere(bool singleRoute) {
    std::vector<PlaceEntry> out;
    for (const PlaceEntry& e : PlaceRegistry::places()) {
        const PlaceCase* c = caseOf(e.key);
        if (!c || (c->player != nullptr) == singleRoute) out.push_back(e);
    }
    return out;
}

std::string nameOf(const ::testing::TestParamInfo<PlaceEntry>& info) {
    return info.param.sceneClass;
}

class CataloguePlaceTest : public PlaceFixture<BaseMaze>, public ::testing::WithParamInterface<PlaceEntry> {
protected:
    const PlaceEntry& entry() const { return GetParam(); }
    const PlaceCase& values() const {
        const PlaceCase* c = caseOf(entry().key);
        return c ? *c : kCases[0];
    }
    BaseMaze* startPlace() { return startScene(entry().newScene()); }
};

// Places driven by one character along one hint route.
class CatalogueRouteTest : public CataloguePlaceTest {};

TEST(CataloguePlaceCases, EveryPlaceOfTheCatalogueHasItsValues) {
    for (const PlaceEntry& e : PlaceRegistry::places()) EXPECT_NE(caseOf(e.key), nullptr) << e.key;
    EXPECT_EQ(std::size(kCases), PlaceRegistry::places().size());
}

TEST_P(CataloguePlaceTest, SetUpValues) {
    BaseMaze* p = startPlace();
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->className(), entry().sceneClass);
    EXPECT_EQ(p->sceneKey(), entry().key);
    ASSERT_NE(p->getLevel(), nullptr);
    EXPECT_FALSE(p->getLevel()->spritesWithTag(2).empty()) << "a goal";
    EXPECT_TRUE(p->getLevel()->hasPhysicBoundaries());
    // Which loop is the place's own choice, written once in its code; every place starts at most
    // one, and one that the game data has.
    int music = 0;
    for (const SoundCall& c : sound().calls())
        if (c.call == "playBackgroundMusic") {
            ++music;
            EXPECT_TRUE(c.loop) << c.path;
            if (hasPlaceResources()) {
                EXPECT_TRUE(std::filesystem::exists(FileUtils::shared().fullPathForFilename(c.path)))
                    << c.path;
            }
        }
    EXPECT_LE(music, 1);
    EXPECT_FALSE(logged("not found"));
}

TEST_P(CatalogueRouteTest, PlayerAndItsMovingSound) {
    BaseMaze* p = startPlace();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getPlayerSprite(), nullptr);
    EXPECT_EQ(p->getPlayerSprite()->getName(), values().player);
    EXPECT_EQ(p->getPlayerSprite()->getTag(), 1);
    sound().clearCalls();
    touchDown(player());
    EXPECT_NE(p->getMouseJoint(), nullptr) << "the grab takes the player";
    if (values().movingSound) {
        EXPECT_EQ(countCalls("playEffect", values().movingSound), 1);
    } else {
        EXPECT_EQ(countCalls("playEffect", ""), 0) << "a grab plays nothing at all";
        EXPECT_EQ(p->getMovingEffectId(), -1);
    }
    touchUp(player());
}

TEST_P(CatalogueRouteTest, TheHintPolylineReachesTheGoal) {
    BaseMaze* p = startPlace();
    ASSERT_NE(p, nullptr);
    dragTheHintPolyline(values().hintSpeed);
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
    advance(values().congratulationAfter);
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
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueRouteTest, ::testing::ValuesIn(placesWhere(true)), nameOf);

}  // namespace
}  // namespace mz::test
