/*
 * Turns a scene key into a congratulation scene through the place registry. Two of the lookups
 * answer only for places the core finishes; the third serves any place and falls back to the plain
 * scene.
 */
#include "Classes/framework/CongratulationFactory.h"

#include "Classes/app/PlaceRegistry.h"
#include "Classes/framework/SceneRegistry.h"
#include "platform/base/Log.h"

std::string CongratulationFactory::classNameForKey(const std::string& sceneKey) {
    const PlaceEntry* e = PlaceRegistry::find(sceneKey);
    return e && e->finishedByCore ? std::string(e->congratulationClass) : std::string();
}

mz::RefPtr<mz::Scene> CongratulationFactory::nodeWithSceneName(const std::string& sceneKey) {
    const PlaceEntry* e = PlaceRegistry::find(sceneKey);
    if (!e || !e->finishedByCore) return {};
    // Past the check this shares the fallback below, so a listed place whose own scene fails still
    // gets the plain one.
    return nodeForAnyPlace(sceneKey);
}

mz::RefPtr<mz::Scene> CongratulationFactory::nodeForAnyPlace(const std::string& sceneKey) {
    const PlaceEntry* e = PlaceRegistry::find(sceneKey);
    if (e) {
        if (mz::RefPtr<mz::Scene> scene = e->newCongratulation(sceneKey)) return scene;
        // Reached only when the place's own scene came back empty.
        mz::log("CongratulationFactory: %s could not be built for \"%s\"; showing the plain one",
                e->congratulationClass, sceneKey.c_str());
    } else {
        mz::log("CongratulationFactory: no congratulation for \"%s\"; showing the plain one",
                sceneKey.c_str());
    }
    return SceneRegistry::create(kPlainCongratulation, sceneKey);
}
