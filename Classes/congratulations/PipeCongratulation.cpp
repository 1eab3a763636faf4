/*
 * Shows the crocodile figure and plays two animations on it in turn, the book first and the eye
 * after it. One sequence on the figure carries the pop-in, the book step, a wait and the eye step,
 * while a timer on the layer handles the return to the map separately. Sprites and animations are
 * prepared up front and kept in members until the steps use them; leaving the scene clears them.
 */
#include "Classes/congratulations/PipeCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/Sequence.h"
#include "platform/render/Animation.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

void PipeCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_16_congratulation_croc_body.png", CongratulationFigure::kCentreAnchor, {0, 0}, -1});
    book = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_16_congratulation_croc_book_1.png", CongratulationFigure::kCentreAnchor, {0, 8}, 0});
    eye = CongratulationFigure::addPart(
        figure.get(),
        {"cmp_scene_16_congratulation_croc_eye_2.png", CongratulationFigure::kCentreAnchor, {3, 86}, 0});

    // Held before the pop-in so the start steps can run them.
    bookAnimation = mz::Animate::create(mz::Animation::createWithSpriteFrameNames(
        {"cmp_scene_16_congratulation_croc_book_1.png", "cmp_scene_16_congratulation_croc_book_2.png",
         "cmp_scene_16_congratulation_croc_book_3.png", "cmp_scene_16_congratulation_croc_book_4.png",
         "cmp_scene_16_congratulation_croc_book_5.png", "cmp_scene_16_congratulation_croc_book_1.png"},
        kFrameTime, 1));
    eyeAnimation = mz::Animate::create(mz::Animation::createWithSpriteFrameNames(
        {"cmp_scene_16_congratulation_croc_eye_1.png", "cmp_scene_16_congratulation_croc_eye_2.png"},
        kFrameTime, 2));

    placeFigure(figure.get());
    // popInFigure takes a single start step, so the sequence is put together here. Starting the
    // book's animation does not hold up this sequence, hence the wait: book at 1.5 s, eye at 1.5 +
    // 1.2 = 2.7 s, blinks over at 2.7 + 2 * 2 * 0.2 = 3.5 s, return at 4 s. A change to the book's
    // frames or to kFrameTime needs kBookTime changed too.
    figure->runAction(mz::Sequence::create(
        {popInAction(), mz::CallFunc::create([this] { runActionsOfPlayerCallback1(); }),
         mz::DelayTime::create(kBookTime), mz::CallFunc::create([this] { runActionsOfPlayerCallback2(); })}));
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback3(); });
}

void PipeCongratulation::runActionsOfPlayerCallback1() {
    if (book && bookAnimation) book->runAction(bookAnimation);
}

void PipeCongratulation::runActionsOfPlayerCallback2() {
    if (eye && eyeAnimation) eye->runAction(eyeAnimation);
}

void PipeCongratulation::runActionsOfPlayerCallback3() {
    returnToMap(kFigureFadeColor);
}

void PipeCongratulation::onExit() {
    bookAnimation = nullptr;
    eyeAnimation = nullptr;
    book = eye = nullptr;
    SceneCongratulation::onExit();
}
