/*
 * Turns a scene's class name into a scene through a map from names to factory functions. The map
 * is built once, on first use, and shared by lookup, listing and registration, so an entry added
 * at run time is treated like a built-in one. The key given to create goes to the chosen factory,
 * which decides what it means: the congratulations take it as a scene key, the settings screen
 * reads it as a number, and plain scenes ignore it. A name with no usable factory gives an empty
 * pointer, so callers must test the result.
 */
#include "Classes/SceneRegistry.h"

#include <cstdlib>
#include <map>

#include "Classes/AmbulanceCongratulation.h"
#include "Classes/AmbulanceScene.h"
#include "Classes/AntCongratulation.h"
#include "Classes/AntScene.h"
#include "Classes/CelebrationScene.h"
#include "Classes/DigCongratulation.h"
#include "Classes/DigScene.h"
#include "Classes/FakeScene.h"
#include "Classes/FarmCongratulation.h"
#include "Classes/FarmScene.h"
#include "Classes/FoodCongratulation.h"
#include "Classes/FoodScene.h"
#include "Classes/FunfairCongratulation.h"
#include "Classes/FunfairScene.h"
#include "Classes/GardenCongratulation.h"
#include "Classes/GardenScene.h"
#include "Classes/HomeCongratulation.h"
#include "Classes/HomeScene.h"
#include "Classes/IslandCongratulation.h"
#include "Classes/IslandScene.h"
#include "Classes/LostCongratulation.h"
#include "Classes/LostScene.h"
#include "Classes/OrchardCongratulation.h"
#include "Classes/OrchardScene.h"
#include "Classes/PhoneCongratulation.h"
#include "Classes/PhoneScene.h"
#include "Classes/PipeCongratulation.h"
#include "Classes/PipeScene.h"
#include "Classes/PyramidCongratulation.h"
#include "Classes/PyramidScene.h"
#include "Classes/RaceCongratulation.h"
#include "Classes/RaceScene.h"
#include "Classes/SceneCongratulation.h"
#include "Classes/SelectionScene.h"
#include "Classes/SettingScene.h"
#include "Classes/SnailCongratulation.h"
#include "Classes/SnailScene.h"
#include "Classes/SnowCongratulation.h"
#include "Classes/SnowScene.h"
#include "Classes/SpaceCongratulation.h"
#include "Classes/SpaceScene.h"
#include "Classes/TitleScreen.h"
#include "Classes/TreasureCongratulation.h"
#include "Classes/TreasureScene.h"
#include "Classes/WaterfallCongratulation.h"
#include "Classes/WaterfallScene.h"

namespace {

// A scene class built with the scene key.
template <typename T>
mz::RefPtr<mz::Scene> withKey(const std::string& key) {
    // T needs a static nodeWithSceneName that takes a string, and its result must convert to a
    // pointer to the base scene. That gives every class listed this way the same factory
    // signature; a class without the method fails to compile.
    return T::nodeWithSceneName(key);
}

// The map lives inside a function so that it exists whenever it is first asked for, even during
// static initialisation elsewhere. The reference is not const because add writes to this same map.
// If a name were listed twice, the first line would win without a warning.
std::map<std::string, SceneRegistry::Factory>& table() {
    // One line per scene class: {"ClassName", [](const std::string& key) { return ...; }},
    static std::map<std::string, SceneRegistry::Factory> scenes = {
        {"AmbulanceCongratulation", withKey<AmbulanceCongratulation>},
        {"AntCongratulation", withKey<AntCongratulation>},
        {"DigCongratulation", withKey<DigCongratulation>},
        {"FarmCongratulation", withKey<FarmCongratulation>},
        {"FoodCongratulation", withKey<FoodCongratulation>},
        {"FunfairCongratulation", withKey<FunfairCongratulation>},
        {"GardenCongratulation", withKey<GardenCongratulation>},
        {"HomeCongratulation", withKey<HomeCongratulation>},
        {"IslandCongratulation", withKey<IslandCongratulation>},
        {"LostCongratulation", withKey<LostCongratulation>},
        {"OrchardCongratulation", withKey<OrchardCongratulation>},
        {"PhoneCongratulation", withKey<PhoneCongratulation>},
        {"PipeCongratulation", withKey<PipeCongratulation>},
        {"PyramidCongratulation", withKey<PyramidCongratulation>},
        {"RaceCongratulation", withKey<RaceCongratulation>},
        {"SnailCongratulation", withKey<SnailCongratulation>},
        {"SnowCongratulation", withKey<SnowCongratulation>},
        {"SpaceCongratulation", withKey<SpaceCongratulation>},
        {"TreasureCongratulation", withKey<TreasureCongratulation>},
        {"WaterfallCongratulation", withKey<WaterfallCongratulation>},
        {"SceneCongratulation", withKey<SceneCongratulation>},
        {"AmbulanceScene", [](const std::string&) { return AmbulanceScene::nodeWithScene(); }},
        {"PipeScene", [](const std::string&) { return PipeScene::nodeWithScene(); }},
        {"RaceScene", [](const std::string&) { return RaceScene::nodeWithScene(); }},
        {"PhoneScene", [](const std::string&) { return PhoneScene::nodeWithScene(); }},
        {"IslandScene", [](const std::string&) { return IslandScene::nodeWithScene(); }},
        {"FarmScene", [](const std::string&) { return FarmScene::nodeWithScene(); }},
        {"AntScene", [](const std::string&) { return AntScene::nodeWithScene(); }},
        {"TreasureScene", [](const std::string&) { return TreasureScene::nodeWithScene(); }},
        {"PyramidScene", [](const std::string&) { return PyramidScene::nodeWithScene(); }},
        {"SnowScene", [](const std::string&) { return SnowScene::nodeWithScene(); }},
        {"SnailScene", [](const std::string&) { return SnailScene::nodeWithScene(); }},
        {"GardenScene", [](const std::string&) { return GardenScene::nodeWithScene(); }},
        {"DigScene", [](const std::string&) { return DigScene::nodeWithScene(); }},
        {"LostScene", [](const std::string&) { return LostScene::nodeWithScene(); }},
        {"SpaceScene", [](const std::string&) { return SpaceScene::nodeWithScene(); }},
        {"OrchardScene", [](const std::string&) { return OrchardScene::nodeWithScene(); }},
        {"WaterfallScene", [](const std::string&) { return WaterfallScene::nodeWithScene(); }},
        {"FunfairScene", [](const std::string&) { return FunfairScene::nodeWithScene(); }},
        {"FoodScene", [](const std::string&) { return FoodScene::nodeWithScene(); }},
        {"HomeScene", [](const std::string&) { return HomeScene::nodeWithScene(); }},
        {"SelectionScene",
         [](const std::string& key) {
             // An empty key means the plain map; any other key is passed on as it is, without a
             // check that such a place exists.
             return key.empty() ? SelectionScene::nodeWithScene() : SelectionScene::nodeWithSceneName(key);
         }},
        {"FakeScene", [](const std::string&) { return FakeScene::scene(); }},
        {"TitleScreen", [](const std::string&) { return TitleScreen::scene(); }},
        {"CelebrationScene", [](const std::string&) { return CelebrationScene::nodeWithScene(); }},
        {"SettingScene",
         [](const std::string& mode) { return SettingScene::scene(std::atoi(mode.c_str())); }},
    };
    // The settings entry above parses its key with atoi: "2" gives panel 2, while a key that does
    // not start with a number gives 0.
    return scenes;
}

}  // namespace

bool SceneRegistry::has(const std::string& className) {
    // Tests presence alone, by exact, case-sensitive name: "SnowScene" is found, "snowscene" is
    // not. An entry added with an empty factory counts here too, although create returns nothing
    // for it.
    return table().count(className) != 0;
}

mz::RefPtr<mz::Scene> SceneRegistry::create(const std::string& className, const std::string& key) {
    auto it = table().find(className);
    // Catches both an unknown name and a name registered with an empty factory, which must not be
    // called.
    if (it == table().end() || !it->second) return {};
    return it->second(key);
}

std::vector<std::string> SceneRegistry::classNames() {
    std::vector<std::string> names;
    // The names are copied, so the list stays valid after a later add but does not show it.
    for (const auto& [name, factory] : table()) names.push_back(name);
    return names;  // std::map keeps them sorted
}

void SceneRegistry::add(const std::string& className, Factory factory) {
    // Indexing creates the entry if it is new, and the assignment replaces any factory already
    // there: adding "TitleScreen" overrides the built-in one and leaves the number of names
    // unchanged.
    table()[className] = std::move(factory);
}
