// The food place: three items, each dragged to its own animal in any order; picking order and
// static bodies between drags, arrival (question fades, item glides to its plate, body leaves the
// world), the finish only with the third item, one hint overlay per animal, and that every item
// reaches its animal along its own hint route.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "Classes/maze/PathLayer.h"
#include "Classes/places/FoodScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Widens x by 568 / 480; heights are not scaled. The cat's plate at layout x 420 thus lies at 497.
constexpr float kStretch = 1.1833333f;
Vec2 frame(float x, float y) {
    return {x * kStretch, y};
}

// The fixed order of the tests: fish for the cat, cheese for the mouse, meat for the dog. The
// arrays of names, tags, questions and routes and the flags of a StackCase are indexed in step
// with it, so reordering one means reordering all.
constexpr int kCharacters[3] = {FoodScene::kCat, FoodScene::kMouse, FoodScene::kDog};

// Fixture for a place without a single player sprite: its helpers reach each item through the
// animal it belongs to.
class FoodSceneTest : public PlaceFixture<FoodScene> {
protected:
    Sprite* item(int character) const { return place->getItem(character); }
    Vec2 at(int character) const { return item(character)->getPosition(); }
    // Moves the body, not the sprite, because the physics body is what leads during play. The tick
    // of zero length lets the place take up the new position without simulated time passing.
    void putItem(int character, Vec2 p) {
        place->getItemBody(character)->SetTransform(LevelLoader::pointsToMeters(p), 0);
        place->tick(0);
    }
    // A contact report carrying only its kind and the item's sprite; the remaining arguments are
    // null, so the handlers must manage with these two.
    LevelContactInfo begin(int character) const {
        return LevelContactInfo(LevelContactInfo::kBegin, item(character), nullptr, nullptr, nullptr,
                                nullptr);
    }
    // Reports an arrival by calling the animal's own handler directly, with no drag and no physics
    // step. Whatever the place puts off until after a step has therefore not happened when this
    // returns; a test has to run a frame for it.
    void arrive(int character) {
        LevelContactInfo info = begin(character);
        if (character == FoodScene::kCat) place->isCatFinished(&info);
        if (character == FoodScene::kMouse) place->isMouseFinished(&info);
        if (character == FoodScene::kDog) place->isDogFinished(&info);
    }
    // Finds an animal's hint overlay by its tag, the base plus the character; null means that none
    // is shown.
    Node* overlay(int character) const { return place->getChildByTag(FoodScene::kHintTagBase + character); }
};

TEST_F(FoodSceneTest, SetUpValues) {
    start();
    ASSERT_NE(place->getLevel(), nullptr);
    EXPECT_EQ(place->getPlayerSprite(), nullptr) << "no single player";
    const char* names[3] = {"cmp_fish", "cmp_cheese", "cmp_meat"};
    const int tags[3] = {1, 3, 5};
    const Vec2 questions[3] = {{418, 206}, {418, 132}, {402, 46}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        Sprite* s = item(kCharacters[i]);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getName(), names[i]);
        EXPECT_EQ(s->getTag(), tags[i]);
        // 1 marks an item still on its way; its arrival sets 0, which the drag tests use as their
        // stop condition.
        EXPECT_EQ(s->getUserData(), 1);
        ASSERT_NE(place->getItemBody(kCharacters[i]), nullptr);
        EXPECT_FLOAT_EQ(place->getItemBody(kCharacters[i])->GetLinearDamping(), 20.0f);
        // Items have odd tags and each goal area the next even one: fish 1 and 2, cheese 3 and 4,
        // meat 5 and 6.
        EXPECT_EQ(place->getLevel()->spritesWithTag(tags[i] + 1).size(), 1u) << "its goal area";
        Sprite* q = place->getQuestion(kCharacters[i]);
        ASSERT_NE(q, nullptr);
        // Only x is stretched: 418 is expected at 494.63 and 402 at 475.7, while y is compared as
        // listed.
        EXPECT_NEAR(q->getPositionX(), frame(questions[i].x, 0).x, 1e-3);
        EXPECT_NEAR(q->getPositionY(), questions[i].y, 1e-3);
        EXPECT_EQ(q->getZOrder(), 1);
        EXPECT_FALSE(place->isReleased(kCharacters[i]));
    }
    EXPECT_EQ(place->getCurrentCharacter(), FoodScene::kNone);
}

// The flags choose which items are piled on one spot; picked is the animal whose item the touch
// must take. With fish and meat there but no cheese, the fish wins and picked is kCat.
struct StackCase {
    bool fish, cheese, meat;  // which items lie on the touched spot
    int picked;
};
class FoodPickOrderTest : public FoodSceneTest, public ::testing::WithParamInterface<StackCase> {};

// Where items overlap, the fish goes before the cheese and the cheese before the meat.
TEST_P(FoodPickOrderTest, FirstInTheFixedOrderWins) {
    start();
    const Vec2 spot{150, 160};
    const bool on[3] = {GetParam().fish, GetParam().cheese, GetParam().meat};
    // Items without a flag stay at their start positions, away from the touch.
    for (int i = 0; i < 3; ++i)
        if (on[i]) putItem(kCharacters[i], spot);
    touchDown(spot);
    EXPECT_EQ(place->getCurrentCharacter(), GetParam().picked);
    ASSERT_NE(place->getMouseJoint(), nullptr);
    // The joint must hold the body of the very item that was chosen; the current character alone
    // would not show that the right body is being dragged.
    EXPECT_EQ(place->getMouseJoint()->GetBodyB(), place->getItemBody(GetParam().picked));
    touchUp(spot);
}

INSTANTIATE_TEST_SUITE_P(Stacks, FoodPickOrderTest,
                         ::testing::Values(StackCase{true, true, true, FoodScene::kCat},
                                           StackCase{false, true, true, FoodScene::kMouse},
                                           StackCase{true, false, true, FoodScene::kCat},
                                           StackCase{false, false, true, FoodScene::kDog}));

TEST_F(FoodSceneTest, PickShrinksTheItemAndOnlyTheDraggedOneMoves) {
    start();
    const Vec2 cheeseAt = at(FoodScene::kMouse);
    touchDown(cheeseAt);
    ASSERT_NE(place->getMouseJoint(), nullptr);
    EXPECT_FLOAT_EQ(item(FoodScene::kMouse)->getScale(), FoodScene::kPickedScale);
    EXPECT_EQ(place->getItemBody(FoodScene::kMouse)->GetType(), b2_dynamicBody);
    EXPECT_EQ(place->getCurrentCharacter(), FoodScene::kMouse);
    // Nothing was picked before, so there is no previous character yet; the second pick further
    // down turns it into kMouse.
    EXPECT_EQ(place->getPreviousCharacter(), FoodScene::kNone);
    EXPECT_EQ(countCalls("playEffect", ".mp3"), 0) << "no sound at a pick";

    // A second finger is not claimed and leaves the drag alone.
    Director::shared().touchDispatcher().touchBegan(77, at(FoodScene::kCat));
    EXPECT_EQ(place->getCurrentCharacter(), FoodScene::kMouse);
    EXPECT_NE(place->getMouseJoint(), nullptr);
    // Lifting the unclaimed finger must not end the first finger's drag, so the joint has to
    // survive this too.
    Director::shared().touchDispatcher().touchEnded(77, at(FoodScene::kCat));
    EXPECT_NE(place->getMouseJoint(), nullptr);

    // along its corridor, which opens to the right
    touchMove(cheeseAt + Vec2(20, 0));
    // The joint pulls the body over several steps and does not place it at the finger, so the
    // cheese gets 20 frames and needs to cover only 5 of the 20 points.
    frames(20);
    EXPECT_GT(at(FoodScene::kMouse).x, cheeseAt.x + 5) << "the cheese follows the finger";
    touchUp(cheeseAt + Vec2(20, 0));
    EXPECT_EQ(place->getMouseJoint(), nullptr);
    // Between drags all three bodies are static, so no item can be pushed out of its place by
    // another one.
    for (int c : kCharacters) EXPECT_EQ(place->getItemBody(c)->GetType(), b2_staticBody) << c;
    EXPECT_FLOAT_EQ(item(FoodScene::kMouse)->getScale(), FoodScene::kPickedScale) << "stays small";

    // Picked again: dynamic again, previous character remembered.
    touchDown(at(FoodScene::kMouse));
    EXPECT_EQ(place->getItemBody(FoodScene::kMouse)->GetType(), b2_dynamicBody);
    // The previous character is the one that was current at the pick, even if it is the same:
    // mouse after mouse gives kMouse, not kNone.
    EXPECT_EQ(place->getPreviousCharacter(), FoodScene::kMouse);
    // A cancelled touch must clean up just like a lifted finger, or the cheese would stay dynamic
    // and tied to a joint nobody holds.
    touchCancel();
    EXPECT_EQ(place->getMouseJoint(), nullptr);
    EXPECT_EQ(place->getItemBody(FoodScene::kMouse)->GetType(), b2_staticBody);
}

TEST_F(FoodSceneTest, EmptySpotsAndDeliveredItemsAreNotClaimed) {
    start();
    touchDown({284, 2});  // on the bottom wall, no item
    EXPECT_EQ(place->getMouseJoint(), nullptr);
    EXPECT_EQ(place->getCurrentCharacter(), FoodScene::kNone);
    touchUp({284, 2});

    arrive(FoodScene::kDog);
    // Longer than the glide to the plate, so the meat lies still and the touch below really lands
    // on it.
    advance(0.6f);
    touchDown(at(FoodScene::kDog));
    EXPECT_EQ(place->getMouseJoint(), nullptr);
    // arrive() reports a contact without a pick, so the current character is still kNone, and a
    // touch on a delivered item must leave it so.
    EXPECT_EQ(place->getCurrentCharacter(), FoodScene::kNone);
    touchUp(at(FoodScene::kDog));
}

// A finger distance from the item and whether the drag survives it; 111 and 113 sit close on
// either side of the 112-point limit.
struct FarCase {
    float distance;
    bool keeps;
};
class FoodFarFingerTest : public FoodSceneTest, public ::testing::WithParamInterface<FarCase> {};

// 0.35 × 320 = 112 points: the item is dropped where it is, static, and can be picked again.
TEST_P(FoodFarFingerTest, DropsTheItemBeyondTheLimit) {
    start();
    const Vec2 p = at(FoodScene::kCat);
    touchDown(p);
    // No frame runs between the touch and this move, so the item is still at p and the offset is
    // exactly the distance between finger and item.
    touchMove(p + Vec2(GetParam().distance, 0));
    EXPECT_EQ(place->getMouseJoint() != nullptr, GetParam().keeps);
    if (!GetParam().keeps) {
        EXPECT_EQ(place->getItemBody(FoodScene::kCat)->GetType(), b2_staticBody);
        // The old finger has to be lifted first: the dropped item is taken up by a new touch, not
        // by the one that lost it.
        touchUp(p);
        touchDown(at(FoodScene::kCat));
        EXPECT_NE(place->getMouseJoint(), nullptr) << "picked again by a new touch";
    }
    touchUp(p);
}

INSTANTIATE_TEST_SUITE_P(Distances, FoodFarFingerTest,
                         ::testing::Values(FarCase{100, true}, FarCase{111, true}, FarCase{113, false},
                                           FarCase{200, false}));

TEST_F(FoodSceneTest, ArrivalFadesTheQuestionAndGlidesTheItemToItsPlate) {
    start();
    // The fish is held by the finger during the arrival, so the test also covers the place taking
    // it away in the middle of a drag.
    touchDown(at(FoodScene::kCat));
    ASSERT_NE(place->getMouseJoint(), nullptr);

    // Only a begin contact counts as an arrival. If an end contact did too, an item merely leaving
    // its goal area would be delivered.
    LevelContactInfo end(LevelContactInfo::kEnd, item(FoodScene::kCat), nullptr, nullptr, nullptr, nullptr);
    place->isCatFinished(&end);
    EXPECT_EQ(item(FoodScene::kCat)->getUserData(), 1) << "an end contact changes nothing";

    arrive(FoodScene::kCat);
    EXPECT_EQ(item(FoodScene::kCat)->getUserData(), 0);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_19_food_cat_success.mp3"), 1);
    // Box2D can report further contacts for the same item before its body is gone, so a repeated
    // begin must not play the sound or start the glide again.
    arrive(FoodScene::kCat);  // handled once
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_19_food_cat_success.mp3"), 1);
    // Box2D does not allow bodies or joints to be destroyed while it reports contacts, so the
    // removal waits for the step to end; one frame is needed before joint and body are gone.
    frames(1);
    EXPECT_EQ(place->getMouseJoint(), nullptr) << "taken from the finger after the sub-step";
    EXPECT_TRUE(place->isReleased(FoodScene::kCat));
    EXPECT_EQ(place->getItemBody(FoodScene::kCat), nullptr);
    // The level must forget the body as well, or a later lookup by sprite would return one that no
    // longer exists.
    EXPECT_EQ(place->getLevel()->bodyOfSprite(item(FoodScene::kCat)), nullptr);
    advance(0.5f);
    EXPECT_NEAR(at(FoodScene::kCat).x, frame(420, 200).x, 0.01);
    EXPECT_NEAR(at(FoodScene::kCat).y, 200, 0.01);
    EXPECT_EQ(place->getQuestion(FoodScene::kCat)->getOpacity(), 0);
    // Only the delivered animal's question fades; the others keep full opacity because their items
    // are still missing.
    EXPECT_EQ(place->getQuestion(FoodScene::kMouse)->getOpacity(), 255);
    // The finger is lifted after its joint has already gone, which must neither fail nor finish
    // the place.
    touchUp(at(FoodScene::kCat));
    EXPECT_FALSE(place->isFinished());
}

TEST_F(FoodSceneTest, OnlyTheThirdItemFinishesThePlace) {
    start();
    arrive(FoodScene::kMouse);
    arrive(FoodScene::kDog);
    // Time passes after two deliveries so that a finish started too early would have a chance to
    // show in the menu, the sound or the saved flag.
    advance(1.5f);
    EXPECT_FALSE(place->isFinished());
    EXPECT_TRUE(menuEnabled());
    EXPECT_EQ(countCalls("playEffect", "sfx_generic_finish_maze.mp3"), 0);
    EXPECT_FALSE(UserDefault::shared().getBoolForKey("is_19_food_finished"));

    // The cat comes last here, so the finish depends on the number of deliveries and not on their
    // order. State, menu, sound and saved flag all change within this call, before another frame
    // runs.
    arrive(FoodScene::kCat);
    EXPECT_TRUE(place->isFinished());
    EXPECT_FALSE(menuEnabled());
    EXPECT_EQ(countCalls("playEffect", "sfx_generic_finish_maze.mp3"), 1);
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_19_food_finished"));
    advance(0.4f);
    EXPECT_EQ(runningClass(), "FoodScene");
    // 1.6 s after the third arrival; the scene change falls between 0.4 and 1.6 s.
    advance(1.2f);
    EXPECT_EQ(runningClass(), "FoodCongratulation");
    EXPECT_EQ(runningKey(), "19_food");
}

TEST_F(FoodSceneTest, OneHintOverlayPerAnimal) {
    start();
    place->hintButtonClicked();  // nothing picked yet: the cat's route
    EXPECT_EQ(place->getCurrentCharacter(), FoodScene::kCat);
    // The cast also checks that the node found by the tag really is a path overlay and not some
    // other child with the same number.
    auto* cat = dynamic_cast<PathLayer*>(overlay(FoodScene::kCat));
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->getZOrder(), 0);
    if (hasPlaceResources()) {
        EXPECT_GT(cat->getPieceCount(), 3);
        EXPECT_TRUE(cat->getPieces().front()->getParent() == cat);
    }
    place->hintButtonClicked();  // the same overlay gets the second press
    EXPECT_EQ(overlay(FoodScene::kCat), cat);

    // A pick and release is enough to change the route: releasing keeps the mouse as the current
    // character, and the next press goes by that.
    touchDown(at(FoodScene::kMouse));
    touchUp(at(FoodScene::kMouse));
    place->hintButtonClicked();
    EXPECT_EQ(overlay(FoodScene::kCat), nullptr) << "replaced by the mouse's route";
    ASSERT_NE(overlay(FoodScene::kMouse), nullptr);

    // Two picks between presses still leave only the current route.
    touchDown(at(FoodScene::kDog));
    touchUp(at(FoodScene::kDog));
    touchDown(at(FoodScene::kCat));
    touchUp(at(FoodScene::kCat));
    place->hintButtonClicked();
    EXPECT_EQ(overlay(FoodScene::kMouse), nullptr);
    EXPECT_EQ(overlay(FoodScene::kDog), nullptr);
    ASSERT_NE(overlay(FoodScene::kCat), nullptr);

    // Any arrival removes the overlay, and only the overlays: the level's sprites stay.
    arrive(FoodScene::kDog);
    EXPECT_EQ(overlay(FoodScene::kCat), nullptr);
    // Tags 1 to 6 are the items and their goal areas. Overlays are removed by tag too, so a clash
    // of numbers would take level sprites out of the scene; their parent shows that none were.
    for (int tag = 1; tag <= 6; ++tag)
        for (Sprite* s : place->getLevel()->spritesWithTag(tag)) EXPECT_EQ(s->getParent(), place) << tag;
}

// Each item reaches its own animal along the polyline of its route in the level document.
TEST_F(FoodSceneTest, EveryItemReachesItsAnimalAlongItsRoute) {
    start();
    const char* routes[3] = {"hint_path", "hint_path_mouse", "hint_path_dog"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(routes[i]);
        LevelPath* route = place->getLevel()->pathWithUniqueName(routes[i]);
        ASSERT_NE(route, nullptr);
        Sprite* s = item(kCharacters[i]);
        // The predicate stops the drag as soon as the arrival has cleared the mark. The sprite can
        // still be asked then, since only its body leaves the world.
        dragUntil(route->points(), 150, [s] { return s->getUserData() == 0; });
        // The drag also ends when the route runs out, so this check tells a delivery from a route
        // that stops short.
        EXPECT_EQ(s->getUserData(), 0);
    }
    EXPECT_TRUE(place->isFinished());
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_19_food_finished"));
}

// The same through the routes the headless host's `hint` uses: the generated hint point lists.
TEST_F(FoodSceneTest, EveryItemReachesItsAnimalAlongItsHintPoints) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated Resources (hint point lists)";
    start();
    // The current item first (the fish before any pick), then whichever is still waiting.
    for (int i = 0; i < 3; ++i) {
        // Asked for anew in each round: after a delivery the list must lead to the next waiting
        // item, here cat, then mouse, then dog.
        std::vector<Vec2> points = place->hintPointsForDrag();
        // Stops the test on a short list, which also protects the front() call below from an empty
        // one.
        ASSERT_GE(points.size(), 5u);
        Sprite* s = item(kCharacters[i]);
        // A drag starts at the first point, so that point must lie on the item or the touch would
        // pick nothing.
        EXPECT_TRUE(s->boundingBox().containsPoint(points.front())) << i;
        dragUntil(points, 150, [s] { return s->getUserData() == 0; });
        EXPECT_EQ(s->getUserData(), 0) << i;
    }
    // With all three delivered there is no item left to lead, and the list is empty.
    EXPECT_TRUE(place->hintPointsForDrag().empty());
    EXPECT_TRUE(place->isFinished());
    advance(1.5f);
    EXPECT_EQ(runningClass(), "FoodCongratulation");
}

TEST_F(FoodSceneTest, LeavesNothingBehind) {
    expectASecondVisitLeavesNothingBehind(
        [&] {
            // The place is left with as much as possible still open: an overlay shown, a finger
            // down, and an item that arrived in mid-drag.
            place->hintButtonClicked();
            touchDown(at(FoodScene::kMouse));
            frames(30);
            arrive(FoodScene::kMouse);
        },
        [&] {
            // Lifts the finger the first lambda left down, so that no touch is carried on beyond
            // this test.
            touchUp({0, 0});
        });
}

}  // namespace
}  // namespace mz::test
