// The farm place: its level and set-up values (no music, no moving sound), the decorations, the
// animals' tap reactions, the shearing of the sheep.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/app/Settings.h"
#include "Classes/places/FarmScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Factor for x only: a 480-wide layout stretched to 568 points, since 480 × 1.1833333 = 568, the
// right edge the barn is checked against below.
constexpr float kStretch = 1.1833333f;
// Turns a layout position into a window position. Heights stay as they are: frame(348, 125) gives
// (411.8, 125).
Vec2 frame(float x, float y) {
    return {x * kStretch, y};
}

class FarmSceneTest : public PlaceFixture<FarmScene> {
protected:
    // The base set-up runs first, so the two sound switches keep the values given here, and both
    // are on before a test calls start().
    void SetUp() override {
        PlaceFixture::SetUp();
        global_voice = 1;
        global_backgroundmusic = 1;
    }

    // Compares against the frame held in the shared cache under that name, so the name must belong
    // to a frame that is already loaded.
    bool shows(Sprite* s, const char* frameName) {
        return s->isFrameDisplayed(SpriteFrameCache::shared().spriteFrameByName(frameName));
    }
    // Counts effects whatever their file, where countCalls looks for one file. Tests use it when a
    // sound from any other decoration would also be wrong.
    int effects() {
        int n = 0;
        for (const SoundCall& c : sound().calls())
            if (c.call == "playEffect") ++n;
        return n;
    }
};

TEST_F(FarmSceneTest, SetUpValuesWithoutMusicOrMovingSound) {
    start();
    ASSERT_NE(place->getLevel(), nullptr);
    ASSERT_NE(place->getPlayerSprite(), nullptr);
    EXPECT_FALSE(place->isShearing());
    for (const SoundCall& c : sound().calls()) EXPECT_NE(c.call, "playBackgroundMusic");

    // A grab plays nothing at all: the place has no moving sound.
    const Vec2 roo = place->getPlayerSprite()->getPosition();
    touchDown(roo);
    // The joint proves that the grab really took hold; without it the zero effects below would
    // also hold for a touch that missed.
    EXPECT_NE(place->getMouseJoint(), nullptr);
    EXPECT_EQ(effects(), 0);
    EXPECT_EQ(place->getMovingEffectId(), -1);
    touchUp(roo);
}

TEST_F(FarmSceneTest, DecorationsInTheirOrderAndPlaces) {
    start();
    struct Case {
        Sprite* sprite;
        Vec2 at;
    };
    // Positions are in layout units and pass through frame(), so the pig at 241 is expected at x
    // 285.18.
    const Case cases[] = {
        {place->getSheepBody(), frame(348, 125)}, {place->getSheepWool(), frame(346, 132)},
        {place->getSheepHead(), frame(334, 138)}, {place->getTigerPaw(), frame(436, 132)},
        {place->getPig(), frame(241, 253)},       {place->getPigHead(), frame(229, 258)},
        {place->getCowBody(), frame(174, 32)},    {place->getCowHead(), frame(202, 54)},
        {place->getChickBody(), frame(158, 136)}, {place->getChickWing(), frame(156, 136)},
        {place->getHorse(), frame(442, 90)},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.sprite, nullptr);
        EXPECT_EQ(c.sprite->getParent(), place);
        // With equal z-order, the order in which children were added decides what is drawn on top,
        // which the paw check at the end relies on.
        EXPECT_EQ(c.sprite->getZOrder(), 0);
        EXPECT_NEAR(c.sprite->getPositionX(), c.at.x, 1e-3);
        EXPECT_NEAR(c.sprite->getPositionY(), c.at.y, 1e-3);
    }
    Sprite* barn = place->getBarn();
    // Position plus half the width is the barn's right edge, so the check holds for any picture
    // width as long as the barn is anchored at its middle.
    EXPECT_NEAR(barn->getPositionX() + barn->getContentSize().width / 2, 568, 1e-3)
        << "flush with the right edge";
    EXPECT_NEAR(barn->getPositionY(), 164, 1e-3);
    // The beak is a child of the chick's body, so its position is relative to the body and is not
    // stretched.
    EXPECT_EQ(place->getChickBeak()->getParent(), place->getChickBody());
    EXPECT_EQ(place->getChickBeak()->getPosition(), Vec2(-2, 24));
    // The wing turns about a point on its left edge, 80 % of the way up, so a changed anchor would
    // shift both its resting place and its flap.
    EXPECT_EQ(place->getChickWing()->getAnchorPoint(), Vec2(0, 0.8f));
    // The paw is drawn before the barn, so the barn hides it.
    const auto& kids = place->getChildren();
    auto index = [&kids](Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    EXPECT_LT(index(place->getTigerPaw()), index(barn));
}

// One animal per row. The getters are member pointers because the rows are built before any place
// exists; the test applies them to the running one. The tapped sprite and the moving one may
// differ: a tap on the cow's body shakes its head, while the horse is both.
struct AnimalCase {
    const char* name;
    Sprite* (FarmScene::*tapped)() const;
    Sprite* (FarmScene::*moving)() const;
    const char* sound;
    float busy;
};
class FarmAnimalTest : public FarmSceneTest, public ::testing::WithParamInterface<AnimalCase> {};

TEST_P(FarmAnimalTest, TapPlaysOnceUntilDone) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the place's pictures to hit the animals";
    const AnimalCase& c = GetParam();
    start();
    // Read once before the tap and used for all three taps, so they hit the same spot whatever the
    // animation moves.
    const Vec2 p = (place->*c.tapped)()->getPosition();
    Sprite* moving = (place->*c.moving)();
    tap(p);
    EXPECT_EQ(countCalls("playEffect", c.sound), 1);
    EXPECT_GT(moving->numberOfRunningActions(), 0u);
    // Stops 0.1 s short of the end, then 0.15 s more passes it: for the pig the second tap falls
    // at 1.5 s and the idle check at 1.65 s, around its 1.6 s.
    advance(c.busy - 0.1f);
    tap(p);  // busy: nothing, and the tap goes no further
    EXPECT_EQ(effects(), 1);
    // A busy animal still swallows its tap. If it let the tap through, a sprite beneath such as
    // the sheep or the barn could start the shearing.
    EXPECT_FALSE(place->isShearing());
    advance(0.15f);
    EXPECT_EQ(moving->numberOfRunningActions(), 0u);
    tap(p);
    EXPECT_EQ(countCalls("playEffect", c.sound), 2);
}

// The shared head shake lasts 1.6 s.
INSTANTIATE_TEST_SUITE_P(Animals, FarmAnimalTest,
                         ::testing::Values(AnimalCase{"pig", &FarmScene::getPig, &FarmScene::getPigHead,
                                                      "sfx_scene_10_kangaroo_piggy.mp3", 1.6f},
                                           AnimalCase{"cow", &FarmScene::getCowBody, &FarmScene::getCowHead,
                                                      "sfx_scene_10_kangaroo_cow.mp3", 1.6f},
                                           AnimalCase{"chick", &FarmScene::getChickBody,
                                                      &FarmScene::getChickBeak,
                                                      "sfx_scene_10_kangaroo_chicken.mp3", 1.2f},
                                           AnimalCase{"horse", &FarmScene::getHorse, &FarmScene::getHorse,
                                                      "sfx_scene_10_kangaroo_horse.mp3", 1.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FarmSceneTest, ChickPecksAndFlapsHorsePrancesBackToRest) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the place's pictures";
    start();
    tap(place->getChickBody()->getPosition());
    advance(0.1f);
    EXPECT_TRUE(shows(place->getChickBeak(), "cmp_chick_beak_2.png"));
    EXPECT_LT(place->getChickWing()->getRotation(), 0);
    // 1.25 s after the tap, just past the chick's 1.2 s, so beak and wing must both be back at
    // rest.
    advance(1.15f);
    EXPECT_TRUE(shows(place->getChickBeak(), "cmp_chick_beak_1.png"));
    EXPECT_NEAR(place->getChickWing()->getRotation(), 0, 1e-3);
    EXPECT_EQ(place->getChickWing()->numberOfRunningActions(), 0u);

    tap(place->getHorse()->getPosition());
    advance(0.25f);
    EXPECT_TRUE(shows(place->getHorse(), "cmp_horse_4.png"));
    // 1.75 s after the tap, past the horse's 1.7 s, so the first frame must be showing again.
    advance(1.5f);
    EXPECT_TRUE(shows(place->getHorse(), "cmp_horse_1.png"));
}

TEST_F(FarmSceneTest, ShearingTakesTheWoolAndItGrowsBack) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the place's pictures";
    start();
    Sprite* paw = place->getTigerPaw();
    Sprite* wool = place->getSheepWool();
    // Both rest positions are taken before the tap, because the shearing moves paw and wool and
    // every later check is measured from here.
    const Vec2 pawHome = paw->getPosition();
    const Vec2 woolHome = wool->getPosition();
    tap(place->getSheepBody()->getPosition());
    EXPECT_TRUE(place->isShearing());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_10_kangaroo_sheep.mp3"), 1);
    // The barn starts a shearing too, as the end of this test shows, so an unchanged count means
    // that the running one blocks it.
    tap(place->getBarn()->getPosition());  // shearing: nothing
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_10_kangaroo_sheep.mp3"), 1);

    advance(0.55f);
    EXPECT_NEAR(paw->getPositionX(), pawHome.x - 80, 0.01) << "out of the barn at the sheep";
    advance(0.7f);  // 1.25 s: wool and paw on their way in, the sheep shakes its head
    EXPECT_GT(wool->getPositionX(), woolHome.x + 1);
    EXPECT_GT(place->getSheepHead()->numberOfRunningActions(), 0u);
    // The paw is home again while the wool lies 80 points to the right, still visible; it is
    // hidden somewhere between 1.9 and 2.1 s.
    advance(0.65f);  // 1.9 s
    EXPECT_NEAR(paw->getPositionX(), pawHome.x, 0.01);
    EXPECT_NEAR(wool->getPositionX(), woolHome.x + 80, 0.01);
    EXPECT_TRUE(wool->isVisible());
    // The wool is put back and shrunk while invisible, so the jump from 80 points away is never
    // seen.
    advance(0.2f);  // 2.1 s: hidden, back on the sheep, small
    EXPECT_FALSE(wool->isVisible());
    EXPECT_EQ(wool->getPosition(), woolHome);
    EXPECT_FLOAT_EQ(wool->getScale(), 0.1f);
    // The growth is caught halfway, with the scale strictly between 0.1 and 1, and the place must
    // still count as shearing so that no tap can restart it.
    advance(2.5f);  // 4.6 s: growing
    EXPECT_TRUE(wool->isVisible());
    EXPECT_GT(wool->getScale(), 0.1f);
    EXPECT_LT(wool->getScale(), 1.0f);
    EXPECT_TRUE(place->isShearing());
    // 0.55 + 0.7 + 0.65 + 0.2 + 2.5 + 0.45 = 5.05 s in all; by then wool, paw and the shearing
    // state must be as they were before the tap.
    advance(0.45f);  // 5.05 s
    EXPECT_FLOAT_EQ(wool->getScale(), 1.0f);
    EXPECT_FALSE(place->isShearing());
    EXPECT_EQ(paw->getPosition(), pawHome) << "back behind the barn";

    tap(place->getBarn()->getPosition());  // the barn starts it as well
    EXPECT_TRUE(place->isShearing());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_10_kangaroo_sheep.mp3"), 2);
}

TEST_F(FarmSceneTest, LeavingDropsTheAnimationsAndLeavesNothingBehind) {
    // Filled by the first lambda and read by the second, so the question goes to the scene that
    // was left and not to the one of the second visit.
    FarmScene* left = nullptr;
    expectASecondVisitLeavesNothingBehind(
        [&] {
            // Without the pictures the place may hold no animations, so only a run that has them
            // insists on it.
            EXPECT_TRUE(place->holdsActions() || !hasPlaceResources());
            tap(place->getHorse()->getPosition());
            tap(place->getSheepBody()->getPosition());
            frames(30);
            left = place;
        },
        [&] { EXPECT_FALSE(left->holdsActions()); });
}

}  // namespace
}  // namespace mz::test
