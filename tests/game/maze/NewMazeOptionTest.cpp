// The parents' "new mazes" (store key parents_new_mazes): off, a stored value out of range and the
// places listed as fixed play their fixed level; 1, 2 and 3 draw a new maze for each visit, its
// walls in the world and drawn over the background's open form, its hint route the one the
// overlay shows; two visits draw two mazes.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/app/PlaceRegistry.h"
#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/GeneratedHintLists.h"
#include "Classes/maze/NewMazeSetting.h"
#include "Classes/maze/PathLayer.h"
#include "Classes/maze/RuntimeMaze.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Opens real places through the registry with a chosen stored option and seed, then looks at the
// outcome from several sides: wall bodies in the physics world, the background picture, the drawn
// walls and the hint route. One test can make several visits in a row, each replacing the scene
// before it, which also shows whether a generated route outlives its visit. Walls are compared as
// sets of centres, with a visit at option 0 as the reference for the fixed level.
class NewMazeOptionTest : public PlaceFixture<BaseMaze> {
protected:
    // The seed override is static, so it is cleared here; left set, it would decide the seed of
    // later visits too.
    void TearDown() override {
        NewMazeSetting::setSeedForTesting(std::nullopt);
        PlaceFixture<BaseMaze>::TearDown();
    }
    // Stores the option and seed before the scene is made, so the new place is built with them.
    // The first visit goes through startScene, later ones replace the running scene. Returns null
    // for an unknown key or when the scene's first child is no BaseMaze.
    BaseMaze* visit(const char* key, int stored, std::uint32_t seed = 5) {
        UserDefault::shared().setIntegerForKey(NewMazeSetting::kKey, stored);
        NewMazeSetting::setSeedForTesting(seed);
        const PlaceEntry* entry = PlaceRegistry::find(key);
        EXPECT_NE(entry, nullptr) << key;
        if (!entry) return nullptr;
        if (!place) return startScene(entry->newScene());
        scene = entry->newScene();
        Director::shared().replaceScene(scene.get());
        frames(2);
        // Until this line place still points to the maze of the previous visit.
        place = dynamic_cast<BaseMaze*>(scene->getChildren().front());
        return place;
    }
    // The static wall bodies of the world (no sprite), as canvas rectangles' centres.
    std::set<std::pair<int, int>> wallCentres() const {
        // A set makes the order of the body list irrelevant, and cutting to whole points (200.7
        // becomes 200) makes two visits comparable.
        std::set<std::pair<int, int>> out;
        for (b2Body* b = place->getWorld()->GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_staticBody && b->GetUserData().pointer == 0) {
                const Vec2 p = LevelLoader::metersToPoints(b->GetPosition());
                out.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
            }
        return out;
    }
    // Looks at direct children only and knows the open form by its frame name.
    bool backgroundIsOpen() const {
        for (Node* child : place->getChildren())
            if (auto* s = dynamic_cast<Sprite*>(child);
                s && s->frameName().find("_open.png") != std::string::npos)
                return true;
        return false;
    }
    // An empty maze_walls node does not count as drawn.
    bool wallsAreDrawn() const {
        for (Node* child : place->getChildren())
            if (child->getName() == "maze_walls" && !child->getChildren().empty()) return true;
        return false;
    }
};

TEST_F(NewMazeOptionTest, OffOutOfRangeAndFixedPlacesPlayTheFixedLevel) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated pictures and descriptions";
    struct Case {
        const char* key;
        int stored;
        bool logsTheValue;
    };
    // 4 and -1 lie just outside 0 to 3 and are logged. 2 and 3 are valid, so the fixed places
    // ignore them without a log line.
    const Case cases[] = {{"11_ambulance", 0, false},
                          {"11_ambulance", 4, true},
                          {"11_ambulance", -1, true},
                          {"13_snow", 2, false},
                          {"17_phone", 3, false}};
    std::set<std::pair<int, int>> fixedWalls;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " stored " + std::to_string(c.stored));
        // Without this, the message from the case stored as 4 would still be found in the later
        // cases that expect none.
        clearLog();
        ASSERT_NE(visit(c.key, c.stored), nullptr);
        EXPECT_EQ(place->getNewMaze(), nullptr);
        EXPECT_FALSE(backgroundIsOpen());
        EXPECT_FALSE(wallsAreDrawn());
        EXPECT_EQ(GeneratedHintLists::find("scene_11_path"), nullptr) << "no generated route is left";
        EXPECT_NE(place->getLevel()->pathWithUniqueName("hint_path"), nullptr) << "the fixed hint route";
        EXPECT_EQ(logged("is not 0 to 3"), c.logsTheValue);
        if (std::string(c.key) == "11_ambulance") {
            // The first case, stored as 0, supplies the reference, so it has to stay ahead of the
            // out-of-range ones.
            if (fixedWalls.empty()) fixedWalls = wallCentres();
            EXPECT_EQ(wallCentres(), fixedWalls) << "the fixed walls";
        }
    }
    EXPECT_NE(NewMazeSetting::fixedReason("13_snow"), nullptr);
}

TEST_F(NewMazeOptionTest, EachKindDrawsANewMazeForEachVisit) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated pictures and descriptions";
    ASSERT_NE(visit("11_ambulance", 0), nullptr);
    const std::set<std::pair<int, int>> fixedWalls = wallCentres();
    // A set of wall sets: its size is the number of different mazes drawn.
    std::set<std::set<std::pair<int, int>>> mazes;
    for (int stored : {1, 2, 3})
        for (std::uint32_t seed : {11u, 12u}) {
            SCOPED_TRACE("stored " + std::to_string(stored) + " seed " + std::to_string(seed));
            clearLog();
            ASSERT_NE(visit("11_ambulance", stored, seed), nullptr);
            const RuntimeMaze* maze = place->getNewMaze();
            ASSERT_NE(maze, nullptr);
            // The variant's number equals the stored option, so 1, 2 and 3 can be compared
            // directly.
            EXPECT_EQ(static_cast<int>(maze->variant()), stored);
            EXPECT_EQ(maze->seed(), seed);
            EXPECT_TRUE(backgroundIsOpen()) << "the background without its drawn walls";
            EXPECT_TRUE(wallsAreDrawn()) << "the walls drawn in the place's style";
            const auto walls = wallCentres();
            EXPECT_NE(walls, fixedWalls);
            mazes.insert(walls);
            // The overlay and the test hosts' route are the generated one.
            const Value* list = GeneratedHintLists::find("scene_11_path");
            ASSERT_NE(list, nullptr);
            // The overlay exists only after the hint button was pressed, so the press comes before
            // its pieces are counted.
            place->hintButtonClicked();
            ASSERT_NE(place->getHintLayer(), nullptr);
            EXPECT_EQ(place->getHintLayer()->getPieceCount(), static_cast<int>(list->size()));
            const std::vector<Vec2> route = place->hintPointsForDrag();
            // The drag route may hold more points than the list, but not fewer.
            EXPECT_GE(route.size(), list->size());
            for (const std::string& line : logLines())
                EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        }
    // Three options with two seeds make six visits; one coincidence is allowed.
    EXPECT_GE(mazes.size(), 5u) << "six visits, nearly as many mazes";
}

TEST_F(NewMazeOptionTest, TheSeedOfAVisitComesFromTheGamesRandomSource) {
    // With an override in place seedForVisit would not show the random source.
    NewMazeSetting::setSeedForTesting(std::nullopt);
    std::set<std::uint32_t> seeds;
    for (int i = 0; i < 5; ++i) seeds.insert(NewMazeSetting::seedForVisit());
    // A repeated seed would collapse in the set and leave fewer than five.
    EXPECT_EQ(seeds.size(), 5u);
}

}  // namespace
}  // namespace mz::test
