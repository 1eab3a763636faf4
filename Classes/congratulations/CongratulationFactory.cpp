/*
 * Maps a place key to its congratulation scene. One static table ties each key to a class name, a
 * flag and a builder, and find searches it for the public methods. classNameForKey and
 * nodeWithSceneName answer only for places flagged finishedByCore, while nodeForAnyPlace ignores
 * the flag and turns to the plain SceneCongratulation when the key is unknown or its builder gives
 * nothing.
 */
#include "Classes/congratulations/CongratulationFactory.h"

#include <functional>
#include <vector>

#include "Classes/congratulations/AmbulanceCongratulation.h"
#include "Classes/congratulations/AntCongratulation.h"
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
#include "platform/base/Log.h"

namespace {

// One row of the table. The class name serves classNameForKey and the log; it plays no part in
// building, so it has to be kept in step with the builder by hand.
struct Entry {
    const char* key;
    const char* className;
    // False for the places that finish through a sequence of their own.
    bool finishedByCore;
    std::function<mz::RefPtr<mz::Scene>(const std::string&)> build;
};

// Adapts a class's static nodeWithSceneName to the signature stored in Entry::build. The call is
// resolved at compile time, so T may declare the method itself or inherit it from
// CongratulationOf.
template <typename T>
mz::RefPtr<mz::Scene> build(const std::string& key) {
    return T::nodeWithSceneName(key);
}

const std::vector<Entry>& table() {
    // Built on the first call and constant from then on, which is why find can hand out pointers
    // to its rows.
    static const std::vector<Entry> t = {
        {"01_race", "RaceCongratulation", false, build<RaceCongratulation>},
        {"02_dig", "DigCongratulation", true, build<DigCongratulation>},
        {"03_funfair", "FunfairCongratulation", false, build<FunfairCongratulation>},
        {"04_space", "SpaceCongratulation", false, build<SpaceCongratulation>},
        {"05_garden", "GardenCongratulation", false, build<GardenCongratulation>},
        {"06_snail", "SnailCongratulation", true, build<SnailCongratulation>},
        {"07_pyramid", "PyramidCongratulation", true, build<PyramidCongratulation>},
        {"08_lost", "LostCongratulation", true, build<LostCongratulation>},
        {"09_orchard", "OrchardCongratulation", true, build<OrchardCongratulation>},
        {"10_farm", "FarmCongratulation", true, build<FarmCongratulation>},
        {"11_ambulance", "AmbulanceCongratulation", true, build<AmbulanceCongratulation>},
        {"12_waterfall", "WaterfallCongratulation", true, build<WaterfallCongratulation>},
        {"13_snow", "SnowCongratulation", true, build<SnowCongratulation>},
        {"14_home", "HomeCongratulation", false, build<HomeCongratulation>},
        {"15_island", "IslandCongratulation", true, build<IslandCongratulation>},
        {"16_pipe", "PipeCongratulation", true, build<PipeCongratulation>},
        {"17_phone", "PhoneCongratulation", true, build<PhoneCongratulation>},
        {"18_treasure", "TreasureCongratulation", true, build<TreasureCongratulation>},
        {"19_food", "FoodCongratulation", false, build<FoodCongratulation>},
        {"20_ant", "AntCongratulation", true, build<AntCongratulation>},
    };
    return t;
}

// Compares the whole text, number prefix and case included: "2_dig" does not match "02_dig". An
// unknown or empty key gives null, and the first row would win if a key were listed twice.
const Entry* find(const std::string& key) {
    for (const Entry& e : table())
        if (key == e.key) return &e;
    return nullptr;
}

}  // namespace

// "02_dig" gives "DigCongratulation", but "01_race" gives an empty string because its flag is
// false. An unknown key gives the same empty string, so callers cannot tell the two cases apart.
std::string CongratulationFactory::classNameForKey(const std::string& sceneKey) {
    const Entry* e = find(sceneKey);
    return e && e->finishedByCore ? std::string(e->className) : std::string();
}

mz::RefPtr<mz::Scene> CongratulationFactory::nodeWithSceneName(const std::string& sceneKey) {
    const Entry* e = find(sceneKey);
    // An empty result here means the key is unknown or its place ends in its own way. A failed
    // build is different: nodeForAnyPlace then tries the plain scene.
    if (!e || !e->finishedByCore) return {};
    return nodeForAnyPlace(sceneKey);
}

mz::RefPtr<mz::Scene> CongratulationFactory::nodeForAnyPlace(const std::string& sceneKey) {
    const Entry* e = find(sceneKey);
    if (e && e->build) {
        // An empty scene is not returned; it is logged, and control drops to the plain one below.
        if (mz::RefPtr<mz::Scene> scene = e->build(sceneKey)) return scene;
        mz::log("CongratulationFactory: %s could not be built for \"%s\"; showing the plain one",
                e->className, sceneKey.c_str());
    } else {
        mz::log("CongratulationFactory: no congratulation for \"%s\"; showing the plain one",
                sceneKey.c_str());
    }
    // Reached from both failure cases, with the caller's key passed on unchanged even when no row
    // matches it.
    return SceneCongratulation::nodeWithSceneName(sceneKey);
}
