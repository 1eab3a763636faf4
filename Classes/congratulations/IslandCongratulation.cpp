#include "Classes/congratulations/IslandCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

mz::RefPtr<IslandCongratulation> IslandCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<IslandCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> IslandCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}

void IslandCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    CongratulationFigure::addPart(figure.get(), {"cmp_scene_15_congratulation_lion_body.png",
                                                 CongratulationFigure::kCentreAnchor,
                                                 {0, 0},
                                                 CongratulationFigure::kBodyZ});
    leftLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_15_congratulation_lion_left_arm.png", {1, 0}, {-20, -15}, CongratulationFigure::kLimbZ});
    rightLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_15_congratulation_lion_right_arm.png", {0, 0}, {25, -15}, CongratulationFigure::kLimbZ});
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void IslandCongratulation::runActionsOfPlayerCallback1() {
    CongratulationFigure::wave(leftLimb, rightLimb);
}

void IslandCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
