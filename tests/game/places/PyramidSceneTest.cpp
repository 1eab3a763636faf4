// The pyramid place: its level and set-up values, the decorations and the sun's glows, the
// snake's journeys between its two rests, the tap reactions of the other figures.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/app/Settings.h"
#include "Classes/places/PyramidScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Runs the pyramid place by advancing its time in chosen steps, and compares positions, rotations,
// running actions and the recorded sound calls with what is due at that moment. A test first calls
// start(), then taps and advances; the looks are placed just before and just after a reaction's
// end, so a changed duration shows up. Tests that must hit a figure are skipped without the
// generated pictures. The sound switch is a global read by the place, so it has to be set before
// start() and put back afterwards.
constexpr float kStretch = 1.1833333f;
// Turns a position on a 480-wide picture into the 568-wide one: x = 71 becomes about 84.02. Only x
// is stretched; y passes through unchanged.
Vec2 frame(float x, float y) {
    return {x * kStretch, y};
}

class PyramidSceneTest : public PlaceFixture<PyramidScene> {
protected:
    // Both switches are on before the test body runs, so a test that wants silence can still turn
    // the voice off ahead of start().
    void SetUp() override {
        PlaceFixture::SetUp();
        global_voice = 1;
        global_backgroundmusic = 1;
    }
    // The voice switch is global and one test turns it off; without this the silence would carry
    // over into later tests.
    void TearDown() override {
        global_voice = 1;
        PlaceFixture::TearDown();
    }

    // Lets the snake finish crawling in, so that it rests and can be tapped.
    void settleSnake() { advance(2.5f); }
    // Compares against the cached frame of that name, so callers first make sure the pictures are
    // there.
    bool shows(Sprite* s, const char* frameName) {
        return s->isFrameDisplayed(SpriteFrameCache::shared().spriteFrameByName(frameName));
    }
};

TEST_F(PyramidSceneTest, SetUpValues) {
    start();
    ASSERT_NE(place->getLevel(), nullptr);
    ASSERT_NE(place->getPlayerSprite(), nullptr);
    EXPECT_EQ(place->getPlayerSprite()->getUserData(), 1);
    EXPECT_FALSE(place->isSnakeAtTop());
}

TEST_F(PyramidSceneTest, DecorationsSitAtTheirFramePositions) {
    start();
    struct Case {
        Sprite* sprite;
        // Given before the stretch; the loop passes x through frame() and takes y as it is.
        Vec2 at;
        int z;
    };
    const Case cases[] = {
        {place->getSun(), {436, 289}, 1},        {place->getSmallSunGlow(), {436, 289}, 0},
        {place->getBigSunGlow(), {436, 289}, 0}, {place->getCamel(), {66, 180}, 0},
        {place->getScarab(), {388, 152}, 0},     {place->getIbisBody(), {448, 167}, 1},
        {place->getIbisHead(), {442, 172}, 0},   {place->getDancer(), {238, 108}, 0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.sprite, nullptr);
        EXPECT_EQ(c.sprite->getParent(), place);
        EXPECT_NEAR(c.sprite->getPositionX(), frame(c.at.x, 0).x, 1e-3) << c.at.x;
        EXPECT_NEAR(c.sprite->getPositionY(), c.at.y, 1e-3) << c.at.x;
        EXPECT_EQ(c.sprite->getZOrder(), c.z) << c.at.x;
    }
    // The anchor is near the bottom edge, so the head swings about its lower end when the ibis is
    // tapped.
    EXPECT_EQ(place->getIbisHead()->getAnchorPoint(), Vec2(0.5f, 0.1f));
    EXPECT_FLOAT_EQ(place->getSmallSunGlow()->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(place->getBigSunGlow()->getScale(), 0.8f);
    // The snake starts outside the picture, turned, and crawls in at once.
    EXPECT_NEAR(place->getSnake()->getPositionX(), frame(PyramidScene::kLowerEntryX, 0).x, 1e-3);
    EXPECT_NEAR(place->getSnake()->getPositionY(), PyramidScene::kLowerEntryY, 1e-3);
    EXPECT_FLOAT_EQ(place->getSnake()->getRotation(), -60);
    // The snake is still at its entry point here, yet its crawl is already under way as an action.
    EXPECT_GT(place->getSnake()->numberOfRunningActions(), 0u);
}

TEST_F(PyramidSceneTest, GlowsTurnCalmlyForEver) {
    start();
    advance(15);
    // The small glow turns 6 degrees a second and the big one 12 the other way: 15 s give 90 and
    // -180, and 22.5 s give 135 and -270. The second look shows that the turning goes on at the
    // same pace.
    EXPECT_NEAR(place->getSmallSunGlow()->getRotation(), 90, 0.01);
    EXPECT_NEAR(place->getBigSunGlow()->getRotation(), -180, 0.01);
    advance(7.5f);
    EXPECT_NEAR(place->getSmallSunGlow()->getRotation(), 135, 0.01);
    EXPECT_NEAR(place->getBigSunGlow()->getRotation(), -270, 0.01);
}

TEST_F(PyramidSceneTest, SnakeCrawlsInToTheLowerRest) {
    start();
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_7_egypt_snake_loop.mp3"), 1);
    const int id = place->getSnakeSoundId();
    EXPECT_GE(id, 0);
    // Halfway through the crawl the loop must still sound; the pause belongs to the arrival,
    // checked at 2.45 s in all.
    advance(1.2f);
    EXPECT_FALSE(effectCall("pauseEffect", id));
    advance(1.25f);
    EXPECT_NEAR(place->getSnake()->getPositionX(), frame(71, 0).x, 0.01);
    EXPECT_NEAR(place->getSnake()->getPositionY(), 100, 0.01);
    EXPECT_EQ(place->getSnake()->numberOfRunningActions(), 0u);
    // The pause is matched by the id taken at the start, so stopping some other effect would not
    // pass.
    EXPECT_TRUE(effectCall("pauseEffect", id));
    if (hasPlaceResources()) {
        EXPECT_TRUE(shows(place->getSnake(), "anim_worm_1.png"));
    }
}

TEST_F(PyramidSceneTest, SnakeTravelsUpAndBackAndCannotBeInterrupted) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the place's pictures to hit the snake";
    start();
    tap(place->getSnake()->getPosition());  // still crawling in: nothing
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_7_egypt_snake_loop.mp3"), 1);
    EXPECT_FALSE(place->isSnakeAtTop());
    settleSnake();

    tap(place->getSnake()->getPosition());
    // The flag changes with the tap, at the start of the journey, not on arrival.
    EXPECT_TRUE(place->isSnakeAtTop());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_7_egypt_snake_loop.mp3"), 2);
    // Read after the tap, because each journey plays the loop again and the getter gives the
    // latest id.
    const int upId = place->getSnakeSoundId();
    // By now the snake is at y = 357, above the 320-high picture, and has been turned to 60
    // degrees to come back in from the top.
    advance(8);
    EXPECT_NEAR(place->getSnake()->getPositionX(), frame(235, 0).x, 0.01);
    EXPECT_NEAR(place->getSnake()->getPositionY(), 357, 0.01);
    EXPECT_FLOAT_EQ(place->getSnake()->getRotation(), 60);
    tap(place->getSnake()->getPosition());  // travelling: nothing
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_7_egypt_snake_loop.mp3"), 2);
    // 11.5 s in all, just short of the arrival, so the sound must not be paused yet.
    advance(3.5f);
    EXPECT_FALSE(effectCall("pauseEffect", upId));
    advance(0.15f);  // 11.6 s in all
    EXPECT_NEAR(place->getSnake()->getPositionX(), frame(282, 0).x, 0.01);
    EXPECT_NEAR(place->getSnake()->getPositionY(), 287, 0.01);
    EXPECT_TRUE(effectCall("pauseEffect", upId));
    EXPECT_EQ(place->getSnake()->numberOfRunningActions(), 0u);

    tap(place->getSnake()->getPosition());
    EXPECT_FALSE(place->isSnakeAtTop());
    const int downId = place->getSnakeSoundId();
    EXPECT_NE(downId, upId);
    // The way down leaves the picture too and resumes from the same place and angle as the first
    // crawl in, so it ends at the same lower rest.
    advance(8.05f);
    EXPECT_NEAR(place->getSnake()->getPositionX(), frame(PyramidScene::kLowerEntryX, 0).x, 0.01)
        << "jumped to the lower entry";
    EXPECT_NEAR(place->getSnake()->getPositionY(), PyramidScene::kLowerEntryY, 0.01);
    EXPECT_FLOAT_EQ(place->getSnake()->getRotation(), -60);
    advance(4.4f);  // 12.4 s in all, plus a little
    EXPECT_NEAR(place->getSnake()->getPositionX(), frame(71, 0).x, 0.01);
    EXPECT_NEAR(place->getSnake()->getPositionY(), 100, 0.01);
    EXPECT_TRUE(effectCall("pauseEffect", downId));
    EXPECT_EQ(place->getSnake()->numberOfRunningActions(), 0u);
}

TEST_F(PyramidSceneTest, SoundSwitchOffLeavesTheSnakeSilent) {
    // Must come before start(), since the first crawl begins there and would already play its
    // loop.
    global_voice = 0;
    start();
    EXPECT_EQ(place->getSnakeSoundId(), -1);
    advance(2.5f);
    // The journey still runs to its end without sound, so the snake comes to rest as usual.
    EXPECT_EQ(place->getSnake()->numberOfRunningActions(), 0u);
    // Goes through the whole record: with no loop playing, the arrival must not ask for a pause
    // either.
    for (const SoundCall& c : sound().calls()) {
        EXPECT_NE(c.call, "playEffect");
        EXPECT_NE(c.call, "pauseEffect");
    }
}

TEST_F(PyramidSceneTest, SunSpeedsUpItsGlowsForThreeSeconds) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the place's pictures to hit the sun";
    start();
    const Vec2 sun = place->getSun()->getPosition();
    tap(sun);
    tap(sun);  // same frame: the glow is busy already
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_7_egypt_sun.mp3"), 1);
    // The calm endless turn and the fast one run side by side; a third action would mean the
    // second tap was taken.
    EXPECT_EQ(place->getBigSunGlow()->numberOfRunningActions(), 2u);
    const float small0 = place->getSmallSunGlow()->getRotation();
    const float big0 = place->getBigSunGlow()->getRotation();
    advance(1.5f);
    // Much faster than the calm 9 and -18 degrees of 1.5 s.
    EXPECT_GE(place->getSmallSunGlow()->getRotation() - small0, 40);
    // The big glow turns the negative way, so faster means a smaller value here.
    EXPECT_LE(place->getBigSunGlow()->getRotation() - big0, -80);
    tap(sun);  // within 3 s: nothing
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_7_egypt_sun.mp3"), 1);
    // 3.05 s after the first tap the fast turn is gone and the calm one alone is left, which also
    // lets the sun be tapped again.
    advance(1.55f);
    EXPECT_EQ(place->getBigSunGlow()->numberOfRunningActions(), 1u);
    EXPECT_EQ(place->getSmallSunGlow()->numberOfRunningActions(), 1u);
    tap(sun);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_7_egypt_sun.mp3"), 2);
}

// One row of the tap test. The sprites are named through getters because they exist only once the
// place has started. What is tapped and what moves are kept apart for the ibis, whose body takes
// the tap while its head turns.
struct FigureCase {
    const char* name;
    Sprite* (PyramidScene::*sprite)() const;    // what is tapped
    Sprite* (PyramidScene::*animated)() const;  // what moves
    const char* sound;
    float busy;  // seconds
};

class PyramidFigureTest : public PyramidSceneTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(PyramidFigureTest, TapPlaysOnceUntilDone) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the place's pictures to hit the figures";
    const FigureCase& c = GetParam();
    start();
    Sprite* target = (place->*c.sprite)();
    Sprite* moving = (place->*c.animated)();
    // Taken at rest, since the scarab itself moves while it reacts; the later taps go to this same
    // point.
    const Vec2 p = target->getPosition();
    tap(p);
    EXPECT_EQ(countCalls("playEffect", c.sound), 1);
    EXPECT_GT(moving->numberOfRunningActions(), 0u);
    // Looks on both sides of the end: for the scarab's 0.5 s, the tap at 0.4 s is refused, and at
    // 0.55 s the action is over and the next tap plays again.
    advance(c.busy - 0.1f);
    tap(p);  // busy: nothing
    EXPECT_EQ(countCalls("playEffect", c.sound), 1);
    advance(0.15f);
    EXPECT_EQ(moving->numberOfRunningActions(), 0u);
    tap(p);
    EXPECT_EQ(countCalls("playEffect", c.sound), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, PyramidFigureTest,
    ::testing::Values(FigureCase{"scarab", &PyramidScene::getScarab, &PyramidScene::getScarab,
                                 "sfx_scene_7_egypt_scarab.mp3", 0.5f},
                      FigureCase{"camel", &PyramidScene::getCamel, &PyramidScene::getCamel,
                                 "sfx_scene_7_egypt_camel.mp3", 1.8f},
                      FigureCase{"dancer", &PyramidScene::getDancer, &PyramidScene::getDancer,
                                 "sfx_scene_7_egypt_dancer.mp3", 2.4f},
                      FigureCase{"ibis", &PyramidScene::getIbisBody, &PyramidScene::getIbisHead,
                                 "sfx_scene_7_egypt_ibis.mp3", 1.6f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PyramidSceneTest, FigureAnimationsInDetail) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the place's pictures";
    start();
    Sprite* camel = place->getCamel();
    tap(camel->getPosition());
    advance(0.25f);
    EXPECT_TRUE(shows(camel, "cmp_camel_3.png"));
    // 1.85 s in all, just past the camel's 1.8 s.
    advance(1.6f);
    EXPECT_TRUE(shows(camel, "cmp_camel_1.png")) << "the camel's own picture comes back";

    Sprite* dancer = place->getDancer();
    tap(dancer->getPosition());
    // The dance takes 2.4 s, so 1.3 s is just inside its second half; at 2.5 s the mirroring has
    // to be undone.
    advance(1.3f);
    EXPECT_TRUE(dancer->isFlipX()) << "mirrored for the second dance";
    advance(1.2f);
    EXPECT_FALSE(dancer->isFlipX());

    Sprite* head = place->getIbisHead();
    tap(place->getIbisBody()->getPosition());
    // Half of the ibis's 1.6 s, where the head is turned furthest; at 1.65 s it is back at 0.
    advance(0.8f);
    EXPECT_NEAR(head->getRotation(), -120, 0.01);
    advance(0.85f);
    EXPECT_NEAR(head->getRotation(), 0, 0.01);

    Sprite* scarab = place->getScarab();
    const Vec2 rest = scarab->getPosition();
    tap(rest);
    // The middle of the 0.5 s jump, its highest point, 40 above the rest.
    advance(0.25f);
    EXPECT_NEAR(scarab->getPositionY(), rest.y + 40, 0.5);
    advance(0.3f);
    // Compared exactly: a small leftover would add up over repeated taps.
    EXPECT_EQ(scarab->getPosition(), rest);
}

TEST_F(PyramidSceneTest, IbisHeadOutsideTheBodyDoesNothing) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the place's pictures";
    start();
    const Rect body = place->getIbisBody()->boundingBox();
    const Rect head = place->getIbisHead()->boundingBox();
    // A point of the head above the body's box.
    Vec2 p(head.midX(), head.maxY() - 1);
    // Both conditions are checked first, because the tap proves nothing unless the point lies on
    // the head and off the body.
    ASSERT_TRUE(head.containsPoint(p));
    ASSERT_FALSE(body.containsPoint(p));
    tap(p);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_7_egypt_ibis.mp3"), 0);
    EXPECT_EQ(place->getIbisHead()->numberOfRunningActions(), 0u);
}

TEST_F(PyramidSceneTest, LeavingDropsTheActionsAndLeavesNothingBehind) {
    // Filled in by the first function and read by the second, so the visit has to come first and
    // the place must still exist when the second one runs.
    PyramidScene* left = nullptr;
    expectASecondVisitLeavesNothingBehind(
        [&] {
            // Without the pictures the place may hold no actions, so only a run with pictures
            // demands them.
            EXPECT_TRUE(place->holdsActions() || !hasPlaceResources());
            tap(place->getSun()->getPosition());
            tap(place->getCamel()->getPosition());
            // Half a second in, the sun's 3 s and the camel's 1.8 s are both unfinished, so the
            // place is left in mid-reaction.
            frames(30);
            left = place;
        },
        [&] { EXPECT_FALSE(left->holdsActions()); });
}

}  // namespace
}  // namespace mz::test
