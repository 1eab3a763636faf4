/*
 * Hands the tiger's body and arms to WavingFigureCongratulation; the creation functions build the
 * layer for a key and wrap it in a scene.
 */
#include "Classes/congratulations/FunfairCongratulation.h"

#include "Classes/framework/SceneFactory.h"

namespace {

// Arm offsets count from the figure's origin, not from the body, which is itself 10 to the right:
// the left arm's pin is 45 left of the body's centre, the right one's only 6 right of it.
const WavingFigureCongratulation::Figure kFigure = {
    {"cmp_scene_3_congratulation_tiger_body.png",
     CongratulationFigure::kCentreAnchor,
     {10, 0},
     CongratulationFigure::kBodyZ},
    {"cmp_scene_3_congratulation_tiger_left_arm.png", {1, 0}, {-35, -11}, CongratulationFigure::kLimbZ},
    {"cmp_scene_3_congratulation_tiger_right_arm.png", {0, 0}, {16, -10}, CongratulationFigure::kLimbZ},
};

}  // namespace

FunfairCongratulation::FunfairCongratulation() : WavingFigureCongratulation(kFigure) {}

mz::RefPtr<FunfairCongratulation> FunfairCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<FunfairCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> FunfairCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}
