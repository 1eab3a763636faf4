/*
 * Hands a lion's body and two arms to the waving base class through its constructor; the factories
 * build the layer and wrap it in a scene.
 */
#include "Classes/congratulations/IslandCongratulation.h"

#include "Classes/framework/SceneFactory.h"

namespace {

// The arm anchors mirror each other: {1, 0} is the left arm's bottom right corner, {0, 0} the
// right arm's bottom left, both on the side towards the body.
const WavingFigureCongratulation::Figure kFigure = {
    {"cmp_scene_15_congratulation_lion_body.png",
     CongratulationFigure::kCentreAnchor,
     {0, 0},
     CongratulationFigure::kBodyZ},
    {"cmp_scene_15_congratulation_lion_left_arm.png", {1, 0}, {-20, -15}, CongratulationFigure::kLimbZ},
    {"cmp_scene_15_congratulation_lion_right_arm.png", {0, 0}, {25, -15}, CongratulationFigure::kLimbZ},
};

}  // namespace

IslandCongratulation::IslandCongratulation() : WavingFigureCongratulation(kFigure) {}

mz::RefPtr<IslandCongratulation> IslandCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<IslandCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> IslandCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}
