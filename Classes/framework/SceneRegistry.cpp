#include "Classes/framework/SceneRegistry.h"

#include <cstdlib>
#include <map>

#include "Classes/congratulations/AmbulanceCongratulation.h"
#include "Classes/congratulations/AntCongratulation.h"
#include "Classes/congratulations/CelebrationScene.h"
#include "Classes/congratulations/DigCongratulation.h"
#include "Classes/congratulations/FarmCongratulation.h"
#include "Classes/congratulations/FoodCongratulation.h"
#include "Classes/congratulations/FunfairCongratulation.h"
#include "Classes/congratulations/GardenCongratulation.h"
#include "Classes/congratulations/HomeCongratulation.h"
#include "Classes/congratulations/IslandCongratulation.h"
#include "Classes/congratulations/LostCongratulation.h"
#include "Classes/congratulations/OrchardCongratulation.h"
#include "Classes/congratulations/PhoneCongratulation.h"
#include "Classes/congratulations/PipeCongratulation.h"
#include "Classes/congratulations/PyramidCongratulation.h"
#include "Classes/congratulations/RaceCongratulation.h"
#include "Classes/congratulations/SceneCongratulation.h"
#include "Classes/congratulations/SnailCongratulation.h"
#include "Classes/congratulations/SnowCongratulation.h"
#include "Classes/congratulations/SpaceCongratulation.h"
#include "Classes/congratulations/TreasureCongratulation.h"
#include "Classes/congratulations/WaterfallCongratulation.h"
#include "Classes/places/AmbulanceScene.h"
#include "Classes/places/AntScene.h"
#include "Classes/places/DigScene.h"
#include "Classes/places/FarmScene.h"
#include "Classes/places/FoodScene.h"
#include "Classes/places/FunfairScene.h"
#include "Classes/places/GardenScene.h"
#include "Classes/places/HomeScene.h"
#include "Classes/places/IslandScene.h"
#include "Classes/places/LostScene.h"
#include "Classes/places/OrchardScene.h"
#include "Classes/places/PhoneScene.h"
#include "Classes/places/PipeScene.h"
#include "Classes/places/PyramidScene.h"
#include "Classes/places/RaceScene.h"
#include "Classes/places/SnailScene.h"
#include "Classes/places/SnowScene.h"
#include "Classes/places/SpaceScene.h"
#include "Classes/places/TreasureScene.h"
#include "Classes/places/WaterfallScene.h"
#include "Classes/screens/FakeScene.h"
#include "Classes/screens/SelectionScene.h"
#include "Classes/screens/SettingScene.h"
#include "Classes/screens/TitleScreen.h"

namespace {

// A scene class built with the scene key.
template <typename T>
mz::RefPtr<mz::Scene> withKey(const std::string& key) {
    return T::nodeWithSceneName(key);
}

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
             return key.empty() ? SelectionScene::nodeWithScene() : SelectionScene::nodeWithSceneName(key);
         }},
        {"FakeScene", [](const std::string&) { return FakeScene::scene(); }},
        {"TitleScreen", [](const std::string&) { return TitleScreen::scene(); }},
        {"CelebrationScene", [](const std::string&) { return CelebrationScene::nodeWithScene(); }},
        {"SettingScene",
         [](const std::string& mode) { return SettingScene::scene(std::atoi(mode.c_str())); }},
    };
    return scenes;
}

}  // namespace

bool SceneRegistry::has(const std::string& className) {
    return table().count(className) != 0;
}

mz::RefPtr<mz::Scene> SceneRegistry::create(const std::string& className, const std::string& key) {
    auto it = table().find(className);
    if (it == table().end() || !it->second) return {};
    return it->second(key);
}

std::vector<std::string> SceneRegistry::classNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : table()) names.push_back(name);
    return names;  // std::map keeps them sorted
}

void SceneRegistry::add(const std::string& className, Factory factory) {
    table()[className] = std::move(factory);
}
