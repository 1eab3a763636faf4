#include "Classes/congratulations/PyramidCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

mz::RefPtr<PyramidCongratulation> PyramidCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<PyramidCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> PyramidCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}

void PyramidCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    CongratulationFigure::addPart(figure.get(), {"cmp_scene_7_congratulation_cat_body.png",
                                                 CongratulationFigure::kCentreAnchor,
                                                 {0, 0},
                                                 CongratulationFigure::kBodyZ});
    leftLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_7_congratulation_cat_left_arm.png", {1, 0}, {-29, -16}, CongratulationFigure::kLimbZ});
    rightLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_7_congratulation_cat_right_arm.png", {0, 0}, {14, -16}, CongratulationFigure::kLimbZ});
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void PyramidCongratulation::runActionsOfPlayerCallback1() {
    CongratulationFigure::wave(leftLimb, rightLimb);
}

void PyramidCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
