#pragma once
// Support for the congratulation tests: a fixture that starts a congratulation class with a
// scene key and follows its timeline on the simulated clock, frame by frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/congratulations/SceneCongratulation.h"
#include "Classes/framework/SceneKeyHolder.h"
#include "platform/audio/RecordingSoundPlayer.h"
#include "platform/director/Director.h"
#include "platform/director/Transition.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "tests/game/GameTestSupport.h"

namespace congrattest {

class CongratulationFixture : public gametest::GameFixture {
protected:
    // Starts the layer built by T::createWithName(key) as the running scene; the fixture keeps it
    // alive after the scene has gone.
    template <typename T>
    T* start(const std::string& key) {
        mz::RefPtr<T> layer = T::createWithName(key);
        EXPECT_TRUE(layer);
        if (!layer) return nullptr;
        layer_ = layer;
        auto scene = mz::Scene::create();
        scene->addChild(layer.get());
        run(scene.get());
        return layer.get();
    }

    // Seconds since the scene started.
    double now() const { return mz::Director::shared().getTotalTime() - startTime_; }
    void markStart() { startTime_ = mz::Director::shared().getTotalTime(); }

    // Advances one frame at a time until `until` holds or `limit` seconds have passed; returns
    // the time (since the start) at which it first held, or -1.
    double timeWhen(const std::function<bool()>& until, double limit = 6.0) {
        while (now() <= limit) {
            if (until()) return now();
            frames(1);
        }
        return -1;
    }

    mz::Scene* running() const { return mz::Director::shared().getRunningScene(); }
    mz::TransitionFade* runningFade() const { return dynamic_cast<mz::TransitionFade*>(running()); }
    // The colour a running fade goes through (its colour layer), or black when none runs.
    mz::Color3B fadeColor() const {
        mz::TransitionFade* fade = runningFade();
        if (!fade) return {0, 0, 0};
        for (mz::Node* child : fade->getChildren())
            if (auto* c = dynamic_cast<mz::LayerColor*>(child)) return c->getColor();
        return {0, 0, 0};
    }
    // Class name and scene key of the running scene's main layer (not during a transition).
    std::string runningClass() const {
        mz::Scene* s = running();
        if (!s || s->isTransition() || s->getChildrenCount() == 0) return "";
        return s->getChildren().front()->className();
    }
    std::string runningKey() const {
        mz::Scene* s = running();
        if (!s || s->isTransition() || s->getChildrenCount() == 0) return "";
        auto* holder = dynamic_cast<SceneKeyHolder*>(s->getChildren().front());
        return holder ? holder->sceneKey() : "";
    }

    int musicCalls(const std::string& pathEnd = "") const {
        int n = 0;
        for (const mz::SoundCall& c : const_cast<CongratulationFixture*>(this)->sound().calls())
            if (c.call == "playBackgroundMusic" && c.path.size() >= pathEnd.size() &&
                c.path.compare(c.path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
                ++n;
        return n;
    }

    // Jingles started, whichever of the five.
    int jingleCalls() const {
        int n = 0;
        for (const mz::SoundCall& c : const_cast<CongratulationFixture*>(this)->sound().calls())
            if (c.call == "playBackgroundMusic" && c.path.find("sfx_congratulations_") != std::string::npos)
                ++n;
        return n;
    }

    // With the generated Resources tree the sheets and particles are there to be checked.
    static bool haveResources() { return !resourcesRoot().empty(); }

    mz::RefPtr<SceneCongratulation> layer_;
    double startTime_ = 0;
};

}  // namespace congrattest
