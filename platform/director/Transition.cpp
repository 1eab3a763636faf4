/*
 * Plays a scene change by acting as a scene itself that holds both the incoming and the outgoing
 * one. Initialisation picks the two scenes, onEnter() brings the incoming one on stage beside the
 * outgoing one, and finish() asks the Director to replace the transition with the incoming scene.
 * onExit() completes the hand-over. The fade times all this with an action sequence on a colour
 * layer.
 */
#include "platform/director/Transition.h"

#include "platform/actions/CallFunc.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/scene/Layer.h"

namespace mz {

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    // One asked for while another transition plays starts when that one ends, from its scene.
    Scene* running = Director::shared().getRunningScene();
    if (auto* playing = dynamic_cast<TransitionScene*>(running)) running = playing->getInScene();
    // Compared after the substitution above, so asking again for the scene a playing transition
    // leads to is refused as well.
    if (scene == running) {
        log("TransitionScene: incoming scene is already running");
        return false;
    }
    duration_ = duration;
    inScene_.reset(scene);
    outScene_.reset(running);
    if (!outScene_) outScene_ = Scene::create();  // first scene: fade in from the colour alone
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    outScene_->onExit();
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // The incoming scene is left out because it goes on running after the transition.
    outScene_->cleanup();
}

void TransitionScene::hideOutShowIn() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

void TransitionScene::finish() {
    inScene_->setVisible(true);
    inScene_->setPosition(0, 0);
    inScene_->setScale(1);
    inScene_->setRotation(0);
    // Undoes hideOutShowIn(), so an outgoing scene that is kept elsewhere is visible when shown
    // again.
    outScene_->setVisible(true);
    Director::shared().replaceScene(inScene_.get());
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    // The two scenes are held as members and not added as children here, so they need their own
    // visits. The transition's children, such as the fade layer, draw last and cover both.
    outScene_->visit(renderer, parentToWorld);
    inScene_->visit(renderer, parentToWorld);
    Scene::visit(renderer, parentToWorld);
}

RefPtr<TransitionFade> TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    RefPtr<TransitionFade> t(new TransitionFade());
    if (!t->initWithDuration(duration, scene)) return {};
    t->color_ = color;
    return t;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    inScene_->setVisible(false);
    auto layer = LayerColor::create({color_.r, color_.g, color_.b, 0});
    layer_ = layer.get();
    addChild(layer_, 2);
    // With a duration of 1, the layer is opaque at 0.5, the scenes swap behind it, and it has
    // cleared by 1.
    float half = duration_ / 2;
    layer_->runAction(Sequence::create({
        FadeIn::create(half),
        CallFunc::create([this] { hideOutShowIn(); }),
        FadeOut::create(half),
        CallFunc::create([this] { finish(); }),
    }));
}

}  // namespace mz
