#include "Classes/SceneRegistry.h"

#include <map>

#include "Classes/AmbulanceScene.h"
#include "Classes/FakeScene.h"
#include "Classes/TitlePlaceholder.h"

namespace {

std::map<std::string, SceneRegistry::Factory>& table() {
    // One line per scene class: {"ClassName", [](const std::string& key) { return ...; }},
    static std::map<std::string, SceneRegistry::Factory> scenes = {
        {"AmbulanceScene", [](const std::string&) { return AmbulanceScene::nodeWithScene(); }},
        {"FakeScene", [](const std::string&) { return FakeScene::scene(); }},
        {"TitlePlaceholder", [](const std::string&) { return TitlePlaceholder::scene(); }},
    };
    return scenes;
}

}  // namespace

bool SceneRegistry::has(const std::string& className) { return table().count(className) != 0; }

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

void SceneRegistry::add(const std::string& className, Factory factory) { table()[className] = std::move(factory); }
