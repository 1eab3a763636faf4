/*
 * Finds a scene's builder by class name, first in the table that classes add themselves to, then
 * among the places' rows. Creating a scene and asking whether a name is known share that lookup.
 */
#include "Classes/framework/SceneRegistry.h"

#include <map>

#include "Classes/app/PlaceRegistry.h"

namespace {

// The scene classes that registered themselves (screens, the plain congratulation, a host's own
// probe scenes); the places' classes are read from the place registry.
std::map<std::string, SceneRegistry::Factory>& table() {
    // Built on first use, because registrations run during static initialisation, whose order
    // across source files is not fixed.
    static std::map<std::string, SceneRegistry::Factory> scenes;
    return scenes;
}

SceneRegistry::Factory placeFactory(const std::string& className) {
    for (const PlaceEntry& place : PlaceRegistry::places()) {
        // A place's scene builder takes no key, so it is wrapped to drop it; the congratulation's
        // builder receives the key.
        if (className == place.sceneClass)
            return [build = place.newScene](const std::string&) { return build(); };
        if (className == place.congratulationClass) return place.newCongratulation;
    }
    return {};
}

SceneRegistry::Factory factoryOf(const std::string& className) {
    auto it = table().find(className);
    // The table wins, so adding a place's class name overrides its row.
    if (it != table().end()) return it->second;
    return placeFactory(className);
}

}  // namespace

bool SceneRegistry::has(const std::string& className) {
    return static_cast<bool>(factoryOf(className));
}

mz::RefPtr<mz::Scene> SceneRegistry::create(const std::string& className, const std::string& key) {
    Factory factory = factoryOf(className);
    if (!factory) return {};
    return factory(key);
}

std::vector<std::string> SceneRegistry::classNames() {
    // The map sorts the names and merges those that occur more than once.
    std::map<std::string, bool> names;
    for (const auto& [name, factory] : table()) names[name] = true;
    for (const PlaceEntry& place : PlaceRegistry::places()) {
        names[place.sceneClass] = true;
        names[place.congratulationClass] = true;
    }
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const auto& [name, present] : names) sorted.push_back(name);
    return sorted;
}

bool SceneRegistry::add(const std::string& className, Factory factory) {
    table()[className] = std::move(factory);
    return true;
}
