/*
 * Looks each scene key up in the place registry on request and keeps no state; an unknown key
 * gives an empty name or an empty scene reference.
 */
#include "Classes/framework/PlaceFactory.h"

#include "Classes/app/PlaceRegistry.h"

const std::vector<std::string>& PlaceFactory::sceneKeys() {
    return PlaceRegistry::sceneKeys();
}

std::string PlaceFactory::classNameForKey(const std::string& sceneKey) {
    const PlaceEntry* e = PlaceRegistry::find(sceneKey);
    return e ? e->sceneClass : "";
}

mz::RefPtr<mz::Scene> PlaceFactory::nodeWithSceneKey(const std::string& sceneKey) {
    const PlaceEntry* e = PlaceRegistry::find(sceneKey);
    if (!e) return {};
    return e->newScene();
}
