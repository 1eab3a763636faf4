/*
 * Checks the order in which a WBLayer's hooks run during its life on stage, and what the factory
 * returns when init fails. ProbeLayer appends a word to the fixture's list each time a hook or its
 * timer fires, reaching it through a file-level pointer. That pointer has to be set before a
 * ProbeLayer is created, because init already writes through it.
 */
#include <gtest/gtest.h>

#include "Classes/framework/SceneFactory.h"
#include "Classes/framework/WBLayer.h"
#include "platform/base/Ref.h"
#include "platform/director/Director.h"
#include "platform/scene/Sprite.h"
#include "tests/support/DirectorFixture.h"

namespace {

std::vector<std::string>* g_hooks = nullptr;

class ProbeLayer : public WBLayer {
public:
    bool failSetUp = false;
    static mz::RefPtr<mz::Scene> nodeWithScene() {
        return SceneFactory::wrap(SceneFactory::createLayer<ProbeLayer>());
    }
    bool init() override {
        g_hooks->push_back("init");
        return WBLayer::init();
    }
    void initializeResources() override { g_hooks->push_back("initializeResources"); }
    void initializeViews() override {
        g_hooks->push_back("initializeViews");
        // This sprite is what the exit check counts: 1 child while on stage, 0 after the scene is
        // replaced.
        addChild(mz::Sprite::create().get());
        schedule("probe", [](float) { g_hooks->push_back("timer"); });
    }
    void onEnterTransitionDidFinish() override {
        g_hooks->push_back("enterFinished");
        WBLayer::onEnterTransitionDidFinish();
    }
};

class FailingLayer : public WBLayer {
public:
    bool init() override { return false; }
};

class WBLayerTest : public mz::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        g_hooks = &hooks;
    }
    void TearDown() override {
        // The pointer is cleared last, so a hook or timer that still fires during the base
        // tear-down finds a live list.
        DirectorFixture::TearDown();
        g_hooks = nullptr;
    }
    std::vector<std::string> hooks;
};

TEST_F(WBLayerTest, ResourcesAtCreationViewsOnEnterBeforeTimersChildrenGoneOnExit) {
    auto scene = ProbeLayer::nodeWithScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(hooks, (std::vector<std::string>{"init", "initializeResources"}));
    run(scene);
    frames(1);
    EXPECT_EQ(hooks, (std::vector<std::string>{"init", "initializeResources", "initializeViews",
                                               "enterFinished", "timer"}));
    // The local scene reference outlives the replacement below, so this raw layer pointer can
    // still be read afterwards.
    auto* layer = static_cast<ProbeLayer*>(scene->getChildren().front());
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(layer->getTag(), mz::kInvalidTag) << "the scene form adds the layer without a tag";
    mz::Director::shared().replaceScene(mz::Scene::create());
    frames(1);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(WBLayerTest, FailedSetUpGivesNoObjectAndLeaksNothing) {
    // The baseline is taken before either attempt, so an object left over from a failed init shows
    // up as a difference.
    long before = mz::Ref::liveObjects();
    EXPECT_FALSE(SceneFactory::createLayer<FailingLayer>());
    EXPECT_FALSE(SceneFactory::wrap(SceneFactory::createLayer<FailingLayer>()));
    EXPECT_EQ(mz::Ref::liveObjects(), before);
}

}  // namespace
