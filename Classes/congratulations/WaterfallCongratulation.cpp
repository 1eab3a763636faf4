/*
 * Assembles the frog from a body and two balls and, once it is full size, starts the music notes
 * and sets both balls pulsing. popInFigure runs that start step at about 1.5 s, and the layer's
 * timer leads to the map at 4 s. The balls are kept in members because the start step needs them
 * after the figure has been built.
 */
#include "Classes/congratulations/WaterfallCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

void WaterfallCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_12_congratulation_frog_body.png", CongratulationFigure::kCentreAnchor, {0, 0}, 0});
    // At z -1 both balls lie behind the body, which is at 0, so the body covers any part of them
    // that it overlaps.
    leftBall = CongratulationFigure::addPart(figure.get(), {"cmp_scene_12_congratulation_frog_left_ball.png",
                                                            CongratulationFigure::kCentreAnchor,
                                                            {-54, 62},
                                                            -1});
    rightBall =
        CongratulationFigure::addPart(figure.get(), {"cmp_scene_12_congratulation_frog_right_ball.png",
                                                     CongratulationFigure::kCentreAnchor,
                                                     {49, 62},
                                                     -1});
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void WaterfallCongratulation::runActionsOfPlayerCallback1() {
    // In a window 320 points high the notes are placed at 224, in front of the figure because
    // kParticlesZ is above kFigureZ. If the effect is missing, music is null and the balls still
    // pulse.
    music = addParticles("par_music.plist", {0.5f * winSize.width, 0.7f * winSize.height}, 1.0f);
    // Each ball its own copy, so they pulse in step.
    if (leftBall) leftBall->runAction(CongratulationFigure::pulse(0.8f, 3));
    if (rightBall) rightBall->runAction(CongratulationFigure::pulse(0.8f, 3));
}

void WaterfallCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
