#include "platform/director/Director.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/director/Transition.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ResourceGeneration.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"

namespace mz {

Director& Director::shared() {
    // Never destroyed: nodes released during static destruction still reach their director.
    static Director* instance = new Director();
    return *instance;
}

Director::Director() : renderer_(std::make_unique<NullRenderer>()) {
    updateViewport();
}

Director::~Director() = default;

// ---------------------------------------------------------------- geometry

void Director::setFrameSize(Size pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    frameSize_ = pixels;
    updateViewport();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    designSize_ = {width, height};
    policy_ = policy;
    updateViewport();
}

void Director::setContentScaleFactor(float s) {
    if (s <= 0) return;
    contentScale_ = s;
    TextureCache::shared().setContentScaleFactor(s);
}

void Director::updateViewport() {
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::ShowAll:
            sx = sy = std::min(sx, sy);
            break;
        case ResolutionPolicy::NoBorder:
            sx = sy = std::max(sx, sy);
            break;
        case ResolutionPolicy::ExactFit:
            break;
    }
    scale_ = {sx, sy};
    float w = designSize_.width * sx, h = designSize_.height * sy;
    viewport_ = {(frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h};
    if (renderer_) renderer_->setCanvas(designSize_, viewport_, frameSize_);
}

Vec2 Director::convertToGL(Vec2 p) const {
    return {(p.x - viewport_.origin.x) / scale_.x, (frameSize_.height - p.y - viewport_.origin.y) / scale_.y};
}

Vec2 Director::convertToUI(Vec2 p) const {
    return {p.x * scale_.x + viewport_.origin.x, frameSize_.height - (p.y * scale_.y + viewport_.origin.y)};
}

// ---------------------------------------------------------------- rendering

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
    updateViewport();
}

Renderer& Director::renderer() {
    return *renderer_;
}

// ---------------------------------------------------------------- scenes

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director: runWithScene without a scene");
        return;
    }
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    nextScene_.reset(scene);
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: replaceScene without a scene");
        return;
    }
    // A running transition is not cut short: whatever else is asked for meanwhile waits for its
    // end, and of several such requests the newest wins.
    auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get());
    if (transition && scene != transition->getInScene()) {
        waitingScene_.reset(scene);
        return;
    }
    nextScene_.reset(scene);
}

void Director::setNextScene() {
    RefPtr<Scene> incoming = std::move(nextScene_);
    nextScene_.reset();
    auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get());
    bool arriving = transition && incoming.get() == transition->getInScene();
    bool incomingIsTransition = incoming->isTransition();
    // A transition keeps the outgoing scene on stage while it plays; the scene leaves when the
    // transition itself is replaced (which also tells the incoming scene that it has arrived).
    if (runningScene_ && !incomingIsTransition) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
    }
    RefPtr<Scene> old = std::move(runningScene_);
    runningScene_ = incoming;
    // The scene at the end of a transition has been on stage since the transition began.
    if (!arriving) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
    touchDispatcher_.setDispatchEvents(!incomingIsTransition);
    if (!incomingIsTransition && sceneObserver_) sceneObserver_(runningScene_.get());
    // A request that waited for the transition to end is taken up on the next frame.
    if (!incomingIsTransition && waitingScene_) nextScene_ = std::move(waitingScene_);
    old.reset();  // the outgoing scene is released last, after the new one is in place
    // With the outgoing scene gone, what only it used can go too (a transition still holds it).
    if (!incomingIsTransition) ResourceGeneration::releaseStaleAndAdvance();
}

// ---------------------------------------------------------------- time

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::mainLoop(float dt) {
    if (nextDeltaZero_) {
        dt = 0;
        nextDeltaZero_ = false;
    }
    if (dt < 0) dt = 0;
    lastDelta_ = paused_ ? 0 : dt;
    if (!paused_) {
        scheduler_.update(dt);
        actionManager_.update(dt);
        totalTime_ += dt;
    }
    if (nextScene_) setNextScene();
    drawScene();
    ++totalFrames_;
}

void Director::drawScene() {
    Renderer& r = *renderer_;
    r.beginFrame(clearColor_);
    if (runningScene_) runningScene_->visit(r, AffineTransform::identity());
    r.endFrame();
}

void Director::end() {
    RefPtr<Scene> running = std::move(runningScene_);
    nextScene_.reset();
    waitingScene_.reset();
    if (running) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    running.reset();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    touchDispatcher_.removeAllDelegates();
    touchDispatcher_.setDispatchEvents(true);
    paused_ = false;
    nextDeltaZero_ = false;
    totalFrames_ = 0;
    totalTime_ = 0;
}

}  // namespace mz
