#include "Classes/congratulations/GardenCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

mz::RefPtr<GardenCongratulation> GardenCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<GardenCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> GardenCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}

void GardenCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    CongratulationFigure::addPart(figure.get(), {"cmp_scene_5_congratulation_hippo_body.png",
                                                 CongratulationFigure::kCentreAnchor,
                                                 {0, 0},
                                                 CongratulationFigure::kBodyZ});
    leftLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_5_congratulation_hippo_left_arm.png", {1, 0}, {-30, -5}, CongratulationFigure::kLimbZ});
    rightLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_5_congratulation_hippo_right_arm.png", {0, 0}, {34, -5}, CongratulationFigure::kLimbZ});
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void GardenCongratulation::runActionsOfPlayerCallback1() {
    CongratulationFigure::wave(leftLimb, rightLimb);
}

void GardenCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
