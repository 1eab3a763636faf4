#include "Classes/congratulations/FunfairCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

mz::RefPtr<FunfairCongratulation> FunfairCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<FunfairCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> FunfairCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}

void FunfairCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    CongratulationFigure::addPart(figure.get(), {"cmp_scene_3_congratulation_tiger_body.png",
                                                 CongratulationFigure::kCentreAnchor,
                                                 {10, 0},
                                                 CongratulationFigure::kBodyZ});
    leftLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_3_congratulation_tiger_left_arm.png", {1, 0}, {-35, -11}, CongratulationFigure::kLimbZ});
    rightLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_3_congratulation_tiger_right_arm.png", {0, 0}, {16, -10}, CongratulationFigure::kLimbZ});
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void FunfairCongratulation::runActionsOfPlayerCallback1() {
    CongratulationFigure::wave(leftLimb, rightLimb);
}

void FunfairCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
