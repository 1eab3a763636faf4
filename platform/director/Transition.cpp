#include "platform/director/Transition.h"

#include "platform/actions/CallFunc.h"
#include "platform/actions/FadeIn.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/render/PngDecoder.h"
#include "platform/render/Renderer.h"
#include "platform/render/ResourceGeneration.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"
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

void TransitionScene::uploadIncomingPictures(Renderer& renderer) {
    // The incoming scene was built in the current generation, so the pictures it loaded are the
    // ones requested since; those it shares with the outgoing scene are on the GPU already.
    std::size_t bytes = 0;
    for (Texture2D* t : TextureCache::shared().texturesRequestedSince(ResourceGeneration::current())) {
        // A picture still decoding on a helper thread waits for a later frame; without helper
        // threads the decoding happens here, one picture a frame.
        bool decodesHere = !t->pixelsReady();
        if (decodesHere && PngDecoder::hasHelperThreads()) continue;
        if (!renderer.uploadAhead(*t)) continue;
        bytes += t->byteSize();
        if (decodesHere || bytes >= kUploadAheadBytesPerFrame) break;
    }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!inScene_->isVisible()) uploadIncomingPictures(renderer);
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
