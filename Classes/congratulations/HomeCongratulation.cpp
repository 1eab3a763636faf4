/*
 * Shows a single sprite as the whole figure, so no parts are kept in members, and the only step
 * after the pop-in is the timed return to the map.
 */
#include "Classes/congratulations/HomeCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

void HomeCongratulation::runActionsOfPlayer() {
    // The picture itself is the figure; it only pops in.
    mz::RefPtr<mz::Sprite> picture = mz::Sprite::createWithSpriteFrameName("cmp_scene_14_congratulation.png");
    popInFigure(picture.get(), {});
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback(); });
}

void HomeCongratulation::runActionsOfPlayerCallback() {
    returnToMap(kFigureFadeColor);
}
