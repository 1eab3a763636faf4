/*
 * Builds the kangaroo from a body and two arms on one figure node and keeps the arms for later.
 * The figure goes to the inherited pop-in, whose callback makes the arms wave, while a separate
 * timer brings the player back to the map.
 */
#include "Classes/congratulations/FarmCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

mz::RefPtr<FarmCongratulation> FarmCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<FarmCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> FarmCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}

void FarmCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    CongratulationFigure::addPart(figure.get(), {"cmp_scene_10_congratulation_kangaroo_body.png",
                                                 CongratulationFigure::kCentreAnchor,
                                                 {0, 0},
                                                 CongratulationFigure::kBodyZ});
    // The anchor is the arm's bottom right corner, the one nearest the body, and it lands 22 left
    // of the figure's origin. The right arm mirrors this with its bottom left corner at +22.
    leftLimb =
        CongratulationFigure::addPart(figure.get(), {"cmp_scene_10_congratulation_kangaroo_left_arm.png",
                                                     {1, 0},
                                                     {-22, -2},
                                                     CongratulationFigure::kLimbZ});
    rightLimb =
        CongratulationFigure::addPart(figure.get(), {"cmp_scene_10_congratulation_kangaroo_right_arm.png",
                                                     {0, 0},
                                                     {22, -2},
                                                     CongratulationFigure::kLimbZ});
    // Both arms have to be stored before this call, since the callback reads them.
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void FarmCongratulation::runActionsOfPlayerCallback1() {
    // An arm that could not be added is null and is skipped, so the other one still waves.
    CongratulationFigure::wave(leftLimb, rightLimb);
}

void FarmCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
