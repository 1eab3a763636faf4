/*
 * Hands a cat's body and two arms to the waving base class through its constructor; the factories
 * build the layer and wrap it in a scene.
 */
#include "Classes/congratulations/PyramidCongratulation.h"

#include "Classes/framework/SceneFactory.h"

namespace {

// Both arms share the height -16 and the order kLimbZ; only the anchor and the x offset differ,
// -29 for the left and 14 for the right.
const WavingFigureCongratulation::Figure kFigure = {
    {"cmp_scene_7_congratulation_cat_body.png",
     CongratulationFigure::kCentreAnchor,
     {0, 0},
     CongratulationFigure::kBodyZ},
    {"cmp_scene_7_congratulation_cat_left_arm.png", {1, 0}, {-29, -16}, CongratulationFigure::kLimbZ},
    {"cmp_scene_7_congratulation_cat_right_arm.png", {0, 0}, {14, -16}, CongratulationFigure::kLimbZ},
};

}  // namespace

PyramidCongratulation::PyramidCongratulation() : WavingFigureCongratulation(kFigure) {}

mz::RefPtr<PyramidCongratulation> PyramidCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<PyramidCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> PyramidCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}
