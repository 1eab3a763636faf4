/*
 * Pops in a single sprite as the whole figure, fires one confetti burst when it has reached full
 * size and fades to the map 4 s after the start.
 */
#include "Classes/congratulations/RaceCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

void RaceCongratulation::runActionsOfPlayer() {
    // The picture itself is the figure.
    mz::RefPtr<mz::Sprite> picture = mz::Sprite::createWithSpriteFrameName("cmp_scene_1_congratulation.png");
    popInFigure(picture.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void RaceCongratulation::runActionsOfPlayerCallback1() {
    // On a window 320 points high, 1.02 gives 326.4, so the burst's own position is out of view.
    burst = addParticles("par_confetti.plist", {0.5f * winSize.width, 1.02f * winSize.height}, 0.5f);
}

void RaceCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
