// The map's regions come from its region table (written from the place files): which places a
// region holds decides when its roadblock opens, and a missing or damaged table keeps it shut.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Classes/app/ProgressKeys.h"
#include "Classes/framework/PlaceFactory.h"
#include "Classes/screens/SelectionScene.h"
#include "level/LevelLoader.h"
#include "platform/data/FileUtils.h"
#include "platform/data/UserDefault.h"
#include "tests/game/SelectionTestSupport.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPlistHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
constexpr const char* kPlistTail = "</dict>\n</plist>\n";

class SelectionRegions : public SelectionFixture {
protected:
    // The generated Resources tree seen through links, with the region table replaced by `table`
    // (no table at all when empty).
    void useRegionTable(const std::string& table) {
        const fs::path real = resourcesRoot(), own = tempDir() / "resources";
        const fs::path gameData = fs::path("iphone5") / "Lite" / "en.lproj" / "GameData";
        fs::remove_all(own);
        // Every folder on the way to GameData is real (so it can hold a changed file); everything
        // else links to the generated tree.
        fs::path folder;
        for (const fs::path& part : gameData) {
            fs::create_directories(own / folder);
            for (const fs::directory_entry& e : fs::directory_iterator(real / folder))
                if (e.path().filename() != part)
                    fs::create_symlink(e.path(), own / folder / e.path().filename());
            folder /= part;
        }
        fs::create_directories(own / gameData);
        for (const fs::directory_entry& e : fs::directory_iterator(real / gameData))
            if (e.path().filename() != SelectionScene::kRegionTable)
                fs::create_symlink(e.path(), own / gameData / e.path().filename());
        if (!table.empty()) writeFile(own / gameData / SelectionScene::kRegionTable, table);
        mz::FileUtils::shared().setAssetRoot(own.string());
    }
    static std::string regionTable(const std::string& entries) {
        return std::string(kPlistHead).append(entries).append(kPlistTail);
    }
    static void finish(const std::vector<std::string>& keys) {
        for (const auto& k : keys) mz::UserDefault::shared().setBoolForKey(finishedKey(k), true);
    }
    bool roadBlockThere(SelectionScene* map, int number) {
        return map->getLevel()->spriteWithUniqueName(SelectionScene::region(number).roadBlock) != nullptr;
    }
};

TEST_F(SelectionRegions, EveryPlaceOpensExactlyOneRegion) {
    std::multiset<std::string> listed;
    for (int r = 1; r <= 4; ++r) {
        const std::vector<std::string> places = SelectionScene::placesOfRegion(r);
        EXPECT_FALSE(places.empty()) << "region " << r;
        listed.insert(places.begin(), places.end());
    }
    const std::vector<std::string>& keys = PlaceFactory::sceneKeys();
    EXPECT_EQ(listed, std::multiset<std::string>(keys.begin(), keys.end()));
    EXPECT_TRUE(logLines().empty()) << logLines().front();
}

// A region holds the places its table names, whatever their numbers: here the funfair alone opens
// the first region, and the race, finished, does not open the second.
TEST_F(SelectionRegions, TheTableDecidesWhichPlacesOpenARoadblock) {
    useRegionTable(
        regionTable("<key>map_1</key><array><string>03_funfair</string></array>\n"
                    "<key>map_2</key><array><string>01_race</string><string>06_snail</string></array>\n"
                    "<key>map_3</key><array><string>11_ambulance</string></array>\n"
                    "<key>map_4</key><array><string>16_pipe</string></array>\n"));
    EXPECT_EQ(SelectionScene::placesOfRegion(1), std::vector<std::string>{"03_funfair"});
    finish({"03_funfair", "01_race"});
    SelectionScene* map = start("03_funfair");
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(roadBlockThere(map, 1));
    EXPECT_TRUE(isAutoMapPlayed(1));
    EXPECT_EQ(countCalls("playEffect", "sfx_car_success.mp3"), 1);
    EXPECT_TRUE(roadBlockThere(map, 2)) << "the snail is not finished";
    EXPECT_FALSE(isAutoMapPlayed(2));
    EXPECT_TRUE(logLines().empty()) << logLines().front();
}

// Damaged or missing: the roadblock stays (no drive for places nobody finished) with a log line;
// a drive already played keeps its region open.
TEST_F(SelectionRegions, AMissingOrDamagedTableKeepsTheRoadblockAndSaysSo) {
    const struct {
        const char* what;
        std::string table;
    } cases[] = {
        {"no table", ""},
        {"not a property list", "<plist><dict><key>map_1</key>"},
        {"region missing", regionTable("<key>map_2</key><array><string>06_snail</string></array>\n")},
        {"region not a list", regionTable("<key>map_1</key><string>01_race</string>\n")},
        {"empty list", regionTable("<key>map_1</key><array/>\n")},
        {"a key that is not text",
         regionTable("<key>map_1</key><array><string>01_race</string><integer>2</integer></array>\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useRegionTable(c.table);
        clearLog();
        EXPECT_TRUE(SelectionScene::placesOfRegion(1).empty());
        EXPECT_TRUE(logged("names no places for region map_1; its roadblock stays"));
    }

    useRegionTable("");
    const std::vector<std::string> all = PlaceFactory::sceneKeys();
    finish(std::vector<std::string>(all.begin(), all.begin() + 5));
    mz::UserDefault::shared().setBoolForKey(autoMapPlayedKey(2), true);
    SelectionScene* map = start("05_garden");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(roadBlockThere(map, 1));
    EXPECT_FALSE(isAutoMapPlayed(1));
    EXPECT_EQ(countCalls("playEffect", "sfx_car_success.mp3"), 0);
    EXPECT_FALSE(roadBlockThere(map, 2)) << "its drive was played: the region stays open";
    EXPECT_TRUE(logged("names no places for region map_1; its roadblock stays"));
}

}  // namespace
}  // namespace gametest
