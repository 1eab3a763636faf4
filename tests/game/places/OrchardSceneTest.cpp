// The orchard place: its set-up values and pictures, the fruits the dragged otter collects (only
// with a real overlap, one at a time, never by a resting otter), the apples popping up and
// dropping, the chipmunk, no far-finger rule.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <set>

#include "Classes/places/OrchardScene.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Drags the otter over the fruits, taps the apples and the chipmunk, and reads the results from
// visibility, user data and counted sounds. Collecting hangs on the finger: a grab opens the drag,
// the otter is put in place, and a finger move takes at most one fruit, which must finish its spin
// before another can go. The apples have a cycle of their own, growing in after set-up, dropping
// on a tap and growing back. The drag helper leaves the finger down, so its callers end with
// touchUp().
class OrchardSceneTest : public PlaceFixture<OrchardScene> {
protected:
    Sprite* fruit(int tag) const {
        for (const auto& f : place->getFruits())
            if (f->getTag() == tag) return f.get();
        return nullptr;
    }
    // Grabs the otter where it stands, puts it onto p and moves the finger there once.
    void dragOnto(Vec2 p) {
        touchDown(player());
        ASSERT_NE(place->getMouseJoint(), nullptr);
        // The otter is set down directly instead of being pulled there through the maze; the
        // single move that follows is what triggers collecting.
        placePlayer(p);
        touchMove(p);
    }
};

TEST_F(OrchardSceneTest, SetUpValues) {
    start();
    ASSERT_NE(place->getPlayerSprite(), nullptr);
    EXPECT_TRUE(place->isChipmunkReady());
}

TEST_F(OrchardSceneTest, FruitsAndOtterPictures) {
    start();
    struct Expect {
        int tag;
        Vec2 at;
    };
    const Expect table[] = {{1, {229, 263}}, {2, {407, 214}}, {3, {306, 42}}, {4, {75, 151}}};
    ASSERT_EQ(place->getFruits().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        Sprite* f = place->getFruits()[i].get();
        EXPECT_EQ(f->getTag(), table[i].tag) << "banana, mangosteen, orange, pineapple";
        EXPECT_NEAR(f->getPositionX(), framePoint(table[i].at.x, 0).x, 1e-3);
        EXPECT_NEAR(f->getPositionY(), table[i].at.y, 1e-3);
        EXPECT_EQ(f->getZOrder(), 5);
        EXPECT_EQ(f->getParent(), place);
    }
    Sprite* otter = place->getPlayerSprite();
    Sprite* kids[] = {place->getBananaBasket(), place->getPineappleBasket(), place->getOrangeBasket(),
                      place->getMangosteenBasket(), place->getOtterArm()};
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_NE(kids[i], nullptr);
        EXPECT_EQ(kids[i]->getParent(), otter);
        // Children of equal z are drawn in order, so the arm as the last covers the baskets. Index
        // 4 is also the one picture that shows before a fruit is taken.
        EXPECT_EQ(otter->getChildren()[i], kids[i]) << "baskets first, the arm in front";
        EXPECT_EQ(kids[i]->isVisible(), i == 4);
    }
    EXPECT_NEAR(place->getChipmunkArm()->getRotation(), 90, 1e-4);
    EXPECT_NEAR(place->getChipmunkArm()->getScale(), 0.5f, 1e-6);
    EXPECT_EQ(place->getChipmunkArm()->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(place->getChipmunkBody()->getZOrder(), -1);
}

struct FruitCase {
    int tag;
    const char* sound;
    // Pointer to the getter of the basket that must appear. It is called on the current place, as
    // the cases are listed before a place exists.
    Sprite* (OrchardScene::*basket)() const;
};
class OrchardFruitTest : public OrchardSceneTest, public ::testing::WithParamInterface<FruitCase> {};

// Each fruit shows only its own basket picture and plays only its own sound.
TEST_P(OrchardFruitTest, DraggedOverTheFruitCollectsIt) {
    start();
    Sprite* f = fruit(GetParam().tag);
    ASSERT_NE(f, nullptr);
    dragOnto(f->getPosition());
    EXPECT_EQ(countCalls("playEffect", GetParam().sound), 1);
    Sprite* own = (place->*GetParam().basket)();
    for (Sprite* b : {place->getBananaBasket(), place->getPineappleBasket(), place->getOrangeBasket(),
                      place->getMangosteenBasket()})
        EXPECT_EQ(b->isVisible(), b == own);
    advance(0.6f);
    EXPECT_FALSE(f->isVisible()) << "spun away and hidden";
    // The finger moves over the spot of the taken fruit again, so its hidden state has to rule it
    // out; otherwise the count would reach 2.
    touchMove(player());
    touchMove(f->getPosition());
    EXPECT_EQ(countCalls("playEffect", GetParam().sound), 1) << "a hidden fruit is never taken again";
    touchUp(player());
}

INSTANTIATE_TEST_SUITE_P(
    Fruits, OrchardFruitTest,
    ::testing::Values(FruitCase{1, "sfx_scene_9_fruits_bananas.mp3", &OrchardScene::getBananaBasket},
                      FruitCase{2, "sfx_scene_9_fruits_blueberry.mp3", &OrchardScene::getMangosteenBasket},
                      FruitCase{3, "sfx_scene_9_fruits_orange.mp3", &OrchardScene::getOrangeBasket},
                      FruitCase{4, "sfx_scene_9_fruits_pineapple.mp3", &OrchardScene::getPineappleBasket}));

TEST_F(OrchardSceneTest, OverlapMustExceedTenPoints) {
    start();
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the pictures (their sizes)";
    Sprite* banana = fruit(1);
    const Rect otter = place->getPlayerSprite()->boundingBox();
    const Rect box = banana->boundingBox();
    // Otter to the left of the banana, its right edge `overlap` points into it.
    auto at = [&](float overlap) { return Vec2(box.minX() + overlap - otter.size.width / 2, box.midY()); };
    // With a banana box starting at x 200 and an otter 40 wide, an overlap of 9 puts the otter's
    // centre at 200 + 9 - 20 = 189 and its right edge at 209. Both share the height midY, which
    // leaves the sideways overlap to decide: 9 is too little and 11 is enough.
    dragOnto(at(9));
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_9_fruits_bananas.mp3"), 0);
    placePlayer(at(11));
    touchMove(at(11));
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_9_fruits_bananas.mp3"), 1);
    touchUp(player());
}

TEST_F(OrchardSceneTest, OnlyAMovingFingerCollects) {
    start();
    // The orange put where the otter rests, clear of the walls.
    Sprite* orange = fruit(3);
    orange->setPosition(player());
    frames(10);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_9_fruits_orange.mp3"), 0)
        << "a resting otter takes nothing";
    touchDown(player());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_9_fruits_orange.mp3"), 0) << "nor does a grab";
    // The finger moves to where it already is: the move event itself counts, not the distance.
    touchMove(player());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_9_fruits_orange.mp3"), 1);
    touchUp(player());
}

TEST_F(OrchardSceneTest, TwoFruitsAtOnceComeOneAfterTheOther) {
    start();
    Sprite* banana = fruit(1);
    Sprite* pineapple = fruit(4);
    pineapple->setPosition(banana->getPosition() + Vec2(4, 0));  // both under the otter
    dragOnto(banana->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_9_fruits_bananas.mp3"), 1);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_9_fruits_pineapple.mp3"), 0);
    advance(0.3f);
    touchMove(banana->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_9_fruits_pineapple.mp3"), 0) << "the banana still spins";
    advance(0.3f);
    // 0.6 s after the banana was taken its spin is over. The otter is put back first, since the
    // simulation has run meanwhile, and another move is needed to take the waiting pineapple.
    placePlayer(banana->getPosition());
    touchMove(banana->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_9_fruits_pineapple.mp3"), 1);
    EXPECT_TRUE(place->getPineappleBasket()->isVisible());
    touchUp(player());
}

TEST_F(OrchardSceneTest, FarFingerKeepsTheOtter) {
    start();
    touchDown(player());
    // The orchard keeps the drag with the finger 200 points away, where the phone place gives it
    // up at 113.
    touchMove(player() + Vec2(0, 200));
    EXPECT_NE(place->getMouseJoint(), nullptr);
    touchUp(player());
}

TEST_F(OrchardSceneTest, ApplesPopUpOneByOne) {
    // Repeated layouts collapse in the set, so a size above 1 proves that at least two of the four
    // visits differ.
    std::set<std::vector<std::pair<float, float>>> layouts;
    start();
    for (int visit = 0; visit < 4; ++visit) {
        if (visit > 0) revisit();
        const auto& apples = place->getApples();
        ASSERT_GE(apples.size(), 5u);
        ASSERT_LE(apples.size(), 7u);
        std::vector<std::pair<float, float>> layout;
        for (const auto& a : apples) {
            EXPECT_EQ(a->getUserData(), 0);
            bool known = false;
            for (Vec2 s : OrchardScene::appleSpots())
                known = known || a->getPosition().distance(framePoint(s.x, s.y)) < 1e-3f;
            EXPECT_TRUE(known);
            layout.emplace_back(a->getPositionX(), a->getPositionY());
        }
        layouts.insert(layout);
        // A seventh apple waits 6 × 0.15 = 0.9 s and grows for 0.2 s, so by 1.1 s the last one has
        // turned its user data from 0 to 1.
        advance(1.5f);  // at most 6 × 0.15 s, then 0.2 s
        for (const auto& a : apples) {
            EXPECT_EQ(a->getParent(), place);
            EXPECT_EQ(a->getZOrder(), 3);
            EXPECT_EQ(a->getUserData(), 1);
        }
    }
    EXPECT_GT(layouts.size(), 1u) << "the spots change from visit to visit";
}

TEST_F(OrchardSceneTest, TappedAppleDropsAndComesBack) {
    start();
    advance(1.5f);
    Sprite* apple = place->getApples().front().get();
    // Out of the chipmunk's and the buttons' way, so the tap reaches the apple.
    apple->setPosition({540, 300});
    tap(apple->getPosition());
    tap(apple->getPosition());  // the same frame: still one drop
    frames(1);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_9_fruits_apple.mp3"), 1);
    advance(0.25f);
    EXPECT_FALSE(apple->isVisible());
    // Counted from the drop, the apple is hidden at 0.25 s, visible again at 2.25 s with user data
    // still 0, and ready at full size at 2.5 s. This tap on the hidden apple must neither sound
    // nor start the cycle over.
    tap(apple->getPosition());
    advance(2.0f);
    EXPECT_TRUE(apple->isVisible());
    EXPECT_EQ(apple->getUserData(), 0);
    advance(0.25f);
    EXPECT_EQ(apple->getUserData(), 1);
    EXPECT_NEAR(apple->getScale(), 1.0f, 1e-4);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_9_fruits_apple.mp3"), 1);
    tap(apple->getPosition());
    frames(1);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_9_fruits_apple.mp3"), 2);
}

TEST_F(OrchardSceneTest, ChipmunkWavesAndBeatsTheAppleBeneath) {
    start();
    // The apple has to be ready before it is moved under the chipmunk; otherwise its lack of
    // reaction would prove nothing.
    advance(1.5f);
    Sprite* body = place->getChipmunkBody();
    Sprite* arm = place->getChipmunkArm();
    const Vec2 bodyAt = body->getPosition(), armAt = arm->getPosition();
    Sprite* apple = place->getApples().front().get();
    apple->setPosition(bodyAt);
    // One tap reaches one item here, whereas overlapping items of the island both answer.
    tap(bodyAt);
    frames(1);  // the scene's sequence starts with the next frame
    EXPECT_FALSE(place->isChipmunkReady());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_9_fruits_chimpunk.mp3"), 1);
    EXPECT_EQ(apple->getUserData(), 1) << "the chipmunk takes the tap";
    advance(0.5f);
    EXPECT_NEAR(body->getPositionX(), bodyAt.x + 10, 0.01);
    EXPECT_NEAR(arm->getPositionY(), armAt.y + 10, 0.01);
    tap(body->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_9_fruits_chimpunk.mp3"), 1) << "busy while out";
    advance(1.0f);
    // 90 - 105 = -15 is the raised angle and the wave swings up to 30 to either side, so a reading
    // from -45 to 15 will do.
    EXPECT_NEAR(arm->getRotation(), 90 - 105, 30.01) << "waving about the raised angle";
    advance(1.25f);
    EXPECT_NEAR(body->getPositionX(), bodyAt.x, 0.01);
    EXPECT_NEAR(arm->getPosition().distance(armAt), 0, 0.01);
    EXPECT_NEAR(arm->getRotation(), 90, 0.01);
    // At 2.75 s the resting pose is back, yet the chipmunk stays busy a moment longer and is ready
    // at 2.85 s.
    EXPECT_FALSE(place->isChipmunkReady());
    advance(0.1f);
    EXPECT_TRUE(place->isChipmunkReady());
}

TEST_F(OrchardSceneTest, FinishesWithoutAnyFruit) {
    start();
    dragTheHintPolyline();
    EXPECT_TRUE(place->isFinished());
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_09_orchard_finished"));
}

TEST_F(OrchardSceneTest, LeavesNothingBehind) {
    expectASecondVisitLeavesNothingBehind(
        [&] {
            advance(0.3f);  // some apples still waiting to pop up
            // The otter is still held when the visit ends, so the drag has to be cleared away with
            // the place; the second function lifts the finger.
            touchDown(player());
            frames(10);
        },
        [&] {
            touchUp({0, 0});
        });
}

}  // namespace
}  // namespace mz::test
