/*
 * Turns a Figure description into sprites and runs the sequence: pop in, wave, return to the map.
 * The body and limbs come from the subclass's constant, and the limb pointers must be stored
 * before popInFigure, whose callback waves them.
 */
#include "Classes/congratulations/WavingFigureCongratulation.h"

#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

void WavingFigureCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> node = CongratulationFigure::create();
    CongratulationFigure::addPart(node.get(), figure.body);
    leftLimb = CongratulationFigure::addPart(node.get(), figure.leftLimb);
    rightLimb = CongratulationFigure::addPart(node.get(), figure.rightLimb);
    popInFigure(node.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void WavingFigureCongratulation::runActionsOfPlayerCallback1() {
    CongratulationFigure::wave(leftLimb, rightLimb);
}

void WavingFigureCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
