/*
 * Drives the shared Director frame by frame and checks what it does to scenes, touches, the
 * viewport and notifications. Scenes are built around a layer that writes its enter and exit hooks
 * to a list, so their order can be compared as plain text. run() puts up the first scene,
 * replaceScene() asks for a change, and frames() lets time pass until it takes effect. Director
 * and NotificationCenter are shared objects, so their state carries over until it is ended or
 * removed.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/director/Director.h"
#include "platform/director/NotificationCenter.h"
#include "platform/director/Transition.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

class DirectorTest : public DirectorFixture {
protected:
    std::vector<std::string> log;  // outlives the scenes, which report into it until tear-down
};

// Writes its name and the hook to the log, then passes the call on so that Layer's own handling
// still runs.
class RecordingLayer : public Layer {
public:
    // Log and name are filled in before the scene is returned, because the hooks use log_ without
    // a null check.
    static RefPtr<Scene> scene(std::vector<std::string>* log, const std::string& name) {
        RefPtr<RecordingLayer> l(new RecordingLayer());
        l->init();
        l->log_ = log;
        l->name_ = name;
        auto s = Scene::create();
        s->addChild(l);
        return s;
    }
    void onEnter() override {
        log_->push_back(name_ + ".enter");
        Layer::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(name_ + ".enterFinished");
        Layer::onEnterTransitionDidFinish();
    }
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Layer::onExit();
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

TEST_F(DirectorTest, FadeTransitionOrdersHooksAndTakesItsDuration) {
    run(RecordingLayer::scene(&log, "a"));
    Scene* observed = nullptr;
    Director::shared().setSceneObserver([&](Scene* s) { observed = s; });
    auto b = RecordingLayer::scene(&log, "b");
    log.clear();
    Director::shared().replaceScene(TransitionFade::create(0.5f, b, Color3B::white()));
    frames(1);
    // After the first frame b has been entered while a hasn't left yet, the reverse of the plain
    // replacement in the next test.
    EXPECT_EQ(log, (std::vector<std::string>{"b.enter"}));
    EXPECT_TRUE(Director::shared().getRunningScene()->isTransition());
    EXPECT_FALSE(Director::shared().touchDispatcher().isDispatchEvents());
    // At 60 frames a second 0.5 s is 30 frames: after 1 + 28 the fade is still on, after 2 more it
    // has ended.
    frames(28);
    EXPECT_TRUE(Director::shared().getRunningScene()->isTransition());
    frames(2);
    EXPECT_EQ(Director::shared().getRunningScene(), b.get());
    EXPECT_EQ(observed, b.get());
    EXPECT_EQ(log, (std::vector<std::string>{"b.enter", "a.exit", "b.enterFinished"}));
    EXPECT_TRUE(Director::shared().touchDispatcher().isDispatchEvents());
}

TEST_F(DirectorTest, ImmediateReplaceExitsOldBeforeEnteringNew) {
    run(RecordingLayer::scene(&log, "a"));
    log.clear();
    Director::shared().replaceScene(RecordingLayer::scene(&log, "b"));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "b.enter", "b.enterFinished"}));
}

// A scene change asked for while a fade plays (a finish arriving during a back fade) waits for
// the fade to end; of several such requests the newest wins. Every case must end on a live scene
// that was entered once, with touches dispatched again.
TEST_F(DirectorTest, ReplaceDuringARunningTransitionWaitsAndTheNewestWins) {
    struct Case {
        const char* name;
        // Requests made 10 frames into a 0.5 s fade from a to b: scene name, and whether it
        // comes with its own fade.
        std::vector<std::pair<std::string, bool>> requests;
        std::string last;
        std::vector<std::string> hooks;
    };
    // In the rows with two requests c appears in no hook: it is dropped without being entered. A
    // fade enters its new scene before the old one exits; a plain scene comes after the exit.
    const Case cases[] = {
        {"fade during fade",
         {{"c", true}},
         "c",
         {"b.enter", "a.exit", "b.enterFinished", "c.enter", "b.exit", "c.enterFinished"}},
        {"plain scene during fade",
         {{"c", false}},
         "c",
         {"b.enter", "a.exit", "b.enterFinished", "b.exit", "c.enter", "c.enterFinished"}},
        {"two fades during fade",
         {{"c", true}, {"d", true}},
         "d",
         {"b.enter", "a.exit", "b.enterFinished", "d.enter", "b.exit", "d.enterFinished"}},
        {"fade then plain scene",
         {{"c", true}, {"d", false}},
         "d",
         {"b.enter", "a.exit", "b.enterFinished", "b.exit", "d.enter", "d.enterFinished"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director& d = Director::shared();
        // Ends the scenes of the previous round first; their exit hooks may still write to the
        // log, hence the clear after it.
        d.end();
        log.clear();
        run(RecordingLayer::scene(&log, "a"));
        log.clear();
        std::map<std::string, RefPtr<Scene>> scenes;
        d.replaceScene(TransitionFade::create(0.5f, scenes["b"] = RecordingLayer::scene(&log, "b")));
        frames(10);
        for (const auto& [name, fade] : c.requests) {
            RefPtr<Scene> s = scenes[name] = RecordingLayer::scene(&log, name);
            if (fade)
                d.replaceScene(TransitionFade::create(0.5f, s));
            else
                d.replaceScene(s);
        }
        frames(120);
        EXPECT_EQ(d.getRunningScene(), scenes[c.last].get());
        EXPECT_EQ(d.getWaitingScene(), nullptr);
        EXPECT_TRUE(d.touchDispatcher().isDispatchEvents());
        EXPECT_EQ(log, c.hooks);
    }
}

struct ViewportCase {
    const char* name;
    Size frame;
    ResolutionPolicy policy;
    Rect viewport;
};

TEST_F(DirectorTest, ResolutionPolicyTable) {
    // The design size is 568 x 320. Show all takes the smaller scale, 1024 / 568 = 1.803, giving a
    // height of 576.9 and bars of about 95.5. No border takes the larger, 768 / 320 = 2.4, giving
    // a width of 1363.2 and an x of (1024 - 1363.2) / 2 = -169.6.
    const ViewportCase cases[] = {
        {"exact 2x", {1136, 640}, ResolutionPolicy::ShowAll, {0, 0, 1136, 640}},
        {"show all letterboxes a 4:3 frame",
         {1024, 768},
         ResolutionPolicy::ShowAll,
         {0, 96.f, 1024, 576.9014f}},
        {"no border crops", {1024, 768}, ResolutionPolicy::NoBorder, {-169.6f, 0, 1363.2f, 768}},
        {"exact fit stretches", {1000, 1000}, ResolutionPolicy::ExactFit, {0, 0, 1000, 1000}},
    };
    for (const auto& c : cases) {
        Director::shared().setFrameSize(c.frame);
        Director::shared().setDesignResolutionSize(568, 320, c.policy);
        Rect v = Director::shared().getViewportRect();
        EXPECT_NEAR(v.origin.x, c.viewport.origin.x, 0.1) << c.name;
        // The looser vertical tolerance admits both 95.5 and a whole 96.
        EXPECT_NEAR(v.origin.y, c.viewport.origin.y, 0.6) << c.name;
        EXPECT_NEAR(v.size.width, c.viewport.size.width, 0.1) << c.name;
        EXPECT_NEAR(v.size.height, c.viewport.size.height, 0.6) << c.name;
        // A frame pixel inside the viewport maps to the canvas and back.
        Vec2 canvas = Director::shared().convertToGL({v.origin.x + v.size.width / 2, c.frame.height / 2});
        EXPECT_NEAR(canvas.x, 284, 0.1) << c.name;
        EXPECT_NEAR(canvas.y, 160, 0.1) << c.name;
    }
}

TEST_F(DirectorTest, NotificationsReachMatchingObserversOnly) {
    int hits = 0;
    Ref* seen = nullptr;
    auto obj = Node::create();
    NotificationCenter& nc = NotificationCenter::shared();
    nc.addObserver(
        this,
        [&](Ref* o) {
            ++hits;
            seen = o;
        },
        "BridgeMask");
    // Adds 100, so a notification delivered to the wrong name shows up as 101.
    nc.addObserver(
        &hits, [&](Ref*) { hits += 100; }, "other");
    nc.postNotification("BridgeMask", obj);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(seen, obj.get());
    // Observers are removed by the key they were added with. The lambdas refer to locals of this
    // test, so they mustn't stay in the shared center.
    nc.removeAllObservers(this);
    nc.removeAllObservers(&hits);
    nc.postNotification("BridgeMask", obj);
    EXPECT_EQ(hits, 1);
}

}  // namespace
}  // namespace mz
