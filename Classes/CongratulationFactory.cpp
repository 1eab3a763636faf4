/*
 * Maps a scene key such as "02_dig" to the class name of its congratulation and builds a scene
 * from the pair. Both lookups go through one fixed table, and a key absent from it gives an empty
 * result, not an error.
 */
#include "Classes/CongratulationFactory.h"

#include <map>

#include "Classes/StandInScene.h"

namespace {

// Scene key -> congratulation class. When a class lands, build it here with its
// nodeWithSceneName(key) instead of the stand-in.
const std::map<std::string, std::string>& table() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::map<std::string, std::string> t = {
        {"02_dig", "DigCongratulation"},         {"06_snail", "SnailCongratulation"},
        {"07_pyramid", "PyramidCongratulation"}, {"08_lost", "LostCongratulation"},
        {"09_orchard", "OrchardCongratulation"}, {"10_farm", "FarmCongratulation"},
        {"11_ambulance", "AmbulanceCongratulation"}, {"12_waterfall", "WaterfallCongratulation"},
        {"13_snow", "SnowCongratulation"},       {"15_island", "IslandCongratulation"},
        {"16_pipe", "PipeCongratulation"},       {"17_phone", "PhoneCongratulation"},
        {"18_treasure", "TreasureCongratulation"}, {"20_ant", "AntCongratulation"},
    };
    return t;
}

}  // namespace

std::string CongratulationFactory::classNameForKey(const std::string& sceneKey) {
    auto it = table().find(sceneKey);
    return it == table().end() ? std::string() : it->second;
}

mz::RefPtr<mz::Scene> CongratulationFactory::nodeWithSceneName(const std::string& sceneKey) {
    std::string name = classNameForKey(sceneKey);
    // A key without an entry, such as "14_home", ends here with a null RefPtr, so callers must
    // test the result.
    if (name.empty()) return {};
    return StandInScene::nodeWithSceneName(name, sceneKey);
}
