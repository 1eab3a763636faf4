// The common congratulation scene: its background, rays, glow and confetti, the jingle chosen
// at random and played once, touches that change nothing, the return to the map with the scene
// key, and the twenty places' figures on the shared pop-in and return timeline.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/app/Settings.h"
#include "Classes/congratulations/SceneCongratulation.h"
#include "Classes/framework/CongratulationFactory.h"
#include "Classes/framework/SceneRegistry.h"
#include "platform/base/Random.h"
#include "platform/base/Ref.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"
#include "tests/game/CongratulationTestSupport.h"

namespace congrattest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kW = 568, kH = 320;

using SceneCongratulationTest = CongratulationFixture;

TEST_F(SceneCongratulationTest, BuildsBackgroundRaysGlowAndConfettiOnEntering) {
    SceneCongratulation* c = start<SceneCongratulation>("11_ambulance");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isTouchEnabled());
    EXPECT_EQ(c->sceneKey(), "11_ambulance");

    for (mz::Sprite* s : {c->getHugeRay(), c->getLargeRay(), c->getSmallRay(), c->getGlow()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getParent(), c);
        EXPECT_EQ(s->getZOrder(), SceneCongratulation::kRaysZ);
        EXPECT_TRUE(s->isVisible());
        EXPECT_FLOAT_EQ(s->getPosition().x, kW / 2);
        EXPECT_FLOAT_EQ(s->getPosition().y, kH / 2);
    }
    // Drawn in the order huge, large, small, glow.
    std::vector<mz::Node*> order;
    // All four share one z, so their order in the child list alone decides which covers which.
    for (mz::Node* n : c->getChildren())
        if (n->getZOrder() == SceneCongratulation::kRaysZ) order.push_back(n);
    EXPECT_EQ(order,
              (std::vector<mz::Node*>{c->getHugeRay(), c->getLargeRay(), c->getSmallRay(), c->getGlow()}));

    mz::Node* bg = c->getBackground();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getZOrder(), SceneCongratulation::kBackgroundZ);
    ASSERT_EQ(bg->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(bg->getChildren()[0]->getPosition().x, -kW / 2);
    EXPECT_FLOAT_EQ(bg->getChildren()[1]->getPosition().x, kW / 2 - 2);
    for (mz::Node* copy : bg->getChildren()) {
        EXPECT_FLOAT_EQ(copy->getPosition().y, kH / 2);
        EXPECT_FLOAT_EQ(copy->getScaleX(), 1.1833333f);
    }

    if (haveResources()) {
        mz::ParticleSystem* confetti = c->getConfetti();
        ASSERT_NE(confetti, nullptr);
        EXPECT_EQ(confetti->getZOrder(), SceneCongratulation::kParticlesZ);
        EXPECT_FLOAT_EQ(confetti->getScale(), 0.5f);
        EXPECT_FLOAT_EQ(confetti->getPosition().x, kW / 2);
        EXPECT_FLOAT_EQ(confetti->getPosition().y, kH);
        EXPECT_FALSE(logged("not found")) << "every sheet and frame of the scene is generated";
    }
}

TEST_F(SceneCongratulationTest, RaysTurnAnticlockwiseAndTheBackgroundSlidesOneScreenEveryTenSeconds) {
    SceneCongratulation* c = start<SceneCongratulation>("02_dig");
    advance(2.0f);
    // A full turn takes 16 s, so 2 s give 360 * 2 / 16 = 45 degrees, negative for anticlockwise.
    // The background covers 568 points in 10 s, which makes 113.6 in the same time.
    EXPECT_NEAR(c->getHugeRay()->getRotation(), -45.0f, 0.1f);
    EXPECT_NEAR(c->getSmallRay()->getRotation(), -45.0f, 0.1f);
    EXPECT_NEAR(c->getBackground()->getPosition().x, kW / 5, 0.5f);

    // The copies overlap by two points, so the joint never uncovers the canvas.
    mz::Node* bg = c->getBackground();
    // Each copy is 480 * 1.1833333 = 568 points wide. The second begins at 282 - 284 = -2 and the
    // first ends at -284 + 284 = 0.
    float leftEdgeOfSecond = bg->getChildren()[1]->getPosition().x - 1.1833333f * 480 / 2;
    float rightEdgeOfFirst = bg->getChildren()[0]->getPosition().x + 1.1833333f * 480 / 2;
    EXPECT_LT(leftEdgeOfSecond, rightEdgeOfFirst);
}

TEST_F(SceneCongratulationTest, BackgroundJumpsBackAfterOneScreenWidth) {
    SceneCongratulation* c = start<SceneCongratulation>("02_dig");
    markStart();
    // Stop the return so the loop can be followed past 10 s.
    c->stopAllActions();
    // At 9.967 s the background has moved 566.1 points; four frames later, at 10.033 s, it has
    // jumped back and moved 1.9 again. The limits of 2 and 3 points leave room for a travel of
    // about 0.95 points a frame.
    advance(10.0f - 2 * kFrame);
    EXPECT_NEAR(c->getBackground()->getPosition().x, kW, 2.0f);
    advance(4 * kFrame);
    EXPECT_LT(c->getBackground()->getPosition().x, 3.0f);
    // The rays need 16 s for a turn and must run on through the background's jump. The clock is
    // read rather than assumed, because the tolerance is narrower than the 0.375 degrees a ray
    // turns in one frame.
    EXPECT_NEAR(c->getHugeRay()->getRotation(), -360.0 * now() / 16.0, 0.05);
}

TEST_F(SceneCongratulationTest, BaseSceneReturnsToTheMapAfterThreeSecondsThroughWhite) {
    start<SceneCongratulation>("07_pyramid");
    markStart();
    // The tolerances are counted in frames, since a change can only be seen from one frame to the
    // next. The arrival at the map, after the 0.5 s fade, is allowed one frame more than the start
    // of the fade.
    double fadeAt = timeWhen([&] { return runningFade() != nullptr; });
    EXPECT_NEAR(fadeAt, 3.0, 1.5 * kFrame);
    EXPECT_EQ(fadeColor(), (mz::Color3B{255, 255, 255}));
    EXPECT_FLOAT_EQ(runningFade()->getDuration(), 0.5f);
    double mapAt = timeWhen([&] { return runningClass() == "SelectionScene"; });
    EXPECT_NEAR(mapAt, 3.5, 2.5 * kFrame);
    EXPECT_EQ(runningKey(), "07_pyramid");
    // The fixture still holds the layer after the map has taken over, which is what makes it
    // possible to look at its children here.
    EXPECT_EQ(layer_->getChildrenCount(), 0u) << "leaving the stage removes everything";
}

// ---------------------------------------------------------------- the jingle

TEST(SceneCongratulationJingle, NumberIsTheDrawModFivePlusOne) {
    struct Case {
        std::uint32_t draw;
        int number;
    };
    // 5 and 9 show the wrap: 5 mod 5 + 1 = 1 and 9 mod 5 + 1 = 5. The two largest draws catch a
    // conversion to a signed number: 4294967295 would turn into -1 and yield 0 instead of 1.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{4, 5}, Case{5, 1}, Case{9, 5}, Case{4294967295u, 1},
                   Case{4294967294u, 5}})
        EXPECT_EQ(SceneCongratulation::jingleNumberFor(c.draw), c.number) << c.draw;
    EXPECT_EQ(SceneCongratulation::jingleName(3), "sfx_congratulations_3.mp3");
}

TEST_F(SceneCongratulationTest, EveryJingleComesUpUnderSomeSeedAndTheChoiceFollowsTheRandomSource) {
    std::set<int> seen;
    // Stops as soon as all five numbers have come up; 60 seeds are the upper bound, and the
    // comparison after the loop fails if a number is still absent.
    for (std::uint64_t seed = 1; seed <= 60 && seen.size() < 5; ++seed) {
        mz::Random::shared().seed(seed);
        // The draw is made here to foretell the number, then the same seed is set again so that
        // the scene draws the same value. This holds only while the jingle is the first random
        // number the scene takes; another draw before it, in creation or sound loading, would
        // break the match.
        int expected = SceneCongratulation::jingleNumberFor(mz::crand::arc4random());
        mz::Random::shared().seed(seed);

        sound().clearCalls();
        mz::RefPtr<SceneCongratulation> c = SceneCongratulation::createWithName("11_ambulance");
        c->loadSoundEffects();
        EXPECT_EQ(c->getJingleNumber(), expected) << seed;
        ASSERT_EQ(sound().calls().size(), 1u);
        const mz::SoundCall& call = sound().calls()[0];
        EXPECT_EQ(call.call, "playBackgroundMusic");
        EXPECT_FALSE(call.loop);
        EXPECT_EQ(call.path, getSoundEffectPath(SceneCongratulation::jingleName(expected)));
        seen.insert(expected);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(SceneCongratulationTest, SameSeedSameJingleAndItPlaysOnceForTheWholeScene) {
    mz::Random::shared().seed(42);
    start<SceneCongratulation>("11_ambulance");
    int first = layer_->getJingleNumber();
    advance(2.9f);  // up to the return: the map that follows plays music of its own
    EXPECT_EQ(musicCalls(), 1);
    EXPECT_EQ(musicCalls(SceneCongratulation::jingleName(first)), 1);
    EXPECT_EQ(sound().backgroundMusicPath(), getSoundEffectPath(SceneCongratulation::jingleName(first)));
    EXPECT_EQ(sound().calls().size(), 1u) << "the scene plays nothing else and stops nothing";
    // This goes on to about 4.4 s, past the arrival at the map at 3.5 s, so from here only calls
    // for the jingle are counted and no longer all music.
    advance(1.5f);
    EXPECT_EQ(musicCalls("sfx_congratulations_" + std::to_string(first) + ".mp3"), 1)
        << "once, whatever follows";
    EXPECT_EQ(jingleCalls(), 1) << "no second jingle";

    mz::Random::shared().seed(42);
    mz::RefPtr<SceneCongratulation> again = SceneCongratulation::createWithName("11_ambulance");
    again->loadSoundEffects();
    EXPECT_EQ(again->getJingleNumber(), first);
}

TEST_F(SceneCongratulationTest, MusicSwitchOffPlaysNoJingleButBuildsTheScene) {
    global_backgroundmusic = 0;
    SceneCongratulation* c = start<SceneCongratulation>("11_ambulance");
    EXPECT_EQ(musicCalls(), 0);
    EXPECT_TRUE(sound().backgroundMusicPath().empty());
    EXPECT_NE(c->getHugeRay(), nullptr);
    EXPECT_NE(c->getBackground(), nullptr);
    markStart();
    // The return runs on its own timeline and not on the length of the music, so silence leaves
    // the 3.5 s as they are.
    EXPECT_NEAR(timeWhen([&] { return runningClass() == "SelectionScene"; }), 3.5, 2.5 * kFrame);
    EXPECT_EQ(jingleCalls(), 0);
}

// ---------------------------------------------------------------- touches

TEST_F(SceneCongratulationTest, TouchesAreNeitherClaimedNorAbleToLeaveEarly) {
    start<SceneCongratulation>("11_ambulance");
    markStart();
    const mz::Vec2 points[] = {{kW / 2, kH / 2}, {10, 10}, {kW - 10, 10}, {kW - 10, kH - 10}, {10, kH - 10}};
    // Stops at 2.5 s, before the fade due at 3 s, so a change of scene seen inside the loop can
    // only come from a touch.
    while (now() < 2.5) {
        for (mz::Vec2 p : points) {
            // Passing no touch works only as long as the layer answers without looking at it.
            EXPECT_FALSE(layer_->touchBegan(nullptr)) << "the layer claims no touch";
            tap(p);
            drag(p, {kW / 2, kH / 2}, 2 * kFrame);
        }
        frames(1);
        EXPECT_EQ(runningClass(), "SceneCongratulation") << now();
    }
    EXPECT_EQ(runningKey(), "11_ambulance");
    // ... and the return still comes on time.
    EXPECT_NEAR(timeWhen([&] { return runningClass() == "SelectionScene"; }), 3.5, 2.5 * kFrame);
}

// ---------------------------------------------------------------- the twenty figures

class EveryPlaceTest : public CongratulationFixture, public ::testing::WithParamInterface<PlaceEntry> {};

// Every figure shows from the first frame, is half grown at 0.5 s, full size at 1.5 s, and the
// scene fades through grey into the map with the place's key at 4 s.
TEST_P(EveryPlaceTest, FigurePopsInAndTheSceneReturnsAtFourSeconds) {
    const PlaceEntry& place = GetParam();
    mz::RefPtr<mz::Scene> scene = CongratulationFactory::nodeForAnyPlace(place.key);
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* c = dynamic_cast<SceneCongratulation*>(scene->getChildren().front());
    ASSERT_NE(c, nullptr);
    // This test builds its scene through the factory and not through start, so the fixture's layer
    // is set by hand.
    layer_ = mz::RefPtr<SceneCongratulation>(c);
    // The scene reports the class the catalogue names, and the registry (the headless scene
    // command) builds that class for the key too.
    EXPECT_STREQ(c->className(), place.congratulationClass);
    // This second scene is built but not run; the single jingle counted at the end shows that
    // building alone plays none.
    mz::RefPtr<mz::Scene> registered = SceneRegistry::create(place.congratulationClass, place.key);
    ASSERT_TRUE(registered);
    EXPECT_STREQ(registered->getChildren().front()->className(), place.congratulationClass);
    run(scene.get());
    markStart();

    mz::Node* figure = c->getFigure();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getParent(), c);
    EXPECT_EQ(figure->getZOrder(), SceneCongratulation::kFigureZ);
    EXPECT_FLOAT_EQ(figure->getPosition().x, kW / 2);
    EXPECT_FLOAT_EQ(figure->getPosition().y, kH / 2);

    EXPECT_TRUE(figure->isVisible());
    EXPECT_LT(figure->getScale(), 0.15f);
    // Half size gets a slack of 0.001 because the growth may stop at a value just under 0.5 in
    // floating point. Full size needs none, as the growth ends on 1 exactly.
    EXPECT_NEAR(timeWhen([&] { return figure->getScale() >= 0.5f - 1e-3f; }), 0.5, 1.5 * kFrame);
    EXPECT_NEAR(timeWhen([&] { return figure->getScale() >= 1.0f; }), 1.5, 1.5 * kFrame);
    EXPECT_EQ(runningClass(), place.congratulationClass);
    if (haveResources()) {
        EXPECT_FALSE(logged("not found")) << "the place's sheet has every frame its figure names";
        EXPECT_FALSE(logged("not available")) << "particle files are there";
    }
    // The plain scene fades at 3 s through white; with a figure it is 4 s and a light grey. The
    // figure is thus at full size for 2.5 s, from 1.5 s on, and a start step longer than that
    // would run into the fade.
    EXPECT_NEAR(timeWhen([&] { return runningFade() != nullptr; }), 4.0, 1.5 * kFrame);
    EXPECT_EQ(fadeColor(), (mz::Color3B{225, 225, 225}));
    EXPECT_FLOAT_EQ(runningFade()->getDuration(), 0.5f);
    EXPECT_NEAR(timeWhen([&] { return runningClass() == "SelectionScene"; }), 4.5, 2.5 * kFrame);
    EXPECT_EQ(runningKey(), place.key);
    EXPECT_EQ(jingleCalls(), 1);
}

INSTANTIATE_TEST_SUITE_P(Places, EveryPlaceTest, ::testing::ValuesIn(PlaceRegistry::places()),
                         [](const ::testing::TestParamInfo<PlaceEntry>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique, so two places sharing one class would
                             // be refused here.
                             return std::string(info.param.congratulationClass);
                         });

TEST_F(SceneCongratulationTest, UnknownKeysGetThePlainSceneWithALogLine) {
    for (const char* key : {"", "99_nowhere"}) {
        clearLog();
        mz::RefPtr<mz::Scene> scene = CongratulationFactory::nodeForAnyPlace(key);
        ASSERT_TRUE(scene) << key;
        EXPECT_STREQ(scene->getChildren().front()->className(), "SceneCongratulation");
        EXPECT_TRUE(logged("no congratulation for")) << key;
    }
}

TEST_F(SceneCongratulationTest, KeyIsTakenByValue) {
    std::string key = "13_snow";
    mz::RefPtr<SceneCongratulation> c = SceneCongratulation::createWithName(key);
    // Changing the caller's string afterwards would show through if the scene had kept a reference
    // or pointer to it.
    key[0] = 'X';
    EXPECT_EQ(c->sceneKey(), "13_snow");
}

TEST_F(SceneCongratulationTest, ScenesGoAwayWhenReplacedWithoutLeaks) {
    const long before = mz::Ref::liveObjects();
    for (const PlaceEntry& place : PlaceRegistry::places()) {
        mz::RefPtr<mz::Scene> scene = CongratulationFactory::nodeForAnyPlace(place.key);
        ASSERT_TRUE(scene);
        // The first place starts the director; each later one replaces the map that the place
        // before it has led to, so those map scenes must be freed as well for the count to match.
        if (!running())
            run(scene.get());
        else
            mz::Director::shared().replaceScene(scene);
        advance(5.0f);
        EXPECT_EQ(runningClass(), "SelectionScene") << place.key;
    }
    // What still holds objects is let go before counting: the director its scene, the fixture its
    // layer, the caches their frames and textures. Frames refer to textures, so they go first.
    mz::Director::shared().end();
    layer_ = nullptr;
    mz::SpriteFrameCache::shared().removeSpriteFrames();
    mz::TextureCache::shared().removeAllTextures();
    EXPECT_EQ(mz::Ref::liveObjects(), before) << "scenes, figures, held animations and particles are freed";
}

}  // namespace
}  // namespace congrattest
