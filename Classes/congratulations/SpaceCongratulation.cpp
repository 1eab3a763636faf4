/*
 * Assembles a rocket, a body and one arm into a figure, pops it in, waves the arm and then returns
 * to the map. The arm is stored in leftLimb before the pop-in is started, because the callback
 * reads it later.
 */
#include "Classes/congratulations/SpaceCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

mz::RefPtr<SpaceCongratulation> SpaceCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<SpaceCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> SpaceCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}

void SpaceCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    // The explicit z values stack three layers: rocket at -1 at the back, arm at 0, body at 1 in
    // front, so the body covers the arm's joint.
    CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_4_congratulation_rocket.png", CongratulationFigure::kCentreAnchor, {-3, 0}, -1});
    CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_4_congratulation_racoon_body.png", CongratulationFigure::kCentreAnchor, {0, 0}, 1});
    // rightLimb is left null here.
    leftLimb = CongratulationFigure::addPart(
        figure.get(), {"cmp_scene_4_congratulation_racoon_arm.png", {1, 0}, {-15, -14}, 0});
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void SpaceCongratulation::runActionsOfPlayerCallback1() {
    CongratulationFigure::wave(leftLimb, rightLimb);
}

void SpaceCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
