/*
 * Stacks a bear and a heart in one figure, pops it in, then lets the heart beat before the timed
 * return to the map.
 */
#include "Classes/congratulations/LostCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

void LostCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_8_congratulation_bear.png", CongratulationFigure::kCentreAnchor, {0, 0}, 0});
    // Both sprites are centred on the same point; z-order -1 keeps the heart behind the bear.
    heart = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_8_congratulation_heart.png", CongratulationFigure::kCentreAnchor, {0, 0}, -1});
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void LostCongratulation::runActionsOfPlayerCallback1() {
    // Each beat takes 0.3 s up to 1.1 and 0.3 s back, so three last 1.8 s and leave the heart at
    // scale 1.0.
    if (heart) heart->runAction(CongratulationFigure::pulse(1.1f, 3));
}

void LostCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
