/*
 * Builds a figure from two sprites, pops it in and then keeps its body moving. runActionsOfPlayer
 * sets up both later steps: one callback starts the shake when the pop-in calls it, and the other
 * leaves for the map after kReturnTime.
 */
#include "Classes/congratulations/AmbulanceCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/actions/MoveBy.h"
#include "platform/actions/RepeatForever.h"
#include "platform/actions/Sequence.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

void AmbulanceCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    ambulanceBody = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_11_congratulation_ambulance_body.png", CongratulationFigure::kCentreAnchor, {0, 0}, 0});
    // Z-order -1 puts the wheel sprite behind the body. Only the body is moved later, so the
    // wheels stay still while it shakes above them.
    CongratulationFigure::addPart(figure.get(), {"cmp_scene_11_congratulation_ambulance_wheel.png",
                                                 CongratulationFigure::kCentreAnchor,
                                                 {-6, -73},
                                                 -1});
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void AmbulanceCongratulation::runActionsOfPlayerCallback1() {
    if (!ambulanceBody) return;
    // The two moves cancel out, 1.5 up and 1.5 down in 0.3 s altogether, so the endless loop does
    // not drift away from the start position.
    ambulanceBody->runAction(mz::RepeatForever::create(
        mz::Sequence::create({mz::MoveBy::create(kShakeStepTime, mz::Vec2{0, kShakeHeight}),
                              mz::MoveBy::create(kShakeStepTime, mz::Vec2{0, -kShakeHeight})})));
}

void AmbulanceCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
