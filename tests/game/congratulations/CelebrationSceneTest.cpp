/*
 * Runs the celebration scene on the simulated clock and checks its jingle and its way back to the
 * title. The music switch is a global, so SetUp turns it on and a test that wants silence clears
 * it before start(). start() runs the scene for one frame and returns its main layer; the jingle
 * is then counted from the recorded sound calls.
 */
#include <gtest/gtest.h>

#include "Classes/app/GameResources.h"
#include "Classes/congratulations/CelebrationScene.h"
#include "platform/audio/RecordingSoundPlayer.h"
#include "platform/director/Director.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

namespace {

class CelebrationSceneTest : public mz::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        global_backgroundmusic = 1;
    }
    void TearDown() override {
        DirectorFixture::TearDown();
        // Restores the switch that a test may have cleared, so that it does not leak into later
        // tests.
        global_backgroundmusic = 1;
    }
    CelebrationScene* start() {
        auto scene = CelebrationScene::nodeWithScene();
        EXPECT_TRUE(scene);
        run(scene);
        frames(1);
        // The cast is unchecked and relies on the layer being the scene's first child.
        return static_cast<CelebrationScene*>(scene->getChildren().front());
    }
    int jingles() const {
        int n = 0;
        for (const auto& c : const_cast<CelebrationSceneTest*>(this)->sound().calls())
            if (c.call == "playBackgroundMusic" &&
                c.path.find("sfx_congratulations_final_loop_with_applause.mp3") != std::string::npos) {
                // With looping on, a single call would repeat the jingle for ever and the count
                // would still be 1.
                EXPECT_FALSE(c.loop);
                ++n;
            }
        return n;
    }
};

TEST_F(CelebrationSceneTest, JinglePlaysOnceAndNeverAgain) {
    start();
    advance(30);
    EXPECT_EQ(jingles(), 1);
}

TEST_F(CelebrationSceneTest, MusicSwitchOffMeansNoJingle) {
    global_backgroundmusic = 0;
    start();
    advance(1);
    EXPECT_EQ(jingles(), 0);
}

TEST_F(CelebrationSceneTest, LayoutAndBackButtonToTheTitleThroughAWhiteFade) {
    CelebrationScene* layer = start();
    mz::Menu* menu = nullptr;
    for (mz::Node* c : layer->getChildren())
        if ((menu = dynamic_cast<mz::Menu*>(c))) break;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), CelebrationScene::kMenuZ);
    auto* back = dynamic_cast<mz::MenuItem*>(menu->getChildren().front());
    ASSERT_NE(back, nullptr);
    back->activate();
    frames(1);
    mz::Scene* running = mz::Director::shared().getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->isTransition());
    // Outlasts the fade. The running scene must be fetched again afterwards, as the transition has
    // been replaced by then.
    advance(0.6f);
    running = mz::Director::shared().getRunningScene();
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_STREQ(running->getChildren().front()->className(), "TitleScreen");
}

}  // namespace
