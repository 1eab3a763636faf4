/*
 * Supplies the snail's pictures and positions to the shared waving congratulation and builds the
 * layer or its scene. The base class keeps a reference to the constant, hence its static storage.
 */
#include "Classes/congratulations/SnailCongratulation.h"

#include "Classes/framework/SceneFactory.h"

namespace {

// The left eye has horizontal anchor 1, so its right edge sits at x 81.
const WavingFigureCongratulation::Figure kFigure = {
    {"cmp_scene_6_congratulation_snail_body.png",
     CongratulationFigure::kCentreAnchor,
     {0, 0},
     CongratulationFigure::kBodyZ},
    {"cmp_scene_6_congratulation_snail_left_eye.png", {1, 0}, {81, 26}, CongratulationFigure::kLimbZ},
    {"cmp_scene_6_congratulation_snail_right_eye.png", {0, 0}, {90, 23}, CongratulationFigure::kLimbZ},
};

}  // namespace

SnailCongratulation::SnailCongratulation() : WavingFigureCongratulation(kFigure) {}

mz::RefPtr<SnailCongratulation> SnailCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<SnailCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> SnailCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}
