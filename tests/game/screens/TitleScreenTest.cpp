// The title screen: stored settings at set-up, the picture, the tap reactions, the car's drive
// to the map, the buttons, leaving, and the rebuild when the app comes back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/HostCalls.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/app/Settings.h"
#include "Classes/framework/SceneKeyHolder.h"
#include "Classes/game/AppDelegate.h"
#include "Classes/screens/TitleScreen.h"
#include "platform/app/HostServices.h"
#include "platform/audio/RecordingSoundPlayer.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/game/GameTestSupport.h"

namespace {

// The canvas size in points. Placements written for the 480 points wide backdrop frame are
// stretched by 1.18333 to fill it, as 480 x 1.18333 is 568, while the height of 320 needs no
// stretching.
constexpr float kW = 568, kH = 320;

// The length test comes first because both sizes are unsigned: for a string shorter than the tail,
// the subtraction would wrap round to a huge start position and compare() would throw.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Tests of set-up alone call TitleScreen::create() and look at globals, store and recorded calls.
// Tests that tap or let time pass need start(), which puts the title into a running scene.
class TitleScreenTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The title as it is in a build without the parents' corner (the parent button hidden and
        // inert, more apps straight to the host); the corner's hooks have their own tests.
        PlayRecord::setEnabledForTesting(false);
        // A skip in SetUp() keeps the test body from running, but TearDown() still runs, so the
        // switch set above is put back in that case too.
        if (resourcesRoot().empty()) GTEST_SKIP() << "the generated Resources tree is not built";
    }
    void TearDown() override {
        // The switch is set through a static call and not held in the fixture, so it is returned
        // here to the value the build was configured with. Otherwise the setting made in SetUp()
        // could reach tests that run later in the same process.
        PlayRecord::setEnabledForTesting(MAZEGAME_PARENTS_CORNER != 0);
        GameFixture::TearDown();
    }

    // Builds the title scene, runs it and enters it.
    TitleScreen* start() {
        mz::RefPtr<mz::Scene> scene = TitleScreen::scene();
        // EXPECT and a plain return are used because the ASSERT macros return nothing and so do
        // not compile in a function with a result. Callers get null on failure and have to check
        // it before using the title.
        EXPECT_TRUE(scene);
        if (!scene) return nullptr;
        titleScene = scene;
        run(scene.get());
        // One frame makes the new scene the running one, so the title's endless movements may
        // already have taken a step when a test gets it. Position checks on moving parts have to
        // allow for that.
        frames(1);
        return runningTitle();
    }
    // Gives null when no scene runs or when the child tagged 0 is not a TitleScreen. Comparing the
    // result with the pointer from start() therefore shows that no other scene has taken over.
    TitleScreen* runningTitle() {
        mz::Scene* s = mz::Director::shared().getRunningScene();
        return s ? dynamic_cast<TitleScreen*>(s->getChildByTag(0)) : nullptr;
    }
    // Names a screen by the class of its scene's first child, which spares the tests from
    // including every screen's header. An empty string stands for no scene or an empty one.
    std::string runningClass() {
        mz::Scene* s = mz::Director::shared().getRunningScene();
        return s && s->getChildrenCount() ? s->getChildren().front()->className() : "";
    }
    // World centre of a part of the picture.
    static mz::Vec2 centreOf(mz::Node* n) {
        mz::Size s = n->getContentSize();
        // The conversion goes through the transforms of all parents, so scaled groups and moving
        // parts come out where they stand at this moment. Take the centre afresh before each tap
        // on a part that moves.
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    std::vector<mz::SoundCall> callsNamed(const std::string& call) {
        // The matching calls are copied, so a result stays usable after clearCalls() or further
        // sounds. The drive test relies on this when it compares the engine's id with a stop
        // recorded much later.
        std::vector<mz::SoundCall> out;
        for (const auto& c : sound().calls())
            if (c.call == call) out.push_back(c);
        return out;
    }
    // Counts over the calls recorded since the last clearCalls(). The slash put before the name
    // makes the whole file name count: "car.mp3" matches "x/car.mp3" but not "x/racecar.mp3".
    int effectsEndingWith(const std::string& name) {
        int n = 0;
        for (const auto& c : callsNamed("playEffect")) n += endsWith(c.path, "/" + name);
        return n;
    }

    // Holds the scene for the length of a test, so the title pointer from start() stays valid
    // after another scene takes over. Tests that rebuild the title set this to null first, so that
    // they do not keep the old scene alive.
    mz::RefPtr<mz::Scene> titleScene;
};

// ---- stored settings at set-up

TEST_F(TitleScreenTest, FirstStartTakesTheDeviceLanguageAndStoresIt) {
    // The host has to be in place before create(), because the language is asked for during
    // set-up. The code "zh-Hant" is expected to become language 7.
    installHost(std::string("zh-Hant"));
    auto title = TitleScreen::create();
    ASSERT_TRUE(title);
    EXPECT_EQ(global_language, 7);
    EXPECT_EQ(mz::UserDefault::shared().getIntegerForKey("global_language", -1), 7);
    EXPECT_EQ(callsOf("getCurrentLanguage").size(), 1u);
    // Nothing else was stored: the switches keep their defaults.
    EXPECT_EQ(global_backgroundmusic, 1);
    EXPECT_EQ(global_voice, 1);
    EXPECT_EQ(global_hint, 1);
    // The second argument is what comes back for an absent key. Reading -1 therefore proves that
    // nothing was written, which a check of the global alone could not tell from a stored default.
    EXPECT_EQ(mz::UserDefault::shared().getIntegerForKey("global_voice", -1), -1);
}

TEST_F(TitleScreenTest, StoredValuesWinAndAbsentKeysKeepTheGlobals) {
    // One row gives what is stored beforehand, then the three switches and the language expected
    // after set-up, and whether the device is asked for its language. In these rows it is asked
    // just when no language is stored.
    struct Case {
        const char* name;
        std::function<void(mz::UserDefault&)> store;
        int music, voice, hint, language;
        bool asksDevice;
    };
    const std::vector<Case> cases = {
        {"stored language kept over the device's",
         [](mz::UserDefault& s) { s.setIntegerForKey("global_language", 3); }, 0, 0, 0, 3, false},
        {"stored switches override",
         [](mz::UserDefault& s) {
             s.setIntegerForKey("global_language", 5);
             s.setIntegerForKey("global_backgroundmusic", 1);
             s.setIntegerForKey("global_voice", 1);
             s.setIntegerForKey("global_hint", 1);
         },
         1, 1, 1, 5, false},
        {"one switch stored, the others absent",
         [](mz::UserDefault& s) {
             s.setIntegerForKey("global_language", 0);
             s.setIntegerForKey("global_hint", 1);
         },
         0, 0, 1, 0, false},
        {"nothing stored", [](mz::UserDefault&) {}, 0, 0, 0, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a store file of its own, named after the case, so that values written by
        // one row, or by the title itself in that row, cannot be found by the next.
        mz::UserDefault::setStoreFile((tempDir() / (std::string(c.name) + ".xml")).string());
        hostCalls.clear();
        installHost(std::string("zh-Hant"));
        // Globals away from their defaults, so "kept" is visible.
        global_backgroundmusic = global_voice = global_hint = 0;
        // No row expects 9, so a language left untouched would fail in every case. The switches
        // work the other way round: in the row that stores the hint alone, hint becomes 1 while
        // music and voice keep the 0 set above.
        global_language = 9;
        c.store(mz::UserDefault::shared());
        auto title = TitleScreen::create();
        ASSERT_TRUE(title);
        EXPECT_EQ(global_backgroundmusic, c.music);
        EXPECT_EQ(global_voice, c.voice);
        EXPECT_EQ(global_hint, c.hint);
        EXPECT_EQ(global_language, c.language);
        EXPECT_EQ(callsOf("getCurrentLanguage").size(), c.asksDevice ? 1u : 0u);
    }
}

TEST_F(TitleScreenTest, SetUpStartsTheTitleMusicAndAsksForAnAd) {
    auto title = TitleScreen::create();
    ASSERT_TRUE(title);
    // The title is created but not put into a running scene, so the music and the ad request found
    // here come from set-up itself and not from entering the scene.
    auto music = callsNamed("playBackgroundMusic");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(endsWith(music[0].path, "SoundEffects/sfx_title_music_loop.mp3")) << music[0].path;
    EXPECT_TRUE(music[0].loop);
    ASSERT_EQ(callsOf("showAd").size(), 1u);
    EXPECT_EQ(callsOf("showAd")[0].args[1], "1");
}

TEST_F(TitleScreenTest, StoredMusicOffMeansNoTitleMusic) {
    // Stored before create(), since set-up reads the settings and decides about the music in the
    // same call.
    mz::UserDefault::shared().setIntegerForKey("global_backgroundmusic", 0);
    auto title = TitleScreen::create();
    ASSERT_TRUE(title);
    EXPECT_TRUE(callsNamed("playBackgroundMusic").empty());
}

// ---- the picture

TEST_F(TitleScreenTest, PictureIsComposedOnTheStretchedFrame) {
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getTag(), 0);
    EXPECT_FALSE(t->isCarStarted());
    for (const char* sheet :
         {"scene_title-hd.plist", "lng_scene_title_sprite-hd.plist", "general_images-hd.plist"})
        EXPECT_TRUE(mz::SpriteFrameCache::shared().isSheetLoaded(getTexturePath(sheet))) << sheet;
    EXPECT_FALSE(logged("not found")) << "every picture of the title exists";

    // Frame positions go through the backdrop frame: x stretched by 1.18333, y kept.
    mz::Vec2 monkey = t->getMonkey()->getPosition();
    // Worked out, 95 x 1.18333 gives 112.42 while y stays 145. The tolerance of 0.01 takes up
    // float rounding and is far too small to hide a missing stretch.
    EXPECT_NEAR(monkey.x, 95 * 1.18333f, 0.01);
    EXPECT_NEAR(monkey.y, 145, 0.01);
    EXPECT_NEAR(t->getFox()->getPositionX(), 332 * 1.18333f, 0.01);
    EXPECT_NEAR(t->getLion()->getPositionX(), 292 * 1.18333f, 0.01);
    EXPECT_NEAR(t->getRocket()->getPositionX(), 392 * 1.18333f, 0.01);
    EXPECT_NEAR(t->getRocket()->getPositionY(), 271, 0.01);
    EXPECT_EQ(t->getBackdropFrame()->getZOrder(), -1);
    EXPECT_EQ(t->getBackdropFrame()->getContentSize(), (mz::Size{480, 320}));

    // Positions are in the parent's coordinates: the front wheel's (25, -27) counts from the car,
    // not from the canvas. The z values likewise order a part among its siblings, so the wheel's 0
    // does not put it behind the land's 2.
    struct Placed {
        const char* what;
        mz::Node* node;
        mz::Vec2 position;
        int z;
    };
    const std::vector<Placed> placed = {
        {"masked sky", t->getMaskedSky(), {kW / 2, kH / 2}, -1},
        {"land", t->getLand(), {kW / 2, 70}, 2},
        {"car", t->getCar(), {kW / 2, 88}, 3},
        {"title", t->getTitle(), {kW / 2, 235}, 3},
        {"menu", t->getMenu(), {0, 0}, 4},
        {"car shadow", t->getCarShadow(), {2, -40}, 0},
        {"front wheel", t->getFrontWheel(), {25, -27}, 0},
        {"rear wheel", t->getRearWheel(), {-28, -27}, 0},
        {"monkey arm", t->getMonkeyArm(), {-6, 0}, -1},
        {"fox right arm", t->getFoxRightArm(), {-8, -7}, 2},
        {"fox tail", t->getFoxTail(), {0, -20}, 1},
        {"lion left arm", t->getLionLeftArm(), {6, -10}, 2},
        {"lion tail", t->getLionTail(), {0, -22}, 1},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.what);
        // Stops the test before a missing part is used in the lines below; the trace above names
        // the row.
        ASSERT_NE(p.node, nullptr);
        EXPECT_NEAR(p.node->getPositionX(), p.position.x, 0.01);
        EXPECT_NEAR(p.node->getPositionY(), p.position.y, 0.01);
        EXPECT_EQ(p.node->getZOrder(), p.z);
    }
    EXPECT_EQ(t->getMonkey()->getZOrder(), 0);
    EXPECT_EQ(t->getFox()->getZOrder(), 1);
    EXPECT_EQ(t->getRocket()->getZOrder(), 3);
    EXPECT_FLOAT_EQ(t->getFox()->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(t->getMonkeyCar()->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(t->getLand()->getScaleX(), 1.18333f);
    EXPECT_EQ(t->getLionTail()->getAnchorPoint(), (mz::Vec2{1, 0}));
    EXPECT_EQ(t->getFoxTail()->getAnchorPoint(), (mz::Vec2{0, 0}));
    // Car parts in the order shadow, body, front wheel, rear wheel.
    const auto& carParts = t->getCar()->getChildren();
    // The count has to be asserted before the indexing below, which would otherwise read past the
    // end if a part were missing.
    ASSERT_EQ(carParts.size(), 4u);
    EXPECT_EQ(carParts[0], t->getCarShadow());
    EXPECT_EQ(carParts[1], t->getCarBody());
    EXPECT_EQ(carParts[2], t->getFrontWheel());
    EXPECT_EQ(carParts[3], t->getRearWheel());

    // The stripe set off from (W/2, y of the title) and scrolls to the right.
    EXPECT_EQ(t->getStripe()->getZOrder(), -2);
    EXPECT_NEAR(t->getStripe()->getPositionY(), 235, 0.01);
    EXPECT_GE(t->getStripe()->getPositionX(), kW / 2);
    // start() has run a frame, so an exact match with W/2 cannot be expected. A lap takes 10 s,
    // which makes a step at 60 frames a second the stripe's width / 600; the bound of 2 points
    // leaves room for that.
    EXPECT_LT(t->getStripe()->getPositionX(), kW / 2 + 2);

    // The sky is drawn only through the masked picture; the stripe has its twin on the left.
    ASSERT_NE(t->getSky(), nullptr);
    EXPECT_EQ(t->getSky()->getParent(), nullptr);
    EXPECT_FLOAT_EQ(t->getSky()->getScaleX(), 1.18333f);
    EXPECT_EQ(t->getMaskedSky()->getContentSize(), (mz::Size{kW, kH}));
    EXPECT_EQ(t->getMaskedSky()->getSprite()->getBlendFunc(), mz::BlendFunc::alphaNonPremultiplied());
    ASSERT_EQ(t->getStripe()->getChildrenCount(), 1u);
    mz::Node* twin = t->getStripe()->getChildren().front();
    // With its anchor in the lower left corner, a twin as wide as the stripe ends at x = 1 and
    // overlaps the stripe by one point, so no gap opens at the join. For a width of 600 it would
    // start at -599.
    EXPECT_FLOAT_EQ(twin->getPositionX(), 1 - t->getStripe()->getContentSize().width);
    EXPECT_EQ(twin->getAnchorPoint(), (mz::Vec2{0, 0}));

    // Rocket fire burns at (56, 16) in the rocket.
    ASSERT_EQ(t->getRocket()->getChildrenCount(), 1u);
    auto* fire = dynamic_cast<mz::ParticleSystem*>(t->getRocket()->getChildren().front());
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getPosition(), (mz::Vec2{56, 16}));

    // Buttons: the parent button hidden, the other two at the left edge.
    EXPECT_FALSE(t->getParentButton()->isVisible());
    EXPECT_NEAR(t->getParentButton()->getPositionX(), kW / 6, 0.01);
    EXPECT_FLOAT_EQ(t->getMoreAppsButton()->getPositionX(),
                    t->getMoreAppsButton()->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(t->getMoreAppsButton()->getPositionY(), 85);
    EXPECT_FLOAT_EQ(t->getSettingButton()->getPositionY(), 53);
    EXPECT_GT(t->getSettingButton()->getContentSize().width, 0);
}

TEST_F(TitleScreenTest, CarBobsAndStripeScrollsForEver) {
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    // The body bobs between its rest height and 1.5 below, with a period of 0.3 s.
    mz::Sprite* body = t->getCarBody();
    float low = 1e9f, high = -1e9f;
    // At 60 frames a second 36 frames are 0.6 s, two full periods of the bobbing. Both turning
    // points are therefore sampled wherever in the period the loop starts.
    for (int i = 0; i < 36; ++i) {
        frames(1);
        low = std::min(low, body->getPositionY());
        high = std::max(high, body->getPositionY());
    }
    EXPECT_NEAR(high, 0, 0.01);
    EXPECT_NEAR(low, -1.5f, 0.01);
    float y = body->getPositionY();
    advance(0.3f);
    EXPECT_NEAR(body->getPositionY(), y, 0.01);

    // The stripe moves one stripe width in 10 s to the right, then starts again at (W/2, y).
    mz::Sprite* stripe = t->getStripe();
    float width = stripe->getContentSize().width;
    float x0 = stripe->getPositionX();
    advance(1.0f);
    // The difference is valid because the stripe is still early in its first lap: about 0.9 s have
    // passed before x0 is read and 1.9 s after the advance, so the jump back at 10 s does not fall
    // in between.
    EXPECT_NEAR(stripe->getPositionX() - x0, width / 10, 0.05);
    float x1 = stripe->getPositionX();
    advance(10.0f);
    EXPECT_NEAR(stripe->getPositionX(), x1, 0.05) << "endless: one lap later it is where it was";
    // These 600 frames are 10 s, one full lap, so the jump back to the start is among the steps
    // checked. A stripe that ran on past its width or restarted too far left would fail at that
    // frame.
    for (int i = 0; i < 600; ++i) {
        frames(1);
        ASSERT_GE(stripe->getPositionX(), kW / 2 - 0.01f);
        ASSERT_LE(stripe->getPositionX(), kW / 2 + width + 0.01f);
    }
    EXPECT_FLOAT_EQ(stripe->getPositionY(), 235);
}

// ---- taps

TEST_F(TitleScreenTest, EachGroupReactsWithItsSoundAndAnimation) {
    // The tapped part and the part that moves are separate, since a group may be hit on its body
    // and answer with an arm or a tail. For the car the group is watched and not the body, because
    // the body's bobbing ends when the drive begins.
    struct Case {
        const char* what;
        std::function<mz::Node*(TitleScreen*)> target;    // the part whose centre is tapped
        std::function<mz::Node*(TitleScreen*)> animated;  // the part that moves
        const char* sound;
    };
    const std::vector<Case> cases = {
        {"monkey", [](TitleScreen* t) { return t->getMonkeyCar(); },
         [](TitleScreen* t) { return t->getMonkeyArm(); }, "sfx_title_touch_monkey.mp3"},
        {"rocket", [](TitleScreen* t) { return t->getRocket(); },
         [](TitleScreen* t) { return t->getRocket(); }, "sfx_title_touch_rocket.mp3"},
        {"lion", [](TitleScreen* t) { return t->getLionBody(); },
         [](TitleScreen* t) { return t->getLionTail(); }, "sfx_title_touch_lion.mp3"},
        {"fox", [](TitleScreen* t) { return t->getFoxBody(); },
         [](TitleScreen* t) { return t->getFoxLeftArm(); }, "sfx_title_touch_fox.mp3"},
        {"car", [](TitleScreen* t) { return t->getCarBody(); }, [](TitleScreen* t) { return t->getCar(); },
         "sfx_car_moving_loop.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a fresh title, so no movement from the case before is still running. The
        // sound calls are cleared as well, or the count of exactly one effect would include the
        // earlier cases.
        TitleScreen* t = start();
        ASSERT_NE(t, nullptr);
        sound().clearCalls();
        mz::Node* moving = c.animated(t);
        unsigned before = moving->numberOfRunningActions();
        tap(centreOf(c.target(t)));
        frames(2);
        auto effects = callsNamed("playEffect");
        ASSERT_EQ(effects.size(), 1u) << "exactly one group reacts";
        EXPECT_TRUE(endsWith(effects[0].path, "SoundEffects/" + std::string(c.sound))) << effects[0].path;
        EXPECT_GT(moving->numberOfRunningActions(), before);
    }
}

TEST_F(TitleScreenTest, TapsOnNothingAndOnHiddenButtonsDoNothing) {
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    sound().clearCalls();
    // The second point has the x of the hidden parent button; the others lie on parts of the
    // picture that do not react.
    for (mz::Vec2 p : {mz::Vec2{540, 20}, mz::Vec2{kW / 6, 278}, mz::Vec2{150, 300}}) tap(p);
    frames(3);
    EXPECT_TRUE(callsNamed("playEffect").empty());
    EXPECT_TRUE(callsOf("openURL").empty());
    EXPECT_EQ(runningTitle(), t);
    // A scene change may be asked for and not yet carried out, so the waiting scene is checked as
    // well as the running one.
    EXPECT_EQ(mz::Director::shared().getNextScene(), nullptr);
}

TEST_F(TitleScreenTest, IdleTests) {
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    sound().clearCalls();

    // Monkey: a second tap while the arm moves does nothing; after the arm (2 x 0.6 s) it reacts again.
    tap(centreOf(t->getMonkeyCar()));
    frames(1);
    tap(centreOf(t->getMonkeyCar()));
    EXPECT_EQ(effectsEndingWith("sfx_title_touch_monkey.mp3"), 1);
    // With the frame above, about 1.02 s of the arm's 1.2 s have passed, so the monkey is still
    // busy. The next advance brings the total to 1.25 s, and its two spare frames absorb rounding
    // in the frame count.
    advance(1.0f);
    tap(centreOf(t->getMonkeyCar()));
    EXPECT_EQ(effectsEndingWith("sfx_title_touch_monkey.mp3"), 1) << "still busy near the end";
    advance(0.2f + 2 * kFrame);
    EXPECT_EQ(t->getMonkeyArm()->numberOfRunningActions(), 0u);
    EXPECT_NEAR(t->getMonkeyArm()->getRotation(), 0, 0.01);
    tap(centreOf(t->getMonkeyCar()));
    EXPECT_EQ(effectsEndingWith("sfx_title_touch_monkey.mp3"), 2);

    // Lion: busy while its right arm moves.
    tap(centreOf(t->getLionBody()));
    // Half a second into the movement the second tap must be ignored, which the single action on
    // the right arm confirms. After the next advance about 1.23 s have passed and the lion has to
    // answer again.
    frames(30);
    tap(centreOf(t->getLionBody()));
    EXPECT_EQ(effectsEndingWith("sfx_title_touch_lion.mp3"), 1);
    EXPECT_EQ(t->getLionRightArm()->numberOfRunningActions(), 1u);
    advance(0.7f + 2 * kFrame);
    EXPECT_NEAR(t->getLionTail()->getRotation(), 0, 0.01);
    tap(centreOf(t->getLionBody()));
    EXPECT_EQ(effectsEndingWith("sfx_title_touch_lion.mp3"), 2);

    // Fox: every tap starts it again, on top of what still runs.
    tap(centreOf(t->getFoxBody()));
    frames(10);
    tap(centreOf(t->getFoxBody()));
    EXPECT_EQ(effectsEndingWith("sfx_title_touch_fox.mp3"), 2);
    EXPECT_EQ(t->getFoxRightArm()->numberOfRunningActions(), 2u);
    EXPECT_EQ(t->getFoxTail()->numberOfRunningActions(), 2u);

    // Rocket: once per flight.
    tap(centreOf(t->getRocket()));
    frames(1);
    // The rocket has left its place by now, so the tap follows it to its current position. A tap
    // at the old place could miss and would prove nothing about the flight blocking a second one.
    tap(t->getRocket()->getPosition());
    EXPECT_EQ(effectsEndingWith("sfx_title_touch_rocket.mp3"), 1);
}

TEST_F(TitleScreenTest, RocketFliesOffAndComesHome) {
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    mz::Vec2 home = t->getRocket()->getPosition();
    tap(home);
    advance(0.5f);
    // The first stop is at x 243.8 and y 376, above the canvas height of 320. The later one has x
    // 615.3, beyond the width of 568, so the rocket is out of sight before it returns.
    EXPECT_NEAR(t->getRocket()->getPositionX(), 206 * 1.18333f, 0.5);
    EXPECT_NEAR(t->getRocket()->getPositionY(), 376, 0.5);
    advance(4.0f);
    EXPECT_NEAR(t->getRocket()->getPositionX(), 520 * 1.18333f, 0.5) << "off the right edge";
    EXPECT_NEAR(t->getRocket()->getPositionY(), 216, 0.5);
    advance(1.5f);
    EXPECT_NEAR(t->getRocket()->getPositionX(), home.x, 0.01);
    EXPECT_NEAR(t->getRocket()->getPositionY(), home.y, 0.01);
    // The whole flight lasts 6 s. The position on its own could match while a movement still ran,
    // so the test also asks that no action is left.
    EXPECT_EQ(t->getRocket()->numberOfRunningActions(), 0u);
}

TEST_F(TitleScreenTest, RocketIsTestedBeforeTheLionAndGroupsInTheirOwnCoordinates) {
    TitleScreen* t = start();
    // A world position is given to the rocket as its own, which works because its parent's
    // coordinates agree with the canvas. The taps at getPosition() in the other rocket tests
    // depend on the same thing.
    ASSERT_NE(t, nullptr);
    // The rocket over the lion: the rocket wins.
    t->getRocket()->setPosition(centreOf(t->getLionBody()));
    sound().clearCalls();
    tap(centreOf(t->getLionBody()));
    EXPECT_EQ(effectsEndingWith("sfx_title_touch_rocket.mp3"), 1);
    EXPECT_EQ(effectsEndingWith("sfx_title_touch_lion.mp3"), 0);

    // The fox's body is tested after its group's scale: a point inside the unscaled box but
    // outside the scaled one misses.
    mz::Vec2 centre = centreOf(t->getFoxBody());
    // For a body 100 points wide the scaled half width is 35 and the unscaled one 50. A tap 38
    // points from the centre then has to miss, though it lies in the unscaled box, and one at 32
    // has to hit.
    float scaledHalfWidth = t->getFoxBody()->getContentSize().width * 0.7f / 2;
    tap({centre.x + scaledHalfWidth + 3, centre.y});
    EXPECT_EQ(effectsEndingWith("sfx_title_touch_fox.mp3"), 0);
    tap({centre.x + scaledHalfWidth - 3, centre.y});
    EXPECT_EQ(effectsEndingWith("sfx_title_touch_fox.mp3"), 1);
}

// ---- the car's drive to the map

TEST_F(TitleScreenTest, CarDrivesOffAndOpensTheMapWithoutAKey) {
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    sound().clearCalls();
    mz::Node* car = t->getCar();
    float startX = car->getPositionX();

    tap(centreOf(t->getCarBody()));
    auto engine = callsNamed("playEffect");
    ASSERT_EQ(engine.size(), 1u);
    EXPECT_TRUE(endsWith(engine[0].path, "SoundEffects/sfx_car_moving_loop.mp3"));
    EXPECT_TRUE(engine[0].loop);
    // The id is what the title later uses to stop the loop, so it must be the one the player
    // returned for this very effect. It is known right after the tap, before any frame has run.
    EXPECT_EQ(t->getCarSoundId(), static_cast<int>(engine[0].id));
    frames(1);  // the first step of the drive: the car callback

    EXPECT_TRUE(t->isCarStarted());
    // The bobbing ended; one exhaust without additive blending hangs at (-23, 32) on the body.
    EXPECT_EQ(t->getCarBody()->numberOfRunningActions(), 0u);
    ASSERT_EQ(t->getCarBody()->getChildrenCount(), 1u);
    auto* exhaust = dynamic_cast<mz::ParticleSystem*>(t->getCarBody()->getChildren().front());
    ASSERT_NE(exhaust, nullptr);
    EXPECT_FALSE(exhaust->isBlendAdditive());
    EXPECT_EQ(exhaust->getPosition(), (mz::Vec2{-23, 32}));
    EXPECT_FALSE(t->getMenu()->isTouchEnabled());

    // A second tap on the car does nothing; the animals still react.
    tap(centreOf(t->getCarBody()));
    tap(centreOf(t->getMonkeyCar()));
    EXPECT_EQ(effectsEndingWith("sfx_car_moving_loop.mp3"), 1);
    EXPECT_EQ(effectsEndingWith("sfx_title_touch_monkey.mp3"), 1);

    // Wheels turn 80 degrees each 0.3 s; the car moves 0.7 W in 1.5 s.
    advance(0.3f);
    // A frame turns the wheels by about 4.4 degrees (80 / 18), so a tolerance of 1.5 does not let
    // the drive be a frame early or late.
    EXPECT_NEAR(t->getFrontWheel()->getRotation(), 80, 1.5);
    EXPECT_NEAR(t->getRearWheel()->getRotation(), 80, 1.5);
    advance(0.45f);
    // 0.3 and 0.45 s make 0.75 s, half of the drive, so half of the 0.7 W is covered: 198.8
    // points. A frame moves the car about 4.4 points, more than the tolerance of 3.
    EXPECT_NEAR(car->getPositionX(), startX + 0.35f * kW, 3);

    // 1.5 s after the callback (to a frame) the engine stops and the map is asked for.
    int framesToSwitch = 46;
    while (callsNamed("stopEffect").empty() && framesToSwitch < 200) {
        EXPECT_EQ(runningTitle(), t);
        frames(1);
        ++framesToSwitch;
    }
    EXPECT_NEAR(framesToSwitch, 90, 1);
    // One frame's share of the way, 397.6 / 90 or about 4.4 points. The car may be a frame short
    // of its goal when the engine stops, so the position is compared with that much play.
    float lastStep = 0.7f * kW / 90;
    EXPECT_NEAR(car->getPositionX(), startX + 0.7f * kW, lastStep + 0.01f);
    auto stops = callsNamed("stopEffect");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, engine[0].id);
    // The map has been asked for but takes over with the next frame, so the running scene is
    // looked at after one more.
    frames(1);
    EXPECT_EQ(runningClass(), "SelectionScene");
    mz::Scene* s = mz::Director::shared().getRunningScene();
    auto* keyed = dynamic_cast<SceneKeyHolder*>(s->getChildren().front());
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(keyed->sceneKey(), "") << "the map is opened without a scene key";
    EXPECT_FALSE(s->isTransition());
    // The engine loop started only once over the whole drive.
    EXPECT_EQ(effectsEndingWith("sfx_car_moving_loop.mp3"), 1);
}

TEST_F(TitleScreenTest, TwoCarTapsBeforeTheNextFrameStartOneDrive) {
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    sound().clearCalls();
    tap(centreOf(t->getCarBody()));
    // No frame runs between the two taps, so the car callback of the first has not happened yet.
    // The second tap must be turned away all the same.
    tap(centreOf(t->getCarBody()));
    EXPECT_EQ(effectsEndingWith("sfx_car_moving_loop.mp3"), 1);
    // 1.6 s is a little more than the 1.5 s drive, so the engine should have stopped. A second
    // loop would show here as an effect still active, since one stop ends one id.
    advance(1.6f);
    EXPECT_EQ(callsNamed("stopEffect").size(), 1u);
    EXPECT_EQ(sound().activeEffects().size(), 0u) << "no engine loop left running";
}

TEST_F(TitleScreenTest, WithTheSoundOffTheDriveAsksNothingOfThePlayer) {
    mz::UserDefault::shared().setIntegerForKey("global_voice", 0);
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    sound().clearCalls();
    tap(centreOf(t->getCarBody()));
    // -1 means that no engine sound was started. The drive still has to reach the map, without
    // passing this value to stopEffect.
    EXPECT_EQ(t->getCarSoundId(), -1);
    advance(1.6f);
    EXPECT_EQ(runningClass(), "SelectionScene");
    EXPECT_TRUE(callsNamed("playEffect").empty());
    EXPECT_TRUE(callsNamed("stopEffect").empty());
}

// ---- buttons

TEST_F(TitleScreenTest, MoreAppsOpensThePublisherSearchPage) {
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    tap(centreOf(t->getMoreAppsButton()));
    auto calls = callsOf("openURL");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], TitleScreen::moreAppsURL());
    const std::string& url = calls[0].args[0];
    const std::string prefix = "market://search?q=pub:";
    // The prefix must match before the rest is examined, because the checks below count from its
    // length. The characters they look for would cut the query short or split it if they appeared
    // unencoded.
    ASSERT_EQ(url.compare(0, prefix.size(), prefix), 0) << url;
    EXPECT_GT(url.size(), prefix.size()) << "the query is not empty";
    EXPECT_EQ(url.find_first_of(" &#\"", prefix.size()), std::string::npos) << url;
    EXPECT_EQ(runningTitle(), t);
}

TEST_F(TitleScreenTest, QueryIsPercentEncoded) {
    // Letters and the marks - . _ ~ stay as they are, and a space becomes %20, not a plus sign.
    // Encoding goes byte by byte: the first letter of the fourth case is two bytes in UTF-8 and
    // gives %C3%84.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Mazegame Kids", "Mazegame%20Kids"},
        {"a-b.c_d~e", "a-b.c_d~e"},
        {"R&D \"Toys\"#1", "R%26D%20%22Toys%22%231"},
        {"Äpfel", "%C3%84pfel"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(TitleScreen::percentEncode(in), out) << in;
}

TEST_F(TitleScreenTest, SettingsButtonOpensTheMainSettingsPanel) {
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    tap(centreOf(t->getSettingButton()));
    frames(1);
    EXPECT_EQ(runningClass(), "SettingScene");
}

// A host that fetches data when it is needed (the browser).
struct FetchingHost : mz::HostServices {
    bool ready = false;
    std::vector<std::string> asked;
    bool dataReady(const std::string& part) override {
        asked.push_back(part);
        return ready;
    }
};

// The settings open once the host has their data.
TEST_F(TitleScreenTest, SettingsWaitForTheirDataWhereTheHostFetchesIt) {
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    auto owned = std::make_unique<FetchingHost>();
    // The plain pointer is taken before ownership moves to HostServices, as the unique_ptr is
    // empty afterwards. It stays good while this host is installed.
    FetchingHost* host = owned.get();
    mz::HostServices::install(std::move(owned));
    tap(centreOf(t->getSettingButton()));
    frames(1);
    EXPECT_EQ(runningTitle(), t) << "the settings opened without their data";
    // The host was installed after start(), so the list begins with the tap and must hold exactly
    // one question.
    EXPECT_EQ(host->asked, std::vector<std::string>{mz::HostServices::kSettingsPart});
    host->ready = true;
    tap(centreOf(t->getSettingButton()));
    frames(1);
    EXPECT_EQ(runningClass(), "SettingScene");
}

// The car's drive ends on the map once the host has the map's data, not before.
TEST_F(TitleScreenTest, TheDriveWaitsForTheMapsDataWhereTheHostFetchesIt) {
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    auto owned = std::make_unique<FetchingHost>();
    FetchingHost* host = owned.get();
    mz::HostServices::install(std::move(owned));
    tap(centreOf(t->getCarBody()));
    // 600 frames are 10 s, far longer than the drive of 90 frames, so the title must be waiting at
    // the end of it. It may ask more than once in that time, which is why the last question is
    // checked and not the number.
    frames(600);
    EXPECT_EQ(runningTitle(), t) << "the map opened without its data";
    ASSERT_FALSE(host->asked.empty());
    EXPECT_EQ(host->asked.back(), mz::HostServices::kMapPart);
    host->ready = true;
    // There is no second tap here, unlike in the settings test: the waiting title has to notice by
    // itself, within 2 s, that the data has come.
    frames(120);
    EXPECT_EQ(runningClass(), "SelectionScene");
}

TEST_F(TitleScreenTest, ButtonsDoNothingDuringTheDrive) {
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    tap(centreOf(t->getCarBody()));
    // The menu is switched off by the car callback in the first frame of the drive, so the buttons
    // are tapped after that frame.
    frames(1);
    tap(centreOf(t->getMoreAppsButton()));
    tap(centreOf(t->getSettingButton()));
    frames(1);
    EXPECT_TRUE(callsOf("openURL").empty());
    EXPECT_EQ(runningTitle(), t);
}

// ---- leaving and coming back

TEST_F(TitleScreenTest, LeavingDropsTheTitleSheetsButKeepsTheGeneralOne) {
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    // An own reference to the title, so that it can still be asked about its sky after the
    // settings have replaced it.
    mz::RefPtr<TitleScreen> keep(t);
    tap(centreOf(t->getSettingButton()));
    frames(1);
    mz::SpriteFrameCache& cache = mz::SpriteFrameCache::shared();
    EXPECT_FALSE(cache.isSheetLoaded(getTexturePath("scene_title-hd.plist")));
    EXPECT_FALSE(cache.isSheetLoaded(getTexturePath("lng_scene_title_sprite-hd.plist")));
    // Checks a single picture as well as the sheets, because dropping a sheet has to take its
    // frames out of the cache too.
    EXPECT_FALSE(cache.hasSpriteFrame("cmp_car.png"));
    EXPECT_TRUE(cache.isSheetLoaded(getTexturePath("general_images-hd.plist")));
    EXPECT_EQ(keep->getSky(), nullptr);
}

TEST_F(TitleScreenTest, ForegroundRebuildsTheTitleThroughFakeScene) {
    TitleScreen* first = start();
    ASSERT_NE(first, nullptr);
    tap(centreOf(first->getMonkeyCar()));
    sound().clearCalls();
    // start() has already caused one ad request, and clearing the sounds does not touch the host's
    // calls. The rebuild is therefore measured against this count.
    std::size_t ads = callsOf("showAd").size();
    titleScene = nullptr;

    AppDelegate delegate;
    delegate.applicationDidEnterBackground();
    delegate.applicationWillEnterForeground();
    frames(1);
    EXPECT_EQ(runningClass(), "FakeScene");
    frames(1);
    TitleScreen* second = runningTitle();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getTag(), 0);
    // Built from scratch: music again, an ad again, the animals at rest, the sheets loaded.
    EXPECT_EQ(callsNamed("playBackgroundMusic").size(), 1u);
    EXPECT_EQ(callsOf("showAd").size(), ads + 1);
    // The first title's monkey was tapped just before leaving, so an arm without actions shows
    // that the movement was not carried over.
    EXPECT_EQ(second->getMonkeyArm()->numberOfRunningActions(), 0u);
    EXPECT_TRUE(mz::SpriteFrameCache::shared().isSheetLoaded(getTexturePath("scene_title-hd.plist")));
    EXPECT_FALSE(second->isCarStarted());
}

TEST_F(TitleScreenTest, ComingBackDuringTheDriveStopsTheEngineLoop) {
    TitleScreen* t = start();
    ASSERT_NE(t, nullptr);
    tap(centreOf(t->getCarBody()));
    // Ten frames are about 0.17 s, so the app leaves early in the drive, with the engine loop
    // playing and its normal stop still far off.
    frames(10);
    titleScene = nullptr;
    AppDelegate delegate;
    delegate.applicationDidEnterBackground();
    delegate.applicationWillEnterForeground();
    frames(2);
    ASSERT_NE(runningTitle(), nullptr);
    EXPECT_EQ(callsNamed("stopEffect").size(), 1u);
    EXPECT_TRUE(sound().activeEffects().empty()) << "the old title's engine loop is stopped";
    // Longer than the 1.5 s of a drive, so a switch to the map left over from the old title would
    // have happened by now.
    advance(2.0f);
    EXPECT_NE(runningTitle(), nullptr) << "the rebuilt title waits; no drive to the map";
}

TEST_F(TitleScreenTest, IsTheGamesFirstScene) {
    mz::RefPtr<mz::Scene> scene = AppDelegate::createTitleScene();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_STREQ(scene->getChildren().front()->className(), "TitleScreen");
    EXPECT_EQ(scene->getChildren().front()->getTag(), 0);
    // The second way to build the scene must also tag the title 0, since runningTitle() and the
    // screens' callers find it by that tag.
    mz::RefPtr<mz::Scene> other = TitleScreen::nodeWithScene();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->getChildByTag(0)->getTag(), 0);
}

}  // namespace
