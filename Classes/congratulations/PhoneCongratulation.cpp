/*
 * Builds the octopus and owl figure, pops it in, then plays one short mouth animation on each of
 * the two. The mouths and their animations are made first and kept in members, because the step
 * that joins them runs about 1.5 s later, when the pop-in ends. A separate timer on the layer
 * starts the fade to the map after 4 s. On exit the members are cleared, and from then on the
 * start step finds nothing to run.
 */
#include "Classes/congratulations/PhoneCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/render/Animation.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

void PhoneCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_17_congratulation_body.png", CongratulationFigure::kCentreAnchor, {0, 0}, 0});
    octopusMouth =
        CongratulationFigure::addPart(figure.get(), {"cmp_scene_17_congratulation_octopus_mouth_1.png",
                                                     CongratulationFigure::kCentreAnchor,
                                                     {-51, -8},
                                                     1});
    owlMouth = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_17_congratulation_owl_mouth_1.png", CongratulationFigure::kCentreAnchor, {96, -18}, 1});

    // Held before the pop-in so the start step can run them.
    octopusAnimation = mz::Animate::create(
        mz::Animation::createWithSpriteFrameNames({"cmp_scene_17_congratulation_octopus_mouth_2.png",
                                                   "cmp_scene_17_congratulation_octopus_mouth_1.png"},
                                                  kFrameTime, 1));
    // Two frames of 0.2 s played twice take 0.8 s, so the owl is done at about 1.5 + 0.8 = 2.3 s,
    // before the return at 4 s. The list ends with the frame the sprite starts with, so the mouth
    // comes to rest as it began.
    owlAnimation = mz::Animate::create(mz::Animation::createWithSpriteFrameNames(
        {"cmp_scene_17_congratulation_owl_mouth_2.png", "cmp_scene_17_congratulation_owl_mouth_1.png"},
        kFrameTime, 2));

    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void PhoneCongratulation::runActionsOfPlayerCallback1() {
    if (octopusMouth && octopusAnimation) octopusMouth->runAction(octopusAnimation);
    if (owlMouth && owlAnimation) owlMouth->runAction(owlAnimation);
}

void PhoneCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}

void PhoneCongratulation::onExit() {
    octopusAnimation = nullptr;
    owlAnimation = nullptr;
    octopusMouth = owlMouth = nullptr;
    SceneCongratulation::onExit();
}
