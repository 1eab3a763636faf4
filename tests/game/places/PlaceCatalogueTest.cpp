// The place catalogue's own rules: numbers, keys, regions and entrance tags fit together, and the
// factories, the scene registry and the progress keys read the same rows.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "Classes/framework/CodingHelper.h"
#include "Classes/framework/CongratulationFactory.h"
#include "Classes/framework/PlaceFactory.h"
#include "Classes/framework/PlaceRegistry.h"
#include "Classes/framework/SceneRegistry.h"
#include "platform/data/UserDefault.h"
#include "tests/game/MazeTestSupport.h"

namespace {

// Checks the rows of PlaceRegistry::places() against each other, then against the lookups,
// factories and scene registry that answer from a key or class name. The first two tests only
// read. The last one runs on the maze fixture because it writes finish flags into the shared
// UserDefault store, and there the finish must come before the reset for both loops to prove
// anything.
TEST(PlaceCatalogueTest, TwentyPlacesInMapOrderFiveToARegion) {
    const auto& places = PlaceRegistry::places();
    ASSERT_EQ(places.size(), 20u);
    std::set<int> tags;
    std::set<std::string> classes;
    // Indexed by the region itself, 1 to 4, so slot 0 stays unused and five slots are needed.
    int perRegion[5] = {};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const PlaceEntry& p = places[i];
        SCOPED_TRACE(p.key);
        EXPECT_EQ(p.number, static_cast<int>(i) + 1);
        char prefix[8];
        // Place 7 gives "07_"; rfind from position 0 can match only at the very start of the key.
        std::snprintf(prefix, sizeof prefix, "%02d_", p.number);
        EXPECT_EQ(std::string(p.key).rfind(prefix, 0), 0u) << "the key starts with the number";
        // Whole-number division: place 5 gives 4 / 5 + 1 = 1, place 6 gives 2 and place 20 gives
        // 4.
        EXPECT_EQ(p.region, (p.number - 1) / 5 + 1);
        // These two stop the test on failure, as the region is the array index just below.
        ASSERT_GE(p.region, 1);
        ASSERT_LE(p.region, 4);
        ++perRegion[p.region];
        EXPECT_TRUE(tags.insert(p.entranceTag).second) << "one entrance per tag";
        EXPECT_NE(p.entranceTag, 1) << "the car's tag";
        EXPECT_NE(p.entranceTag, 29) << "the roadblocks' tag";
        // Both kinds of class share one set, so a scene's name cannot serve as a congratulation's
        // either.
        EXPECT_TRUE(classes.insert(p.sceneClass).second);
        EXPECT_TRUE(classes.insert(p.congratulationClass).second);
        // Compares addresses: a lookup has to return the catalogue's own row, not an equal copy.
        EXPECT_EQ(PlaceRegistry::find(p.key), &p);
        EXPECT_EQ(PlaceRegistry::byNumber(p.number), &p);
        EXPECT_EQ(PlaceFactory::sceneKeys()[i], p.key);
        ASSERT_NE(p.newScene, nullptr);
        ASSERT_NE(p.newCongratulation, nullptr);
    }
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(perRegion[r], 5) << "region " << r;
    EXPECT_EQ(PlaceRegistry::find("21_nowhere"), nullptr);
    EXPECT_EQ(PlaceRegistry::byNumber(0), nullptr);
    EXPECT_EQ(PlaceRegistry::byNumber(21), nullptr);
}

TEST(PlaceCatalogueTest, FactoriesAndRegistryReadTheCatalogue) {
    for (const PlaceEntry& p : PlaceRegistry::places()) {
        SCOPED_TRACE(p.key);
        EXPECT_EQ(PlaceFactory::classNameForKey(p.key), p.sceneClass);
        EXPECT_EQ(CongratulationFactory::classNameForKey(p.key),
                  p.finishedByCore ? std::string(p.congratulationClass) : std::string());
        EXPECT_TRUE(SceneRegistry::has(p.sceneClass));
        EXPECT_TRUE(SceneRegistry::has(p.congratulationClass));
    }
    EXPECT_EQ(PlaceFactory::classNameForKey("21_nowhere"), "");
    EXPECT_FALSE(PlaceFactory::nodeWithSceneKey("21_nowhere"));
}

using PlaceCatalogueStoreTest = mz::test::MazeFixture;

// Resetting and finishing the game touch the finish key of every place of the catalogue.
TEST_F(PlaceCatalogueStoreTest, ResetAndFinishCoverEveryPlace) {
    mz::UserDefault& store = mz::UserDefault::shared();
    CodingHelper::finishTheGame();
    for (const PlaceEntry& p : PlaceRegistry::places())
        EXPECT_TRUE(store.getBoolForKey(("is_" + std::string(p.key) + "_finished").c_str(), false)) << p.key;
    CodingHelper::resetTheGame();
    // The default is now true, so a key that was merely absent would fail; the reset has to leave
    // a readable false.
    for (const PlaceEntry& p : PlaceRegistry::places())
        EXPECT_FALSE(store.getBoolForKey(("is_" + std::string(p.key) + "_finished").c_str(), true)) << p.key;
}

}  // namespace
