#include "Classes/congratulations/DigCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

mz::RefPtr<DigCongratulation> DigCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<DigCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> DigCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}

void DigCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    CongratulationFigure::addPart(figure.get(), {"cmp_scene_2_congratulation_mole_body.png",
                                                 CongratulationFigure::kCentreAnchor,
                                                 {0, 0},
                                                 CongratulationFigure::kBodyZ});
    leftLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_2_congratulation_mole_left_arm.png", {1, 0.2f}, {-24, -6}, CongratulationFigure::kLimbZ});
    rightLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_2_congratulation_mole_right_arm.png", {0, 0}, {24, -6}, CongratulationFigure::kLimbZ});
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void DigCongratulation::runActionsOfPlayerCallback1() {
    CongratulationFigure::wave(leftLimb, rightLimb);
}

void DigCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
