// The home place: bee, bird and spider dragged home in any order, each with its own moving loop
// (all silenced when the finger lifts), arrival with the finishing jump, the finish only with the
// third, one hint overlay per animal, the puddle flashes that never repeat a spot, the lamp, and
// that every animal gets home along its own hint route.

#include <gtest/gtest.h>

#include <functional>

#include "Classes/maze/PathLayer.h"
#include "Classes/places/HomeScene.h"
#include "level/LevelLoader.h"
#include "platform/base/Random.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// The order matters: kLoops and the name and route lists in the tests are read with the same
// index.
constexpr int kAnimals[3] = {HomeScene::kBee, HomeScene::kBird, HomeScene::kSpider};
const char* const kLoops[3] = {"sfx_scene_14_rain_bee_moving.mp3",
                               "sfx_scene_14_rain_bird_flutter_moving.mp3",
                               "sfx_scene_14_rain_spider_moving.mp3"};

class HomeSceneTest : public PlaceFixture<HomeScene> {
protected:
    Sprite* animal(int character) const { return place->getCharacter(character); }
    Vec2 at(int character) const { return animal(character)->getPosition(); }
    // Calls the animal's own handler with a begin contact, so an arrival can be staged without
    // dragging the animal or running the physics.
    void arrive(int character) {
        LevelContactInfo info(LevelContactInfo::kBegin, animal(character), nullptr, nullptr, nullptr,
                              nullptr);
        if (character == HomeScene::kBee) place->isBeeFinished(&info);
        if (character == HomeScene::kBird) place->isBirdFinished(&info);
        if (character == HomeScene::kSpider) place->isSpiderFinished(&info);
    }
    // Overlays are told apart by tag, the base plus the character's value. The result is null
    // while that animal has no overlay.
    Node* overlay(int character) const { return place->getChildByTag(HomeScene::kHintTagBase + character); }
};

TEST_F(HomeSceneTest, SetUpValues) {
    start();
    ASSERT_NE(place->getLevel(), nullptr);
    EXPECT_EQ(place->getPlayerSprite(), nullptr) << "no single player";
    const char* names[3] = {"cmp_bee", "cmp_bird", "cmp_spider"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        Sprite* s = animal(kAnimals[i]);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getName(), names[i]);
        // Animals and homes alternate in the level's tags: bee 1 and its home 2, bird 3 and 4,
        // spider 5 and 6.
        EXPECT_EQ(s->getTag(), 2 * i + 1);
        // 1 means still on its way; arrival sets it to 0, and the drag tests below stop on that
        // change.
        EXPECT_EQ(s->getUserData(), 1);
        ASSERT_NE(place->getCharacterBody(kAnimals[i]), nullptr);
        EXPECT_FLOAT_EQ(place->getCharacterBody(kAnimals[i])->GetLinearDamping(), 20.0f);
        EXPECT_EQ(place->getLevel()->spritesWithTag(2 * i + 2).size(), 1u) << "its home's goal area";
    }
    Sprite* on = place->getLampOn();
    Sprite* off = place->getLampOff();
    ASSERT_TRUE(on && off);
    EXPECT_NEAR(on->getPositionX(), framePoint(198, 224).x, 1e-3);
    EXPECT_NEAR(on->getPositionY(), 224, 1e-3);
    // Both lamp pictures share one spot, so the flicker only has to swap their visibility.
    EXPECT_EQ(off->getPosition(), on->getPosition());
    EXPECT_FALSE(on->isVisible());
    // The unlit picture's user data serves as the lamp's state: 1 when a tap may light it, 0 while
    // it is lit or flickering.
    EXPECT_EQ(off->getUserData(), 1);
    // The puddles exist from the start but are fully transparent until their timers flash them.
    for (int n = 1; n <= 2; ++n) EXPECT_EQ(place->getPuddle(n)->getOpacity(), 0) << n;
    if (hasPlaceResources()) {
        EXPECT_EQ(childrenOfClass("ParticleSystem"), 1) << "the rain";
        for (Node* c : place->getChildren()) {
            if (std::string(c->className()) == "ParticleSystem") {
                EXPECT_EQ(c->getZOrder(), HomeScene::kRainZ);
            }
        }
    }
}

TEST_F(HomeSceneTest, EachAnimalLoopsItsOwnSoundAndLiftingSilencesAll) {
    start();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kLoops[i]);
        const Vec2 p = at(kAnimals[i]);
        touchDown(p);
        ASSERT_NE(place->getMouseJoint(), nullptr);
        EXPECT_EQ(place->getCurrentCharacter(), kAnimals[i]);
        EXPECT_FLOAT_EQ(animal(kAnimals[i])->getScale(), 1.0f) << "not shrunk";
        // Only a dynamic body can be pulled by a mouse joint, so the picked animal has to change
        // type for the drag.
        EXPECT_EQ(place->getCharacterBody(kAnimals[i])->GetType(), b2_dynamicBody);
        EXPECT_EQ(countCalls("playEffect", kLoops[i]), 1);
        const int id = place->getLoopId(kAnimals[i]);
        EXPECT_EQ(lastEffectCall(id), "playEffect");
        // The bird's drag, i = 1, ends with a cancelled touch and the other two with a normal
        // lift. Both endings must release the animal and pause its loop.
        if (i % 2)
            touchCancel();
        else
            touchUp(p);
        EXPECT_EQ(place->getMouseJoint(), nullptr);
        EXPECT_EQ(lastEffectCall(id), "pauseEffect");
        // After the lift all three bodies are static, so a resting animal cannot be pushed about
        // by the one dragged next.
        for (int c : kAnimals) EXPECT_EQ(place->getCharacterBody(c)->GetType(), b2_staticBody) << c;
    }
}

TEST_F(HomeSceneTest, LampLightsOnceUntilItGoesOut) {
    start();
    Sprite* on = place->getLampOn();
    Sprite* off = place->getLampOff();
    tap(off->getPosition());
    // The state changes in the tap itself, before the flicker starts, so a quick second tap finds
    // the lamp already taken.
    EXPECT_EQ(off->getUserData(), 0);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_14_rain_lamp.mp3"), 1);
    frames(2);  // the scene's sequence starts the flicker, which shows the lit lamp at once
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    advance(0.1f);
    EXPECT_FALSE(on->isVisible()) << "flicker";
    EXPECT_TRUE(off->isVisible());
    advance(0.1f);
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    tap(off->getPosition());  // lit: nothing
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_14_rain_lamp.mp3"), 1);
    // About 4.05 s after the flicker began the lamp is out and can be lit again.
    advance(3.85f);
    EXPECT_EQ(off->getUserData(), 1);
    EXPECT_TRUE(off->isVisible());
    EXPECT_FALSE(on->isVisible());
    tap(off->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_14_rain_lamp.mp3"), 2);
}

TEST_F(HomeSceneTest, SecondFingerLightsTheLampWithoutDisturbingTheDrag) {
    start();
    touchDown(at(HomeScene::kBird));
    b2MouseJoint* joint = place->getMouseJoint();
    ASSERT_NE(joint, nullptr);
    // Finger 77 goes straight to the dispatcher, because the fixture's touch helpers drive the
    // finger that holds the bird.
    Director::shared().touchDispatcher().touchBegan(77, place->getLampOff()->getPosition());
    EXPECT_EQ(place->getLampOff()->getUserData(), 0);
    // Comparing the pointer shows that the joint was left alone, not destroyed and made again.
    EXPECT_EQ(place->getMouseJoint(), joint);
    EXPECT_EQ(place->getCurrentCharacter(), HomeScene::kBird);
    // Lifting the second finger must not end a drag that belongs to the first.
    Director::shared().touchDispatcher().touchEnded(77, place->getLampOff()->getPosition());
    EXPECT_EQ(place->getMouseJoint(), joint);
    touchUp(at(HomeScene::kBird));
}

// A raw random number, the spot used last and the spot that must come out.
struct PuddleCase {
    std::uint32_t random;
    Vec2 last;
    Vec2 expected;
};
// The choice of a spot is a static function of its arguments, so these cases need no scene.
class HomePuddleSpotTest : public ::testing::TestWithParam<PuddleCase> {};

TEST_P(HomePuddleSpotTest, NeverTheSpotJustUsed) {
    const PuddleCase& c = GetParam();
    EXPECT_EQ(HomeScene::puddleSpot(HomeScene::puddleTable(), c.random, c.last), c.expected);
}

// The table has six spots. 9 modulo 6 is 3, which picks {123, 160}. Number 1 picks {201, 160}; as
// that was just used, the last entry {279, 59} takes its place. Number 5 picks that last entry
// itself, and if it was just used the first one, {123, 59}, steps in.
INSTANTIATE_TEST_SUITE_P(Spots, HomePuddleSpotTest,
                         ::testing::Values(PuddleCase{0, {0, 0}, {123, 59}},      // first flash: any spot
                                           PuddleCase{9, {0, 0}, {123, 160}},     // modulo 6
                                           PuddleCase{1, {201, 160}, {279, 59}},  // hit: the last entry
                                           PuddleCase{5, {279, 59}, {123, 59}},  // hit on the last: the first
                                           PuddleCase{3, {201, 160}, {123, 160}}));  // no hit: as drawn

TEST_F(HomeSceneTest, PuddlesFlashOnTheirTimersAndNeverRepeatASpot) {
    // The seed is set before the scene starts, so the spots drawn are the same in every run.
    Random::shared().seed(7);
    start();
    Sprite* p1 = place->getPuddle(1);
    Sprite* p2 = place->getPuddle(2);
    advance(3.95f);
    EXPECT_EQ(p1->getOpacity(), 0) << "first flash one interval after the start";
    // 3.95 s and four frames reach just past 4 s, the first puddle's interval.
    frames(4);
    EXPECT_GT(p1->getOpacity(), 200);
    // A flash starts at about half size, grows to 1.2 within the next second and has faded out 1.2
    // s after that.
    EXPECT_NEAR(p1->getScale(), 0.5f, 0.05f);
    // Both puddles write to this one record, so it is read before the second puddle flashes at 5
    // s. It holds unstretched coordinates, hence framePoint below.
    const Vec2 first = place->getLastPuddlePosition();
    EXPECT_NEAR(p1->getPositionX(), framePoint(first.x, 0).x, 1e-3);
    advance(1.0f);
    EXPECT_NEAR(p1->getScale(), 1.2f, 1e-3);
    EXPECT_GT(p2->getOpacity(), 200) << "the second puddle at 5 s";
    advance(1.2f);
    EXPECT_EQ(p1->getOpacity(), 0);

    // Over many flashes of both puddles, no two in a row share a spot.
    Vec2 last = place->getLastPuddlePosition();
    int flashes = 0;
    // 7200 frames are two minutes at 60 frames a second.
    for (int f = 0; f < 60 * 120; ++f) {
        frames(1);
        Vec2 now = place->getLastPuddlePosition();
        // A flash is noticed only by its change of spot. Two flashes within one frame count once.
        if (now != last) ++flashes;
        last = now;
    }
    // Intervals of 4 s and 5 s give about 30 and 24 flashes in two minutes. Some six pairs fall
    // together every 20 s, which leaves about 48, so 40 allows some slack.
    EXPECT_GE(flashes, 40) << "a repeated spot would not be counted";
}

TEST_F(HomeSceneTest, ArrivalJumpsAndOnlyTheThirdFinishes) {
    start();
    touchDown(at(HomeScene::kSpider));
    const int loop = place->getLoopId(HomeScene::kSpider);
    ASSERT_NE(place->getMouseJoint(), nullptr);
    // The sensor also reports when the animal leaves it; only a begin contact may count as an
    // arrival.
    LevelContactInfo end(LevelContactInfo::kEnd, animal(HomeScene::kSpider), nullptr, nullptr, nullptr,
                         nullptr);
    place->isSpiderFinished(&end);
    EXPECT_EQ(animal(HomeScene::kSpider)->getUserData(), 1) << "an end contact changes nothing";

    // The spider arrives while the finger still holds it, the usual case in play.
    arrive(HomeScene::kSpider);
    EXPECT_EQ(animal(HomeScene::kSpider)->getUserData(), 0);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_14_rain_spider_success.mp3"), 1);
    EXPECT_GT(animal(HomeScene::kSpider)->numberOfRunningActions(), 0u) << "the finishing jump";
    frames(1);
    EXPECT_EQ(place->getMouseJoint(), nullptr) << "taken from the finger after the sub-step";
    EXPECT_TRUE(place->isReleased(HomeScene::kSpider));
    // The body is taken out of the level as well, while the sprite stays for its jump.
    EXPECT_EQ(place->getLevel()->bodyOfSprite(animal(HomeScene::kSpider)), nullptr);
    EXPECT_EQ(lastEffectCall(loop), "playEffect") << "the loop goes on until the finger lifts";
    touchUp(at(HomeScene::kSpider));
    EXPECT_EQ(lastEffectCall(loop), "pauseEffect");
    touchDown(at(HomeScene::kSpider));
    EXPECT_EQ(place->getMouseJoint(), nullptr) << "a home animal cannot be picked";
    touchUp(at(HomeScene::kSpider));

    arrive(HomeScene::kBee);
    // The wait gives a finish started too early, after two animals, time to show itself.
    advance(1.5f);
    EXPECT_FALSE(place->isFinished());
    EXPECT_TRUE(menuEnabled());
    EXPECT_FALSE(UserDefault::shared().getBoolForKey("is_14_home_finished"));
    // The bird comes last here, after spider and bee, so the finish has to depend on all three
    // being home and not on a fixed last animal.
    arrive(HomeScene::kBird);
    EXPECT_TRUE(place->isFinished());
    EXPECT_FALSE(menuEnabled());
    EXPECT_EQ(countCalls("playEffect", "sfx_generic_finish_maze.mp3"), 1);
    // The finished flag is stored at once, before the change of scene, so leaving during the delay
    // does not lose it.
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_14_home_finished"));
    advance(1.6f);
    EXPECT_EQ(runningClass(), "HomeCongratulation");
    EXPECT_EQ(runningKey(), "14_home");
}

TEST_F(HomeSceneTest, OneHintOverlayPerAnimal) {
    start();
    place->hintButtonClicked();  // nothing picked yet: the bee's route
    EXPECT_EQ(place->getCurrentCharacter(), HomeScene::kBee);
    Node* bee = overlay(HomeScene::kBee);
    ASSERT_NE(bee, nullptr);
    place->hintButtonClicked();
    EXPECT_EQ(overlay(HomeScene::kBee), bee) << "the second press goes to the same overlay";

    // A short touch is enough to choose the spider for the hint, and the choice outlasts the lift.
    touchDown(at(HomeScene::kSpider));
    touchUp(at(HomeScene::kSpider));
    place->hintButtonClicked();
    // Asking for another animal's route closes the overlay that was open, so the two are not shown
    // together.
    EXPECT_EQ(overlay(HomeScene::kBee), nullptr);
    ASSERT_NE(overlay(HomeScene::kSpider), nullptr);

    // The bird arrives although the open overlay is the spider's.
    arrive(HomeScene::kBird);
    EXPECT_EQ(overlay(HomeScene::kSpider), nullptr) << "any arrival removes the overlays";
    // Tags 1 to 6 cover the three animals and their homes. With the overlays gone, each of these
    // sprites must be a direct child of the place.
    for (int tag = 1; tag <= 6; ++tag)
        for (Sprite* s : place->getLevel()->spritesWithTag(tag)) EXPECT_EQ(s->getParent(), place) << tag;
}

// Each animal gets home along the polyline of its route in the level document.
TEST_F(HomeSceneTest, EveryAnimalGetsHomeAlongItsRoute) {
    start();
    const char* routes[3] = {"hint_path", "hint_path_bird", "hint_path_spider"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(routes[i]);
        LevelPath* route = place->getLevel()->pathWithUniqueName(routes[i]);
        ASSERT_NE(route, nullptr);
        Sprite* s = animal(kAnimals[i]);
        // Here the arrival comes from a real contact in the physics, not from arrive(). The drag
        // stops as soon as the animal's state turns 0.
        dragUntil(route->points(), 150, [s] { return s->getUserData() == 0; });
        // The drag may also run out of points, so the arrival is checked again afterwards.
        EXPECT_EQ(s->getUserData(), 0);
    }
    EXPECT_TRUE(place->isFinished());
}

// The same through the routes the headless host's `hint` uses: the generated hint point lists.
TEST_F(HomeSceneTest, EveryAnimalGetsHomeAlongItsHintPoints) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated Resources (hint point lists)";
    start();
    for (int i = 0; i < 3; ++i) {
        // The points are asked for anew in each round and must belong to the next animal not yet
        // home: bee, then bird, then spider.
        std::vector<Vec2> points = place->hintPointsForDrag();
        ASSERT_GE(points.size(), 5u);
        Sprite* s = animal(kAnimals[i]);
        // A drag starts at the first point, so that point has to lie on the animal or the touch
        // would pick up nothing.
        EXPECT_TRUE(s->boundingBox().containsPoint(points.front())) << i;
        dragUntil(points, 150, [s] { return s->getUserData() == 0; });
        EXPECT_EQ(s->getUserData(), 0) << i;
    }
    EXPECT_TRUE(place->isFinished());
    advance(1.5f);
    EXPECT_EQ(runningClass(), "HomeCongratulation");
}

TEST_F(HomeSceneTest, LeavingMidDragStopsEveryLoop) {
    start();
    touchDown(at(HomeScene::kBird));
    // The id is read before the scene is replaced, since the place must not be touched afterwards.
    const int loop = place->getLoopId(HomeScene::kBird);
    Director::shared().replaceScene(Scene::create());
    frames(3);
    // On leaving, the loop has to be stopped for good; a pause, as after a lift, would keep the
    // sound alive.
    EXPECT_EQ(lastEffectCall(loop), "stopEffect");
    // The finger is still down when the place has gone, so its lift must arrive without trouble.
    touchUp({0, 0});
}

TEST_F(HomeSceneTest, LeavesNothingBehind) {
    expectASecondVisitLeavesNothingBehind(
        [&] {
            place->hintButtonClicked();
            tap(place->getLampOff()->getPosition());
            touchDown(at(HomeScene::kBee));
            // 5.1 s take in the first flash of both puddles and the whole time the lamp is lit,
            // with the bee held throughout.
            advance(5.1f);
            arrive(HomeScene::kBee);
        },
        [&] {
            touchUp({0, 0});
        });
}

}  // namespace
}  // namespace mz::test
