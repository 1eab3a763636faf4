/*
 * Answers lookups by scene key from PlaceCatalogue, with no table of its own; an unknown key gives
 * an empty result before a row is touched.
 */
#include "Classes/places/PlaceFactory.h"

#include "Classes/places/PlaceCatalogue.h"

const std::vector<std::string>& PlaceFactory::sceneKeys() {
    return PlaceCatalogue::sceneKeys();
}

std::string PlaceFactory::classNameForKey(const std::string& sceneKey) {
    const PlaceEntry* e = PlaceCatalogue::find(sceneKey);
    return e ? e->sceneClass : "";
}

mz::RefPtr<mz::Scene> PlaceFactory::nodeWithSceneKey(const std::string& sceneKey) {
    const PlaceEntry* e = PlaceCatalogue::find(sceneKey);
    if (!e) return {};
    return e->newScene();
}
