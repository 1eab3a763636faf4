/*
 * Describes the two ants as one shared body sprite plus one arm for each, and passes that to
 * WavingFigureCongratulation; only the parts, the class name and the creation functions are
 * particular to this place.
 */
#include "Classes/congratulations/AntCongratulation.h"

#include "Classes/framework/SceneFactory.h"

namespace {

// The queen's arm is pinned at 60% of its width on its bottom edge, the worker's at its bottom
// left corner.
const WavingFigureCongratulation::Figure kFigure = {
    {"cmp_scene_20_congratulation_ant_body.png",
     CongratulationFigure::kCentreAnchor,
     {0, 0},
     CongratulationFigure::kBodyZ},
    {"cmp_scene_20_congratulation_ant_queen_arm.png", {0.6f, 0}, {-108, 28}, CongratulationFigure::kLimbZ},
    {"cmp_scene_20_congratulation_ant_worker_arm.png", {0, 0}, {98, 27}, CongratulationFigure::kLimbZ},
};

}  // namespace

AntCongratulation::AntCongratulation() : WavingFigureCongratulation(kFigure) {}

mz::RefPtr<AntCongratulation> AntCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<AntCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> AntCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}
