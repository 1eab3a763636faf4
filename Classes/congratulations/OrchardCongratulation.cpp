/*
 * Describes an otter as a body and two arms and passes it to the waving base class; the factories
 * build the layer and wrap it in a scene.
 */
#include "Classes/congratulations/OrchardCongratulation.h"

#include "Classes/framework/SceneFactory.h"

namespace {

// The arm offsets, -18 and 28, are not symmetric about the body's centre: they fit these pictures,
// so new art needs new numbers as well as new frame names.
const WavingFigureCongratulation::Figure kFigure = {
    {"cmp_scene_9_congratulation_otter_body.png",
     CongratulationFigure::kCentreAnchor,
     {0, 0},
     CongratulationFigure::kBodyZ},
    {"cmp_scene_9_congratulation_otter_left_arm.png", {1, 0}, {-18, -2}, CongratulationFigure::kLimbZ},
    {"cmp_scene_9_congratulation_otter_right_arm.png", {0, 0}, {28, -2}, CongratulationFigure::kLimbZ},
};

}  // namespace

OrchardCongratulation::OrchardCongratulation() : WavingFigureCongratulation(kFigure) {}

mz::RefPtr<OrchardCongratulation> OrchardCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<OrchardCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> OrchardCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}
