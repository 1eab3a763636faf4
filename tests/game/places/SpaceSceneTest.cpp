// The space place: its level and set-up values, the rocket pointing away from the centre, the
// tap reactions of astronaut, sun, satellite, moon, earth and stars, its own finish.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/maze/PathLayer.h"
#include "Classes/places/SpaceScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Drives one running space place through simulated taps, touches and time, then reads back its
// sprites, physics bodies and the log of sound calls. Tests that use the place call start() first,
// either themselves or through a helper, and the getters are only meaningful after that. Sounds
// are judged by counting logged play calls, so a tap that is ignored shows up as an unchanged
// count. Busy states are checked by stepping the clock to just before and just after the moment a
// reaction should end, so changing an animation's length means changing those steps too.
constexpr float kStretch = 1.1833333f;
// Only x is stretched and y passes through, so frame(60, 0).x is 71. The earth and the maze
// drawing are compared with plain coordinates instead.
Vec2 frame(float x, float y) {
    return {x * kStretch, y};
}

class SpaceSceneTest : public PlaceFixture<SpaceScene> {
protected:
    // Reads the position anew on each call, because the rocket moves. It dereferences the player
    // sprite, so start() must have run.
    Vec2 rocket() const { return place->getPlayerSprite()->getPosition(); }
};

TEST_F(SpaceSceneTest, SetUpValuesAndLevel) {
    start();
    ASSERT_NE(place->getPlayerSprite(), nullptr);
    EXPECT_EQ(place->getLevel()->pathWithUniqueName("BezierNode"), nullptr) << "removed at load";
    EXPECT_NE(place->getLevel()->pathWithUniqueName("hint_path"), nullptr);
    ASSERT_NE(place->getAstronaut(), nullptr);
    b2Body* astronaut = place->getLevel()->bodyOfSprite(place->getAstronaut());
    ASSERT_NE(astronaut, nullptr);
    EXPECT_EQ(astronaut->GetType(), b2_dynamicBody);
    // Box2D's linear damping bleeds off speed over time, so a pushed astronaut slows down instead
    // of drifting on at a constant speed.
    EXPECT_FLOAT_EQ(astronaut->GetLinearDamping(), 5.0f);
}

TEST_F(SpaceSceneTest, DecorationsSitWhereTheyBelong) {
    start();
    EXPECT_EQ(place->getEarth()->getPosition(), Vec2(284, 144));
    EXPECT_EQ(place->getMazeDrawing()->getPosition(), Vec2(284, 144));
    EXPECT_NEAR(place->getMoon()->getPositionX(), frame(60, 0).x, 1e-3);
    EXPECT_NEAR(place->getSun()->getPositionX(), frame(421, 0).x, 1e-3);
    EXPECT_EQ(place->getSun()->getZOrder(), 2);
    EXPECT_EQ(place->getSmallSunGlow()->getPosition(), place->getSun()->getPosition());
    EXPECT_EQ(place->getBigSunGlow()->getPosition(), place->getSun()->getPosition());
    // User data 1 marks the satellite as ready for a tap; it is 0 while a transmission runs.
    EXPECT_EQ(place->getSatellite()->getUserData(), 1);
    EXPECT_EQ(place->getRadioWave()->getParent(), place->getSatellite());
    EXPECT_EQ(place->getRadioWave()->getPosition(), Vec2(66, 66));
    EXPECT_FALSE(place->getRadioWave()->isVisible());
    // This one is an assertion because the lines below index up to star 10, which would read past
    // the end of a shorter list.
    ASSERT_EQ(place->getStars().size(), 11u);
    EXPECT_NEAR(place->getStars()[1]->getPositionX(), frame(147, 0).x, 1e-3);
    EXPECT_FLOAT_EQ(place->getStars()[1]->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(place->getStars()[1]->getRotation(), 60);
    EXPECT_FLOAT_EQ(place->getStars()[2]->getRotation(), -30);
    EXPECT_NEAR(place->getStars()[10]->getPositionY(), 212, 1e-3);
    // The earth turns 5 degrees a second.
    advance(2.0f);
    // Two seconds at 5 degrees give 10; the tolerance of 0.2 degrees allows for 0.04 seconds of
    // difference in stepping.
    EXPECT_NEAR(place->getEarth()->getRotation(), 10, 0.2);
}

// Both bounds are inclusive, so a case with equal bounds demands that exact angle.
struct RotationCase {
    Vec2 at;
    float low, high;
};
// The rotation is a static function of its arguments, so these cases need neither the place
// fixture nor start().
class RocketRotationTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RocketRotationTest, PointsAwayFromTheCentre) {
    const Vec2 centre(284, 160);
    // The last argument is the rotation to keep when the position gives no direction.
    float r = SpaceScene::rocketRotation(GetParam().at, centre, -1);
    EXPECT_GE(r, GetParam().low);
    EXPECT_LE(r, GetParam().high);
}

// Angles run clockwise from straight up: (400, 300) is 116 right of and 140 above the centre,
// about 39.6 degrees. Up and to the left is negative, while straight left is 270 and down and to
// the left lies between 180 and 270. Crossing the left axis therefore jumps by a full turn, which
// looks the same on screen but matters to code comparing the numbers.
INSTANTIATE_TEST_SUITE_P(
    Positions, RocketRotationTest,
    ::testing::Values(RotationCase{{284, 300}, 0, 0}, RotationCase{{400, 300}, 0.1f, 89.9f},
                      RotationCase{{100, 300}, -89.9f, -0.1f}, RotationCase{{284, 20}, 180, 180},
                      RotationCase{{400, 20}, 90.1f, 179.9f}, RotationCase{{100, 20}, 180.1f, 269.9f},
                      RotationCase{{400, 160}, 90, 90}, RotationCase{{100, 160}, 270, 270},
                      // on the centre the direction is undefined: the last one stays
                      RotationCase{{284, 160}, -1, -1}));

TEST_F(SpaceSceneTest, RocketIsTurnedEveryFrame) {
    start();
    frames(2);
    const Vec2 p = rocket();
    // The fallback of 0 is not what comes back here, since the check below requires more than 180.
    const float expected = SpaceScene::rocketRotation(p, Vec2(284, 160), 0);
    EXPECT_NEAR(place->getPlayerSprite()->getRotation(), expected, 1e-3);
    EXPECT_GT(expected, 180) << "starts bottom left of the centre";
}

TEST_F(SpaceSceneTest, AstronautDriftsAndRestartsItsSound) {
    start();
    Sprite* astronaut = place->getAstronaut();
    const Vec2 before = astronaut->getPosition();
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) {
        // The position is read again for each tap because the astronaut has moved since the last
        // one.
        tap(astronaut->getPosition());
        // The log keeps earlier calls, so each pass collects the older ids again. The list may
        // hold duplicates, hence the check for at least three, but its front stays the id of the
        // first sound played.
        for (const SoundCall& c : sound().calls())
            if (c.call == "playEffect" && c.path.find("astronaut") != std::string::npos)
                ids.push_back(int(c.id));
        frames(5);
    }
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_4_space_astronaut.mp3"), 3);
    ASSERT_GE(ids.size(), 3u);
    EXPECT_TRUE(effectCall("stopEffect", ids.front())) << "the previous one stopped";
    EXPECT_GT(astronaut->getPosition().distance(before), 0.5f);
}

// Taps fall at about 0, 0.5 and 1 second. The first two each add a turn to the big glow, and the
// third is ignored because both are still running at 1.5 seconds. Once both have ended, a tap is
// accepted again.
TEST_F(SpaceSceneTest, SunTurnsItsGlowsAtMostTwiceOver) {
    start();
    for (int i = 0; i < 3; ++i) {
        tap(place->getSun()->getPosition());
        advance(0.5f);
    }
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_4_space_sun.mp3"), 2);
    EXPECT_EQ(place->getBigSunGlow()->numberOfRunningActions(), 2u);
    advance(3.05f);
    EXPECT_EQ(place->getBigSunGlow()->numberOfRunningActions(), 0u);
    tap(place->getSun()->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_4_space_sun.mp3"), 3);
}

TEST_F(SpaceSceneTest, SatelliteSendsAndIsBusyMeanwhile) {
    start();
    Sprite* sat = place->getSatellite();
    tap(sat->getPosition());
    // Checked before any time is advanced: the satellite must become busy within the tap itself,
    // or a quick second tap would start another transmission.
    EXPECT_EQ(sat->getUserData(), 0);
    advance(0.6f);
    EXPECT_TRUE(place->getRadioWave()->isVisible());
    tap(sat->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_4_space_sattelite.mp3"), 1);
    // This brings the clock to about 1.1 seconds, still busy; the next 0.15 takes it past the end.
    // The whole reaction must therefore finish between about 1.1 and 1.25 seconds.
    advance(0.5f);
    EXPECT_EQ(sat->getUserData(), 0) << "two shakes and 0.6 s of sending";
    advance(0.15f);
    EXPECT_FALSE(place->getRadioWave()->isVisible());
    EXPECT_EQ(sat->getUserData(), 1);
    tap(sat->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_4_space_sattelite.mp3"), 2);
}

TEST_F(SpaceSceneTest, MoonWobblesOnceAtATime) {
    start();
    tap(place->getMoon()->getPosition());
    frames(1);
    tap(place->getMoon()->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_4_space_moon.mp3"), 1);
    advance(1.25f);
    // The wobble has to end where it began, otherwise each tap would leave the moon tilted a
    // little further.
    EXPECT_NEAR(place->getMoon()->getRotation(), 0, 1e-3);
    tap(place->getMoon()->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_4_space_moon.mp3"), 2);
}

// Laid over each other, the astronaut, the sun, the satellite, the moon and then the earth
// answer in that order; a busy one still takes the tap. The astronaut answers every tap, the sun
// a second one too (a second turn).
TEST_F(SpaceSceneTest, EarlierDecorationTakesTheTapBusyOrNot) {
    // Builds a counter that is evaluated when called, not when the table is written. Inside this
    // test the name hides the fixture's sound().
    auto sound = [this](const char* file) { return [this, file] { return countCalls("playEffect", file); }; };
    // The place is not started in this body, so each row holds functions that look up the sprite
    // and the count later. The last column is true for the two that stay silent when tapped again
    // while busy.
    expectEachRowTakesTheTapBeforeTheNext({
        {"astronaut", [this] { return place->getAstronaut(); }, sound("sfx_scene_4_space_astronaut.mp3"),
         false},
        {"sun", [this] { return place->getSun(); }, sound("sfx_scene_4_space_sun.mp3"), false},
        {"satellite", [this] { return place->getSatellite(); }, sound("sfx_scene_4_space_sattelite.mp3"),
         true},
        {"moon", [this] { return place->getMoon(); }, sound("sfx_scene_4_space_moon.mp3"), true},
        {"earth", [this] { return place->getEarth(); }, sound("sfx_scene_4_space_planet.mp3"), false},
    });
}

TEST_F(SpaceSceneTest, EarthRestartsItsSound) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated pictures for its tap areas";
    start();
    const Vec2 e = place->getEarth()->getPosition() + Vec2(0, 20);  // off the rocket, inside the inset box
    tap(e);
    // The id must be picked up between the two taps; a scan after the second would find the newer
    // sound instead.
    int first = -1;
    for (const SoundCall& c : sound().calls())
        if (c.call == "playEffect" && c.path.find("planet") != std::string::npos) first = int(c.id);
    tap(e);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_4_space_planet.mp3"), 2);
    EXPECT_TRUE(effectCall("stopEffect", first));
}

// Pairs a position in the star list with the number in the sound's file name.
struct StarCase {
    int index;
    int sound;
};
class SpaceStarTest : public SpaceSceneTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(SpaceStarTest, StarPlaysItsNumberAndPulses) {
    start();
    Sprite* star = place->getStars()[GetParam().index].get();
    tap(star->getPosition());
    char name[64];
    std::snprintf(name, sizeof name, "sfx_scene_4_space_star_%d.mp3", GetParam().sound);
    EXPECT_EQ(countCalls("playEffect", name), 1);
    tap(star->getPosition());  // pulsing: no second reaction
    EXPECT_EQ(countCalls("playEffect", name), 1);
    // The pulse must be over by now, as a star with a running action does not answer.
    advance(1.05f);
    EXPECT_EQ(star->numberOfRunningActions(), 0u);
    tap(star->getPosition());
    EXPECT_EQ(countCalls("playEffect", name), 2);
}

// The pairs fit index % 5 + 1: star 4 plays sound 5, star 5 wraps round to 1, and so does star 10,
// the last.
INSTANTIATE_TEST_SUITE_P(Stars, SpaceStarTest,
                         ::testing::Values(StarCase{0, 1}, StarCase{4, 5}, StarCase{5, 1}, StarCase{10, 1}));

TEST_F(SpaceSceneTest, FinishGoesToItsCongratulationWithoutPausingTheLoop) {
    start();
    touchDown(rocket());
    // The id is taken while the finger is down, so that the later checks concern this very loop.
    const int loop = place->getMovingEffectId();
    // The end of a contact must not count as reaching the goal; only the beginning of one does.
    LevelContactInfo end(LevelContactInfo::kEnd, place->getPlayerSprite(), nullptr, nullptr, nullptr,
                         nullptr);
    place->isGameFinished(&end);
    EXPECT_FALSE(place->isFinished());
    LevelContactInfo begin(LevelContactInfo::kBegin, place->getPlayerSprite(), nullptr, nullptr, nullptr,
                           nullptr);
    place->isGameFinished(&begin);
    EXPECT_TRUE(place->isFinished());
    EXPECT_EQ(place->getPlayerSprite()->getUserData(), 0);
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_04_space_finished"));
    EXPECT_EQ(countCalls("playEffect", "sfx_generic_finish_maze.mp3"), 1);
    // Box2D forbids destroying a joint during the step that reports contacts, so the joint is
    // expected to be gone only after a further frame.
    frames(1);
    EXPECT_EQ(place->getMouseJoint(), nullptr);
    EXPECT_FALSE(effectCall("pauseEffect", loop)) << "the finish leaves the loop to the finger";
    touchUp(rocket());
    EXPECT_TRUE(effectCall("pauseEffect", loop));
    advance(1.5f);
    EXPECT_EQ(runningClass(), "SpaceCongratulation");
    EXPECT_EQ(runningKey(), "04_space");
}

// The generated point list is for the centred overlay: pieces sit at list x + 44, unstretched.
TEST_F(SpaceSceneTest, HintPointsMatchTheCentredOverlayAndReachTheGoal) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated Resources (hint point list)";
    start();
    std::vector<Vec2> points = place->hintPointsForDrag();
    ASSERT_GE(points.size(), 10u);
    EXPECT_TRUE(place->getPlayerSprite()->boundingBox().containsPoint(points.front()));
    LevelPath* hint = place->getLevel()->pathWithUniqueName("hint_path");
    EXPECT_LT(points.back().distance(hint->points().back()), 10.0f) << "half a piece spacing";

    place->hintButtonClicked();
    ASSERT_NE(place->getHintLayer(), nullptr);
    Node* firstPiece = place->getHintLayer()->getChildren().front();
    // A piece's position is relative to the hint layer, so it is converted before being compared
    // with a drag point. A list x of 60 belongs at 104 here, whereas frame() would give 71.
    const Vec2 onScreen = place->getHintLayer()->convertToWorldSpace(firstPiece->getPosition());
    EXPECT_LT(onScreen.distance(points.front()), 1.0f);

    // Finishing by this drag shows that the points lead through the maze as a route, beyond having
    // the right two ends.
    dragAlong(points, 120, 0);
    EXPECT_TRUE(place->isFinished());
}

TEST_F(SpaceSceneTest, LeavesNothingBehind) {
    // The first callback leaves things under way, with a satellite and a star tapped and the
    // rocket still held. The second only lifts the finger, at a fixed point, so it does not need
    // the place.
    expectASecondVisitLeavesNothingBehind(
        [&] {
            tap(place->getSatellite()->getPosition());
            tap(place->getStars()[0]->getPosition());
            touchDown(rocket());
            frames(30);
        },
        [&] {
            touchUp({0, 0});
        });
}

}  // namespace
}  // namespace mz::test
