/*
 * Puts a body and one arm together, pops the figure in and leaves for the map after a fixed time.
 * The wave starts from the pop-in's callback and uses the limb pointer stored during building.
 */
#include "Classes/congratulations/TreasureCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

mz::RefPtr<TreasureCongratulation> TreasureCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<TreasureCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> TreasureCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}

void TreasureCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    CongratulationFigure::addPart(figure.get(), {"cmp_scene_18_congratulation_pig_body.png",
                                                 CongratulationFigure::kCentreAnchor,
                                                 {0, 0},
                                                 CongratulationFigure::kBodyZ});
    // The pointer is not owning: it stays good as long as the figure holding the arm lives.
    rightLimb = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_18_congratulation_pig_arm.png", {0, 0}, {71, -18}, CongratulationFigure::kLimbZ});
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    // Scheduled here rather than in the first callback, so the time to the return also covers the
    // pop-in.
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void TreasureCongratulation::runActionsOfPlayerCallback1() {
    CongratulationFigure::wave(leftLimb, rightLimb);
}

void TreasureCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
