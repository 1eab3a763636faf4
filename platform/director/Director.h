#pragma once
// The director owns the frame loop and the running scene. Each mainLoop(dt) runs the timers,
// then the actions, then switches to a pending scene, then draws. Hosts call mainLoop with the
// frame time (the desktop host from a real-time loop, tests and the headless host with 1/60 s),
// so everything the game does runs on a simulated clock.

#include <functional>
#include <memory>

#include "platform/actions/ActionManager.h"
#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/director/Scheduler.h"
#include "platform/input/TouchDispatcher.h"

namespace mz {

class Renderer;
class Scene;

enum class ResolutionPolicy {
    ExactFit = 0,  // stretch to the frame in both directions
    NoBorder = 1,  // the larger scale: fills the frame, may cut two edges
    ShowAll = 2,   // the smaller scale: whole canvas visible, bars at two edges
};

class Director {
public:
    static Director& shared();

    // ---- frame geometry
    // Size of the host's drawing surface in pixels.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The design canvas in points (568 x 320 for this game).
    Size getWinSize() const { return designSize_; }
    Size getWinSizeInPixels() const {
        return {designSize_.width * contentScale_, designSize_.height * contentScale_};
    }
    // The canvas area inside the frame, in frame pixels (letterboxing leaves bars around it).
    Rect getViewportRect() const { return viewport_; }
    Vec2 getScale() const { return scale_; }
    void setContentScaleFactor(float s);
    float getContentScaleFactor() const { return contentScale_; }
    // Host pixel coordinates (origin top-left, y down) to canvas points.
    Vec2 convertToGL(Vec2 framePixel) const;
    Vec2 convertToUI(Vec2 canvasPoint) const;

    // ---- rendering
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer& renderer();
    // Colour of the letterbox bars and the frame's clear colour.
    void setClearColor(Color4F c) { clearColor_ = c; }

    // ---- scenes
    void runWithScene(Scene* scene);
    template <typename S>
    void runWithScene(const RefPtr<S>& scene) {
        runWithScene(static_cast<Scene*>(scene.get()));
    }
    void replaceScene(Scene* scene);
    template <typename S>
    void replaceScene(const RefPtr<S>& scene) {
        replaceScene(static_cast<Scene*>(scene.get()));
    }
    Scene* getRunningScene() const { return runningScene_.get(); }
    Scene* getNextScene() const { return nextScene_.get(); }
    // A scene asked for while a transition runs waits for its end (the newest request wins).
    Scene* getWaitingScene() const { return waitingScene_.get(); }
    // Called whenever a scene that is not a transition becomes the running scene.
    void setSceneObserver(std::function<void(Scene*)> observer) { sceneObserver_ = std::move(observer); }

    // ---- time
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void setNextDeltaTimeZero(bool zero) { nextDeltaZero_ = zero; }
    bool isNextDeltaTimeZero() const { return nextDeltaZero_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // One frame: timers, actions, scene switch, drawing.
    void mainLoop(float dt);
    // Draws the current scene without advancing time.
    void drawScene();
    unsigned getTotalFrames() const { return totalFrames_; }
    // Simulated seconds since start (sum of the frame times that were not paused).
    double getTotalTime() const { return totalTime_; }
    float getDeltaTime() const { return lastDelta_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actionManager_; }
    TouchDispatcher& touchDispatcher() { return touchDispatcher_; }

    // Drops every scene, timer, action and touch handler (end of process, and between tests).
    void end();

private:
    Director();
    ~Director();
    void updateViewport();
    void setNextScene();

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    std::unique_ptr<Renderer> renderer_;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    // Asked for while a transition was running; becomes the next scene when it ends.
    RefPtr<Scene> waitingScene_;
    std::function<void(Scene*)> sceneObserver_;

    Size frameSize_{1136, 640};
    Size designSize_{568, 320};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    Rect viewport_{0, 0, 1136, 640};
    Vec2 scale_{2, 2};
    float contentScale_ = 2;
    Color4F clearColor_{0, 0, 0, 1};

    bool paused_ = false;
    bool nextDeltaZero_ = false;
    double animationInterval_ = 1.0 / 60;
    unsigned totalFrames_ = 0;
    double totalTime_ = 0;
    float lastDelta_ = 0;
};

}  // namespace mz
