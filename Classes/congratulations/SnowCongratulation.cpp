/*
 * Builds a figure from a body and one arm, then runs it on two timers: one callback starts the
 * wave when the figure has popped in, the other goes back to the map. The arm pointer set while
 * building is what the first callback waves.
 */
#include "Classes/congratulations/SnowCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

mz::RefPtr<SnowCongratulation> SnowCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<SnowCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> SnowCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}

void SnowCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    CongratulationFigure::addPart(figure.get(), {"cmp_scene_13_congratulation_goat_body.png",
                                                 CongratulationFigure::kCentreAnchor,
                                                 {0, 0},
                                                 CongratulationFigure::kBodyZ});
    // Anchor {0, 0} puts the arm's own corner at (24, -2), so it turns about that corner. leftLimb
    // stays null, and wave receives it so.
    rightLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_13_congratulation_goat_arm.png", {0, 0}, {24, -2}, CongratulationFigure::kLimbZ});
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void SnowCongratulation::runActionsOfPlayerCallback1() {
    CongratulationFigure::wave(leftLimb, rightLimb);
}

void SnowCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
