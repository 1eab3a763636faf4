#include "Classes/congratulations/AntCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

mz::RefPtr<AntCongratulation> AntCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<AntCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> AntCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}

void AntCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    CongratulationFigure::addPart(figure.get(), {"cmp_scene_20_congratulation_ant_body.png",
                                                 CongratulationFigure::kCentreAnchor,
                                                 {0, 0},
                                                 CongratulationFigure::kBodyZ});
    leftLimb = CongratulationFigure::addPart(figure.get(), {"cmp_scene_20_congratulation_ant_queen_arm.png",
                                                            {0.6f, 0},
                                                            {-108, 28},
                                                            CongratulationFigure::kLimbZ});
    rightLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_20_congratulation_ant_worker_arm.png", {0, 0}, {98, 27}, CongratulationFigure::kLimbZ});
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void AntCongratulation::runActionsOfPlayerCallback1() {
    CongratulationFigure::wave(leftLimb, rightLimb);
}

void AntCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
