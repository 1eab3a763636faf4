/*
 * Pops in a single picture and follows it with a confetti burst, while a separate timer on the
 * layer leads back to the map.
 */
#include "Classes/congratulations/RaceCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

mz::RefPtr<RaceCongratulation> RaceCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<RaceCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> RaceCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}

void RaceCongratulation::runActionsOfPlayer() {
    // The picture itself is the figure.
    mz::RefPtr<mz::Sprite> picture = mz::Sprite::createWithSpriteFrameName("cmp_scene_1_congratulation.png");
    popInFigure(picture.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void RaceCongratulation::runActionsOfPlayerCallback1() {
    // In a 480 x 320 window this is (240, 326.4), just over the top edge. addParticles gives null
    // when the effect cannot be loaded, so users of burst must allow for that.
    burst = addParticles("par_confetti.plist", {0.5f * winSize.width, 1.02f * winSize.height}, 0.5f);
}

void RaceCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
