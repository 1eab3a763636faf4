#include "Classes/framework/SceneRegistry.h"

#include <cstdlib>
#include <map>

#include "Classes/congratulations/CelebrationScene.h"
#include "Classes/congratulations/SceneCongratulation.h"
#include "Classes/places/PlaceCatalogue.h"
#include "Classes/screens/FakeScene.h"
#include "Classes/screens/ParentalGate.h"
#include "Classes/screens/ParentsCorner.h"
#include "Classes/screens/RestScene.h"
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
    // The screens and the plain congratulation; every place adds its scene and congratulation
    // classes from the place catalogue below.
    static std::map<std::string, SceneRegistry::Factory> scenes = [] {
        std::map<std::string, SceneRegistry::Factory> t = {
            {"SceneCongratulation", withKey<SceneCongratulation>},
            {"SelectionScene",
             [](const std::string& key) {
                 return key.empty() ? SelectionScene::nodeWithScene()
                                    : SelectionScene::nodeWithSceneName(key);
             }},
            {"FakeScene", [](const std::string&) { return FakeScene::scene(); }},
            {"TitleScreen", [](const std::string&) { return TitleScreen::scene(); }},
            {"CelebrationScene", [](const std::string&) { return CelebrationScene::nodeWithScene(); }},
            {"SettingScene",
             [](const std::string& mode) { return SettingScene::scene(std::atoi(mode.c_str())); }},
            {"ParentalGate",
             [](const std::string& purpose) { return ParentalGate::nodeWithSceneName(purpose); }},
            {"ParentsCorner",
             [](const std::string& panel) { return ParentsCorner::scene(std::atoi(panel.c_str())); }},
            {"RestScene", [](const std::string&) { return RestScene::scene(); }},
        };
        for (const PlaceEntry& place : PlaceCatalogue::places()) {
            t[place.sceneClass] = [build = place.newScene](const std::string&) { return build(); };
            t[place.congratulationClass] = place.newCongratulation;
        }
        return t;
    }();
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
