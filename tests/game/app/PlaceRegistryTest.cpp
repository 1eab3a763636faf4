// The place registry's own rules: every place's source registers, the numbers and entrance tags
// follow from the keys and fit the map, a bad or second registration is refused,
// and the factories, the scene registry and the progress keys read the same entries.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Classes/app/PlaceRegistry.h"
#include "Classes/framework/CodingHelper.h"
#include "Classes/framework/CongratulationFactory.h"
#include "Classes/framework/PlaceFactory.h"
#include "Classes/framework/SceneRegistry.h"
#include "platform/data/UserDefault.h"
#include "tests/game/MazeTestSupport.h"

namespace {

// Scene class -> congratulation class of every MZ_REGISTER_PLACE line under Classes/places.
std::map<std::string, std::string> registrationsInTheSources() {
    const std::filesystem::path places =
        std::filesystem::path(std::getenv("MAZEGAME_SOURCE_DIR")) / "Classes/places";
    // The first two arguments of each registration, read by hand: GCC 12's std::regex trips its
    // own maybe-uninitialized warning in the sanitizer build.
    const std::string macro = "MZ_REGISTER_PLACE(";
    auto argument = [](const std::string& s, std::size_t& at) {
        const std::size_t end = s.find(',', at);
        if (end == std::string::npos) return std::string();
        std::string word;
        for (std::size_t i = at; i < end; ++i)
            if (!std::isspace(static_cast<unsigned char>(s[i]))) word += s[i];
        at = end + 1;
        return word;
    };
    std::map<std::string, std::string> found;
    for (const auto& file : std::filesystem::directory_iterator(places)) {
        if (file.path().extension() != ".cpp") continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::size_t at = s.find(macro); at != std::string::npos; at = s.find(macro, at)) {
            at += macro.size();
            const std::string scene = argument(s, at);
            const std::string congratulation = argument(s, at);
            if (!scene.empty()) found[scene] = congratulation;
        }
    }
    return found;
}

// The static registrations survive the link (the library is linked whole): every place written
// in the sources is in the registry of this binary, and nothing else is.
TEST(PlaceRegistryTest, EveryPlaceOfTheSourcesIsRegistered) {
    const std::map<std::string, std::string> written = registrationsInTheSources();
    ASSERT_FALSE(written.empty());
    std::map<std::string, std::string> registered;
    for (const PlaceEntry& p : PlaceRegistry::places()) registered[p.sceneClass] = p.congratulationClass;
    EXPECT_EQ(registered, written);
}

TEST(PlaceRegistryTest, PlacesStandInMapOrderAndFitTheMap) {
    const auto& places = PlaceRegistry::places();
    ASSERT_FALSE(places.empty());
    std::set<int> tags;
    std::set<std::string> classes;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const PlaceEntry& p = places[i];
        SCOPED_TRACE(p.key);
        EXPECT_EQ(p.number, static_cast<int>(i) + 1) << "numbers from 1 without a gap";
        EXPECT_TRUE(tags.insert(p.entranceTag).second) << "one entrance per tag";
        EXPECT_NE(p.entranceTag, 1) << "the car's tag";
        EXPECT_NE(p.entranceTag, 29) << "the roadblocks' tag";
        EXPECT_TRUE(classes.insert(p.sceneClass).second);
        EXPECT_TRUE(classes.insert(p.congratulationClass).second);
        EXPECT_EQ(PlaceRegistry::find(p.key), &p);
        EXPECT_EQ(PlaceRegistry::byNumber(p.number), &p);
        EXPECT_EQ(PlaceRegistry::byClass(p.sceneClass), &p);
        EXPECT_EQ(PlaceFactory::sceneKeys()[i], p.key);
        ASSERT_NE(p.newScene, nullptr);
        ASSERT_NE(p.newCongratulation, nullptr);
    }
    const int after = static_cast<int>(places.size()) + 1;
    EXPECT_EQ(PlaceRegistry::find("99_nowhere"), nullptr);
    EXPECT_EQ(PlaceRegistry::byNumber(0), nullptr);
    EXPECT_EQ(PlaceRegistry::byNumber(after), nullptr);
    EXPECT_EQ(PlaceRegistry::byClass("NowhereScene"), nullptr);
}

TEST(PlaceRegistryTest, TheKeyGivesNumberEntranceSheetAndHintNames) {
    PlaceEntry e;
    std::string why;
    ASSERT_TRUE(PlaceRegistry::describe({.key = "07_pyramid"}, e, why)) << why;
    EXPECT_EQ(e.number, 7);
    EXPECT_EQ(e.entranceTag, 14);
    EXPECT_EQ(e.sheet, "scene_07_pyramid-hd.plist");
    EXPECT_EQ(e.hintPathName, "scene_7_path");
    EXPECT_EQ(e.hintPiecePrefix, "cmp_scene_7_path");
    ASSERT_TRUE(PlaceRegistry::describe({.key = "21_harbour", .finish = PlaceFinish::ownSequence}, e, why));
    EXPECT_EQ(e.entranceTag, 28);
    EXPECT_FALSE(e.finishedByCore);

    for (const char* bad :
         {"", "7_pyramid", "00_zero", "07-pyramid", "07_Pyramid", "07_", "ab_cd", "07_py ramid"}) {
        SCOPED_TRACE(bad);
        why.clear();
        EXPECT_FALSE(PlaceRegistry::describe({.key = bad}, e, why));
        EXPECT_FALSE(why.empty());
    }
}

using PlaceRegistryLogTest = mz::test::MazeFixture;

// A second place with a number or a class already taken is left out, with a line that names both.
TEST_F(PlaceRegistryLogTest, ASecondRegistrationOfANumberOrClassIsRefused) {
    const auto before = PlaceRegistry::places().size();
    const PlaceEntry& first = PlaceRegistry::places().front();
    const std::string sameNumber = std::string(first.key).substr(0, 3) + "again";
    EXPECT_FALSE(PlaceRegistry::add({.key = sameNumber.c_str()}, "AgainScene", "AgainCongratulation",
                                    first.newScene, first.newCongratulation));
    EXPECT_TRUE(logged("AgainScene \"" + sameNumber + "\" is left out"));
    EXPECT_FALSE(PlaceRegistry::add({.key = "98_again"}, first.sceneClass, "AgainCongratulation",
                                    first.newScene, first.newCongratulation));
    EXPECT_TRUE(logged("is left out: " + std::string(first.sceneClass)));
    EXPECT_FALSE(PlaceRegistry::add({.key = "seven"}, "AgainScene", "AgainCongratulation", first.newScene,
                                    first.newCongratulation));
    EXPECT_TRUE(logged("\"seven\" is left out: the key is not"));
    EXPECT_EQ(PlaceRegistry::places().size(), before);
    clearLog();
}

TEST(PlaceRegistryTest, FactoriesAndSceneRegistryReadTheRegistry) {
    for (const PlaceEntry& p : PlaceRegistry::places()) {
        SCOPED_TRACE(p.key);
        EXPECT_EQ(PlaceFactory::classNameForKey(p.key), p.sceneClass);
        EXPECT_EQ(CongratulationFactory::classNameForKey(p.key),
                  p.finishedByCore ? std::string(p.congratulationClass) : std::string());
        EXPECT_TRUE(SceneRegistry::has(p.sceneClass));
        EXPECT_TRUE(SceneRegistry::has(p.congratulationClass));
    }
    EXPECT_EQ(PlaceFactory::classNameForKey("99_nowhere"), "");
    EXPECT_FALSE(PlaceFactory::nodeWithSceneKey("99_nowhere"));
}

using PlaceRegistryStoreTest = mz::test::MazeFixture;

// Resetting and finishing the game touch the finish key of every registered place.
TEST_F(PlaceRegistryStoreTest, ResetAndFinishCoverEveryPlace) {
    mz::UserDefault& store = mz::UserDefault::shared();
    CodingHelper::finishTheGame();
    for (const PlaceEntry& p : PlaceRegistry::places())
        EXPECT_TRUE(store.getBoolForKey(("is_" + std::string(p.key) + "_finished").c_str(), false)) << p.key;
    CodingHelper::resetTheGame();
    for (const PlaceEntry& p : PlaceRegistry::places())
        EXPECT_FALSE(store.getBoolForKey(("is_" + std::string(p.key) + "_finished").c_str(), true)) << p.key;
}

}  // namespace
