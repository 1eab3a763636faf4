#include "Classes/congratulations/OrchardCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

mz::RefPtr<OrchardCongratulation> OrchardCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<OrchardCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> OrchardCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}

void OrchardCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    CongratulationFigure::addPart(figure.get(), {"cmp_scene_9_congratulation_otter_body.png",
                                                 CongratulationFigure::kCentreAnchor,
                                                 {0, 0},
                                                 CongratulationFigure::kBodyZ});
    leftLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_9_congratulation_otter_left_arm.png", {1, 0}, {-18, -2}, CongratulationFigure::kLimbZ});
    rightLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_9_congratulation_otter_right_arm.png", {0, 0}, {28, -2}, CongratulationFigure::kLimbZ});
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void OrchardCongratulation::runActionsOfPlayerCallback1() {
    CongratulationFigure::wave(leftLimb, rightLimb);
}

void OrchardCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
