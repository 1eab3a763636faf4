/*
 * Supplies the hippo's three sprites to WavingFigureCongratulation and the functions that create
 * the layer and its scene from a key.
 */
#include "Classes/congratulations/GardenCongratulation.h"

#include "Classes/framework/SceneFactory.h"

namespace {

// Each arm is pinned by its lower corner nearest the body. The pins are not symmetric, 30 to the
// left and 34 to the right of the centre, so one offset cannot be derived from the other.
const WavingFigureCongratulation::Figure kFigure = {
    {"cmp_scene_5_congratulation_hippo_body.png",
     CongratulationFigure::kCentreAnchor,
     {0, 0},
     CongratulationFigure::kBodyZ},
    {"cmp_scene_5_congratulation_hippo_left_arm.png", {1, 0}, {-30, -5}, CongratulationFigure::kLimbZ},
    {"cmp_scene_5_congratulation_hippo_right_arm.png", {0, 0}, {34, -5}, CongratulationFigure::kLimbZ},
};

}  // namespace

GardenCongratulation::GardenCongratulation() : WavingFigureCongratulation(kFigure) {}

mz::RefPtr<GardenCongratulation> GardenCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<GardenCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> GardenCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}
