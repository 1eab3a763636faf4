// Start-up through the host entry, background and foreground, and GL context recovery.

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "Classes/app/HostCalls.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/app/Settings.h"
#include "Classes/game/AppDelegate.h"
#include "Classes/screens/FakeScene.h"
#include "host/common/HostEntry.h"
#include "platform/audio/RecordingSoundPlayer.h"
#include "platform/base/Random.h"
#include "platform/data/FileUtils.h"
#include "platform/director/Director.h"
#include "platform/director/NotificationCenter.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "tests/game/GameTestSupport.h"

namespace {

// Drives the game through the host entry functions and checks start-up, pausing, resuming and
// recovery of the GL context. The first hostSurfaceCreated() starts the game with the title; a
// later one only rebuilds device objects and posts a notification. The fixture resets the host
// around each test, because whether a surface counts as the first depends on that state. This
// renderer counts rebuilds in place of real GL work, while a probe layer shows how much time and
// which touches reach a scene. Scene changes take effect on a following frame, so tests step
// frames between asking for a scene and looking at it.
class CountingRenderer : public mz::NullRenderer {
public:
    explicit CountingRenderer(int* recreated) : recreated_(recreated) {}
    void recreateDeviceObjects() override { ++*recreated_; }

private:
    // Borrowed from the fixture, which reads the count after the calls.
    int* recreated_;
};

// A layer that records the time its timer sees and the touches it gets.
class ProbeLayer : public mz::Layer {
public:
    static mz::RefPtr<ProbeLayer> create() {
        mz::RefPtr<ProbeLayer> l(new ProbeLayer());
        l->init();
        return l;
    }
    void onEnter() override {
        mz::Layer::onEnter();
        // Interval 0 with no end means one call per frame, so elapsed is the sum of the time steps
        // the scene was given.
        schedule(
            "probe", [this](float dt) { elapsed += dt; }, 0, mz::kRepeatForever, 0);
        setTouchEnabled(true);
    }
    bool touchBegan(mz::Touch* t) override {
        touches.push_back(t->getLocation());
        return true;
    }
    float elapsed = 0;
    std::vector<mz::Vec2> touches;
};

class LifecycleTest : public gametest::GameFixture {
protected:
    // The host reset makes the test's first surface count as the first one. The counting renderer
    // goes in before any start-up, so even a rebuild during the start would be counted.
    void SetUp() override {
        GameFixture::SetUp();
        mazegame::hostResetForTesting();
        mz::Director::shared().setRenderer(std::make_unique<CountingRenderer>(&recreated));
        mz::NotificationCenter::shared().addObserver(
            this, [this](mz::Ref*) { ++foregroundPosts; }, "event_come_to_foreground");
    }
    // The observer captures this fixture, so it must be removed before the fixture is destroyed; a
    // later post would otherwise call into a dead object.
    void TearDown() override {
        mz::NotificationCenter::shared().removeAllObservers(this);
        mazegame::hostResetForTesting();
        GameFixture::TearDown();
    }
    // Takes the first child of the running scene, or null when there is no scene or it is empty,
    // as before start-up.
    mz::Node* mainLayer() {
        mz::Scene* s = mz::Director::shared().getRunningScene();
        return s && s->getChildrenCount() ? s->getChildren().front() : nullptr;
    }
    std::string mainLayerClass() {
        mz::Node* n = mainLayer();
        return n ? n->className() : "";
    }
    // Replaces the first scene by a scene whose main layer has the given tag.
    ProbeLayer* runOtherScene(int tag) {
        mz::RefPtr<mz::Scene> scene = mz::Scene::create();
        mz::RefPtr<ProbeLayer> layer = ProbeLayer::create();
        scene->addChild(layer.get(), 0, tag);
        mz::Director::shared().replaceScene(scene);
        frames(1);
        return layer.get();
    }

    int recreated = 0;
    int foregroundPosts = 0;
};

TEST_F(LifecycleTest, FirstSurfaceStartsTheGameWithTheTitleWithoutTransition) {
    mz::Director& d = mz::Director::shared();
    // A value the game does not use, so the 1/60 checked below must have been set by the start-up
    // itself.
    d.setAnimationInterval(0.5);
    mazegame::hostSurfaceCreated(1136, 640);

    EXPECT_TRUE(mazegame::hostIsStarted());
    EXPECT_TRUE(logged("length of screen is : 1136.000000"));
    EXPECT_EQ(mz::FileUtils::shared().resourceDirectory(), "iphone5");
    // The canvas is the surface divided by the content scale of 2: 1136 x 640 pixels give 568 x
    // 320 points.
    EXPECT_EQ(d.getWinSize().width, 568);
    EXPECT_EQ(d.getWinSize().height, 320);
    EXPECT_EQ(d.getResolutionPolicy(), mz::ResolutionPolicy::ShowAll);
    EXPECT_EQ(d.getContentScaleFactor(), 2);
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60);

    ASSERT_NE(d.getRunningScene(), nullptr);
    EXPECT_FALSE(d.getRunningScene()->isTransition());
    ASSERT_NE(mainLayer(), nullptr);
    EXPECT_EQ(mainLayer()->getTag(), 0);
    EXPECT_EQ(mainLayerClass(), "TitleScreen");
    // The title's set-up: stored settings loaded (language asked, stored), an ad requested.
    EXPECT_EQ(callsOf("getCurrentLanguage").size(), 1u);
    ASSERT_EQ(callsOf("showAd").size(), 1u);
    EXPECT_EQ(callsOf("showAd")[0].args, (std::vector<std::string>{getAdAccountId(), "1"}));
    EXPECT_EQ(std::string(getAdAccountId()).size(), 15u);
    EXPECT_EQ(recreated, 0);
    EXPECT_EQ(foregroundPosts, 0);
}

// Every launch sets the game's clock from the wall clock (again before each frame) and seeds
// the random source afresh from the system's entropy, unless the host gives a seed or keeps
// both to itself. The fixture left the built-in test seed and a clock of 0 behind.
TEST_F(LifecycleTest, StartSetsTheWallClockAndANewSeed) {
    mz::Random& random = mz::Random::shared();
    const std::uint64_t testSeed = random.seedValue();
    // Taken before the start, this gives the lower bound; the time read after it gives the upper
    // one. The clock must lie between the two, which holds however slow the run is.
    const std::time_t before = std::time(nullptr);
    mazegame::hostSurfaceCreated(1136, 640);
    EXPECT_GE(random.clock(), before);
    EXPECT_LE(random.clock(), std::time(nullptr));
    EXPECT_NE(random.seedValue(), testSeed);
    // Puts the clock back, so that a value of at least the starting time can only come from the
    // frame that follows.
    random.setClock(0);
    mazegame::hostFrame(1.0f / 60);
    EXPECT_GE(random.clock(), before) << "each frame reads the wall clock again";
}

TEST_F(LifecycleTest, AGivenSeedIsTheSeed) {
    // The seed has to be given before hostPrepare(), which already uses it. The start-up
    // afterwards must not replace it with a fresh one.
    mazegame::hostUseSeed(42);
    mazegame::hostPrepare(1136, 640);
    EXPECT_EQ(mz::Random::shared().seedValue(), 42u) << "set before the preparation draws anything";
    mazegame::hostSurfaceCreated(1136, 640);
    EXPECT_EQ(mz::Random::shared().seedValue(), 42u);
    EXPECT_GT(mz::Random::shared().clock(), 0);
}

TEST_F(LifecycleTest, AHostWithItsOwnClockKeepsItsClockAndSeed) {
    mz::Random& random = mz::Random::shared();
    // Counts how often the source was seeded, not just the seed's value, so even seeding again
    // with the same number would be noticed.
    const std::uint64_t seedings = random.seedings();
    random.setClock(5);
    mazegame::hostKeepOwnClockAndSeed();
    mazegame::hostSurfaceCreated(1136, 640);
    mazegame::hostFrame(1.0f / 60);
    EXPECT_EQ(random.seedings(), seedings);
    EXPECT_EQ(random.clock(), 5);
}

// A host that prepares while it makes its window: the title's pictures are loading before the
// surface exists, and the start-up then goes on as without the preparation.
TEST_F(LifecycleTest, PreparingLoadsTheTitlesPicturesBeforeTheSurfaceExists) {
    mazegame::hostPrepare(1136, 640);
    EXPECT_FALSE(mazegame::hostIsStarted());
    EXPECT_EQ(mz::Director::shared().getRunningScene(), nullptr);
    // The cache is asked by full path, and that path can be resolved here because the preparation
    // has already chosen the resource directory for this size.
    const std::string sheet =
        mz::FileUtils::shared().fullPathForFilename(getTexturePath("scene_title-hd.png"));
    EXPECT_TRUE(mz::TextureCache::shared().hasTexture(sheet));
    // The same pointer after start-up shows that the picture was taken from the cache and not
    // loaded a second time.
    mz::Texture2D* before = mz::TextureCache::shared().textureForKey(sheet);

    mazegame::hostSurfaceCreated(1136, 640);
    EXPECT_TRUE(mazegame::hostIsStarted());
    EXPECT_EQ(mainLayerClass(), "TitleScreen");
    EXPECT_EQ(mz::TextureCache::shared().textureForKey(sheet), before)
        << "the title found its picture loaded";
    EXPECT_EQ(callsOf("getCurrentLanguage").size(), 1u) << "the language is asked once, when preparing";
    int deviceClassLines = 0;
    for (const std::string& line : logLines())
        deviceClassLines += line.find("length of screen is") != std::string::npos;
    EXPECT_EQ(deviceClassLines, 1) << "the device class is set up once for the same size";
}

TEST_F(LifecycleTest, StartUpUsesTheSurfaceSizeForTheDeviceClass) {
    // The platform is set before the surface arrives, since the start-up picks the resource
    // directory. A surface 960 wide then gives iphonehd and a canvas of 960 / 2 = 480 points.
    mz::Application::shared().setTargetPlatform(mz::TargetPlatform::Iphone);
    mazegame::hostSurfaceCreated(960, 640);
    EXPECT_EQ(mz::FileUtils::shared().resourceDirectory(), "iphonehd");
    EXPECT_EQ(mz::Director::shared().getWinSize().width, 480);
}

TEST_F(LifecycleTest, NothingRunsBeforeStartUp) {
    // Each host call must return without effect while there is no game: no frame is counted, the
    // director is not paused, and no scene appears.
    mazegame::hostFrame(kFrame);
    mazegame::hostTouchBegan(1, 10, 10);
    mazegame::hostEnterBackground();
    mazegame::hostEnterForeground();
    EXPECT_EQ(mz::Director::shared().getTotalFrames(), 0u);
    EXPECT_FALSE(mz::Director::shared().isPaused());
    EXPECT_EQ(mz::Director::shared().getRunningScene(), nullptr);
}

TEST_F(LifecycleTest, BackgroundPausesTimeAndMusicWhateverTheSwitch) {
    mazegame::hostSurfaceCreated(1136, 640);
    ProbeLayer* probe = runOtherScene(5);
    // With the music switch at 0 the pause and resume calls are still expected. Clearing the calls
    // afterwards removes the title's own music from the list, so exactly one call remains.
    global_backgroundmusic = 0;
    sound().clearCalls();

    mazegame::hostEnterBackground();
    EXPECT_TRUE(mz::Director::shared().isPaused());
    ASSERT_EQ(sound().calls().size(), 1u);
    EXPECT_EQ(sound().calls()[0].call, "pauseBackgroundMusic");
    float before = probe->elapsed;
    // The host may go on sending frames in the background; 30 of them must add nothing to the
    // layer's time.
    for (int i = 0; i < 30; ++i) mazegame::hostFrame(kFrame);
    EXPECT_EQ(probe->elapsed, before);

    mazegame::hostEnterForeground();
    EXPECT_FALSE(mz::Director::shared().isPaused());
    EXPECT_EQ(sound().calls().back().call, "resumeBackgroundMusic");
}

TEST_F(LifecycleTest, ForegroundContinuesOtherScenesWithAZeroTimeStep) {
    mazegame::hostSurfaceCreated(1136, 640);
    // Neither tag is 0, the tag that marks the title, so both scenes must carry on where they
    // were.
    for (int tag : {5, mz::kInvalidTag}) {
        SCOPED_TRACE(tag);
        ProbeLayer* probe = runOtherScene(tag);
        mz::Scene* scene = mz::Director::shared().getRunningScene();
        mazegame::hostEnterBackground();
        mazegame::hostEnterForeground();
        float before = probe->elapsed;
        // The first frame after the return is handed on as a step of 0, however long it claims to
        // be. The next frame counts in full again, so elapsed grows by exactly kFrame.
        mazegame::hostFrame(5.0f);  // the time spent away must not reach the scene
        EXPECT_EQ(mz::Director::shared().getDeltaTime(), 0.0f);
        EXPECT_EQ(probe->elapsed, before);
        mazegame::hostFrame(kFrame);
        EXPECT_FLOAT_EQ(probe->elapsed, before + kFrame);
        EXPECT_EQ(mz::Director::shared().getRunningScene(), scene);
    }
}

TEST_F(LifecycleTest, ForegroundRebuildsTheTitleThroughFakeScene) {
    mazegame::hostSurfaceCreated(1136, 640);
    frames(1);
    mz::Node* firstTitle = mainLayer();
    std::size_t adsBefore = callsOf("showAd").size();

    mazegame::hostEnterBackground();
    mazegame::hostEnterForeground();
    // The rebuild takes two frames: the first shows the pass-through scene, the second a new
    // title. The new title runs its set-up again, which is why one more ad is requested.
    mazegame::hostFrame(kFrame);
    EXPECT_EQ(mainLayerClass(), "FakeScene");
    EXPECT_FALSE(mz::Director::shared().getRunningScene()->isTransition());
    mazegame::hostFrame(kFrame);
    EXPECT_EQ(mainLayerClass(), "TitleScreen");
    EXPECT_NE(mainLayer(), firstTitle);
    EXPECT_EQ(mainLayer()->getTag(), 0);
    EXPECT_EQ(callsOf("showAd").size(), adsBefore + 1);
}

TEST_F(LifecycleTest, OnlyADirectChildWithTagZeroCausesTheRebuild) {
    mazegame::hostSurfaceCreated(1136, 640);
    mz::RefPtr<mz::Scene> scene = mz::Scene::create();
    mz::RefPtr<mz::Layer> outer = mz::Layer::create();
    mz::RefPtr<mz::Layer> inner = mz::Layer::create();
    outer->addChild(inner.get(), 0, 0);  // tag 0, but one level down
    scene->addChild(outer.get(), 0, 3);
    mz::Director::shared().replaceScene(scene);
    frames(1);
    // No background call comes first; the tag check takes place on the foreground call itself.
    // Three frames are more than the two a rebuild needs, so a wrong one would have shown by then.
    mazegame::hostEnterForeground();
    frames(3);
    EXPECT_EQ(mz::Director::shared().getRunningScene(), scene.get());
}

TEST_F(LifecycleTest, FakeSceneAddsNothingAndAsksForATitleOnEnter) {
    mazegame::hostSurfaceCreated(1136, 640);
    mz::RefPtr<mz::Scene> pass = FakeScene::scene();
    ASSERT_TRUE(pass);
    ASSERT_EQ(pass->getChildrenCount(), 1u);
    EXPECT_EQ(pass->getChildren().front()->getChildrenCount(), 0u);
    mz::Director::shared().replaceScene(pass);
    // Cleared after the scene is created and before it is entered, so the list holds what entering
    // it causes.
    sound().clearCalls();
    frames(1);
    EXPECT_EQ(mz::Director::shared().getRunningScene(), pass.get());
    // Entering the pass-through has already queued the title, which becomes the running scene on
    // the frame after.
    ASSERT_NE(mz::Director::shared().getNextScene(), nullptr);
    // The pass-through plays nothing itself; the only sound is the new title's music, which
    // starts when the title is set up.
    for (const auto& c : sound().calls()) {
        EXPECT_EQ(c.call, "playBackgroundMusic");
        EXPECT_NE(c.path.find("sfx_title_music_loop.mp3"), std::string::npos) << c.path;
    }
    frames(1);
    EXPECT_EQ(mainLayerClass(), "TitleScreen");
}

TEST_F(LifecycleTest, LaterSurfaceRecoversTheContextWithoutTouchingTheScene) {
    mazegame::hostSurfaceCreated(1136, 640);
    ProbeLayer* probe = runOtherScene(5);
    mz::Scene* scene = mz::Director::shared().getRunningScene();

    mz::Image image;
    // Four pixels of 4 bytes each make the 16 bytes.
    image.initWithPixels(2, 2, std::vector<std::uint8_t>(16, 255), true);
    mz::RefPtr<mz::Texture2D> texture = mz::Texture2D::createWithImage(image, 2, "probe.png");
    mz::TextureCache::shared().addTexture("probe.png", texture.get());
    // Makes the texture look uploaded without any GL: 42 is an invented name. The recovery has to
    // set it back to 0, as names from a lost context mean nothing in the new one.
    texture->gpu() = {42, texture->revision(), 1};

    mazegame::hostSurfaceCreated(1136, 640);
    EXPECT_EQ(recreated, 1);
    EXPECT_EQ(foregroundPosts, 1);
    EXPECT_EQ(texture->gpu().name, 0u) << "the texture uploads again on its next use";
    EXPECT_EQ(mz::Director::shared().getRunningScene(), scene);
    EXPECT_EQ(mz::Director::shared().getNextScene(), nullptr);
    // The frames show that the old scene keeps running and its timer keeps counting, and give a
    // wrongly queued scene the chance to appear.
    frames(2);
    EXPECT_EQ(mz::Director::shared().getRunningScene(), scene);
    EXPECT_GT(probe->elapsed, 0);
    EXPECT_EQ(callsOf("getCurrentLanguage").size(), 1u) << "no second start-up";
}

TEST_F(LifecycleTest, TouchesArriveInCanvasPoints) {
    mazegame::hostSurfaceCreated(1136, 640);
    ProbeLayer* probe = runOtherScene(5);
    // Frame pixels count down from the top, canvas points up from the bottom, at 2 pixels a point.
    // So (568, 320) becomes (284, 160), and the top left corner (0, 0) becomes (0, 320).
    mazegame::hostTouchBegan(1, 568, 320);  // frame centre
    mazegame::hostTouchEnded(1, 568, 320);
    mazegame::hostTouchBegan(2, 0, 0);  // top left of the frame
    mazegame::hostTouchMoved(2, 10, 10);
    mazegame::hostTouchCancelled(2);
    // The probe records where touches begin, so the move, the end and the cancel add nothing to
    // the two.
    ASSERT_EQ(probe->touches.size(), 2u);
    EXPECT_FLOAT_EQ(probe->touches[0].x, 284);
    EXPECT_FLOAT_EQ(probe->touches[0].y, 160);
    EXPECT_FLOAT_EQ(probe->touches[1].x, 0);
    EXPECT_FLOAT_EQ(probe->touches[1].y, 320);
}

}  // namespace
