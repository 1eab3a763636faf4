/*
 * Gives WavingFigureCongratulation the mole's body and two arms, and adds only the class name and
 * the creation functions for this place.
 */
#include "Classes/congratulations/DigCongratulation.h"

#include "Classes/framework/SceneFactory.h"

namespace {

// The left arm is pinned on its right edge, a fifth of its height up, the right arm at its bottom
// left corner; both pins lie 24 from the body's centre line.
const WavingFigureCongratulation::Figure kFigure = {
    {"cmp_scene_2_congratulation_mole_body.png",
     CongratulationFigure::kCentreAnchor,
     {0, 0},
     CongratulationFigure::kBodyZ},
    {"cmp_scene_2_congratulation_mole_left_arm.png", {1, 0.2f}, {-24, -6}, CongratulationFigure::kLimbZ},
    {"cmp_scene_2_congratulation_mole_right_arm.png", {0, 0}, {24, -6}, CongratulationFigure::kLimbZ},
};

}  // namespace

DigCongratulation::DigCongratulation() : WavingFigureCongratulation(kFigure) {}

mz::RefPtr<DigCongratulation> DigCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<DigCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> DigCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}
