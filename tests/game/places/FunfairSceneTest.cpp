// The funfair place: its set-up values and decorations, the balloon's crossings and its hurried
// flight when tapped, the blinking carousel and wheel, the upright cabins, the celebration finish
// with its fireworks and own congratulation.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/places/FunfairScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

class FunfairSceneTest : public PlaceFixture<FunfairScene> {
protected:
    // Width of the window in points, used for the balloon's turning point 50 points beyond the
    // right edge.
    float W() const { return Director::shared().getWinSize().width; }
    // Reports the player's arrival straight to the finish handler, without a drag, and can be
    // called repeatedly to imitate repeated contacts.
    void finishNow() {
        LevelContactInfo begin(LevelContactInfo::kBegin, place->getPlayerSprite(), nullptr, nullptr, nullptr,
                               nullptr);
        place->isGameFinished(&begin);
    }
};

TEST_F(FunfairSceneTest, SetUpValues) {
    start();
    ASSERT_NE(place->getPlayerSprite(), nullptr);

    EXPECT_NEAR(place->getCarousel()->getPositionX(), framePoint(142, 222).x, 1e-3);
    EXPECT_NEAR(place->getWheel()->getPositionY(), 155, 1e-3);
    EXPECT_EQ(place->getWheel()->getZOrder(), -1);
    EXPECT_EQ(place->getWheelLight()->getParent(), place->getWheel());
    // Twelve cabins and the light hang in the wheel.
    EXPECT_EQ(place->getWheel()->getChildrenCount(), 13u);
}

TEST_F(FunfairSceneTest, CabinsHangUprightWhileTheWheelTurns) {
    start();
    // Four looks, at 7.3, 14.6, 21.9 and 29.2 s, so the cabins are checked at several wheel angles
    // and not only near the start.
    for (int t = 0; t < 4; ++t) {
        advance(7.3f);
        EXPECT_GT(std::fabs(place->getWheel()->getRotation()), 1.0f);
        for (Node* c : place->getWheel()->getChildren()) {
            // The light is fixed to the wheel and turns with it, so it is the one child left out.
            if (c == place->getWheelLight()) continue;
            // A child's rotation adds to its parent's, so a cabin is upright when the two cancel
            // out: wheel at 90 and cabin at -90 give 0. The remainder also accepts sums of whole
            // turns.
            EXPECT_NEAR(std::fmod(c->getRotation() + place->getWheel()->getRotation(), 360.0f), 0.0f, 1e-2);
            // Anchored at its top middle, a cabin swings below its point on the wheel instead of
            // turning about its own centre.
            EXPECT_EQ(c->getAnchorPoint(), Vec2(0.5f, 1));
        }
    }
}

TEST_F(FunfairSceneTest, BalloonCrossesLeftThenRightEveryTenSeconds) {
    start();
    Sprite* b = place->getBalloon();
    EXPECT_TRUE(place->getBalloonDirection()) << "the first crossing goes left";
    // Just past the 8 s of a crossing: the balloon waits 50 points beyond the left edge until the
    // next one starts at 10 s.
    advance(8.05f);
    EXPECT_NEAR(b->getPositionX(), -50, 0.01);
    advance(2.0f);
    EXPECT_FALSE(place->getBalloonDirection());
    // 18.05 s in all, so the second crossing, begun at 10 s, has reached the right side: at 618 in
    // a 568-point window.
    advance(8.0f);
    EXPECT_NEAR(b->getPositionX(), W() + 50, 0.01);
    EXPECT_NEAR(b->getPositionY(), FunfairScene::kBalloonY, 0.01);
}

// The flight time depends on the quarter of the window the balloon is in, so it hurries without
// becoming absurdly fast or slow: from 500, above 426, it takes 2 s, and from 100, below 142, only
// 0.25 s.
struct FlightCase {
    float startX;   // the balloon is put here during the first (leftward) crossing
    float seconds;  // flight time to beyond the left edge
};
class FunfairBalloonFlightTest : public FunfairSceneTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FunfairBalloonFlightTest, TappedBalloonHurriesOnByTheDistanceLeft) {
    start();
    Sprite* b = place->getBalloon();
    frames(1);
    b->setPosition(GetParam().startX, FunfairScene::kBalloonY);
    // The crossing would go on moving the balloon away from the start position set above, so it is
    // stopped before the tap.
    b->stopActionByTag(FunfairScene::kBalloonCrossingTag);
    tap(b->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_3_lunapark_balloon.mp3"), 1);
    EXPECT_EQ(b->getActionByTag(FunfairScene::kBalloonCrossingTag), nullptr);
    ASSERT_NE(b->getActionByTag(FunfairScene::kBalloonFlightTag), nullptr);
    // Checks 0.05 s before and 0.05 s after the expected end, which fixes the flight time to
    // within a tenth of a second.
    advance(GetParam().seconds - 0.05f);
    EXPECT_GT(b->getPositionX(), -50.0f);
    advance(0.1f);
    EXPECT_NEAR(b->getPositionX(), -50, 0.01);
    // The hurried flight keeps the direction of the crossing it replaces.
    EXPECT_TRUE(place->getBalloonDirection());
}

// 568-point window: the bands are above 426, 284 and 142 points.
INSTANTIATE_TEST_SUITE_P(Distances, FunfairBalloonFlightTest,
                         ::testing::Values(FlightCase{500, 2}, FlightCase{400, 1}, FlightCase{200, 0.5f},
                                           FlightCase{100, 0.25f}));

TEST_F(FunfairSceneTest, TappedBalloonKeepsTheTenSecondCycle) {
    start();
    advance(3);
    tap(place->getBalloon()->getPosition());
    // 3 + 7.05 = 10.05 s. The tap ends the first crossing early, but it must not shift or cancel
    // the start of the next one at 10 s.
    advance(7.05f);  // the next crossing starts on time, heading right
    EXPECT_FALSE(place->getBalloonDirection());
    EXPECT_NE(place->getBalloon()->getActionByTag(FunfairScene::kBalloonCrossingTag), nullptr);
}

struct BlinkCase {
    const char* what;
    const char* sound;
};
class FunfairBlinkTest : public FunfairSceneTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(FunfairBlinkTest, BlinksOnceUntilItIsDone) {
    start();
    const bool merry = std::string(GetParam().what) == "carousel";
    Sprite* target = merry ? place->getCarousel() : place->getWheel();
    // For the wheel the blinking is counted on its light, because the wheel itself goes on turning
    // and says nothing about the blink.
    Sprite* blinking = merry ? place->getCarousel() : place->getWheelLight();
    Vec2 p = target->getPosition();
    // The light's position is relative to the turning wheel, so it is converted to the window
    // position a tap needs.
    if (!merry) p = place->getWheel()->convertToWorldSpace(place->getWheelLight()->getPosition());
    tap(p);
    EXPECT_EQ(blinking->numberOfRunningActions(), 1u);
    advance(0.5f);
    tap(p);  // still blinking: nothing
    EXPECT_EQ(countCalls("playEffect", GetParam().sound), 1);
    // 1.05 s after the first tap, just past the blink's 2 × 0.1 × 5 = 1 s, so the next tap must be
    // accepted again.
    advance(0.55f);  // 2 frames × 0.1 s × 5
    EXPECT_EQ(blinking->numberOfRunningActions(), 0u);
    tap(p);
    EXPECT_EQ(countCalls("playEffect", GetParam().sound), 2);
}

INSTANTIATE_TEST_SUITE_P(Rides, FunfairBlinkTest,
                         ::testing::Values(BlinkCase{"carousel", "sfx_scene_3_lunapark_carousel.mp3"},
                                           BlinkCase{"wheel", "sfx_scene_3_lunapark_spinner.mp3"}));

// Laid over each other, the balloon, the carousel and the wheel answer in that order; the
// balloon reacts to every tap.
TEST_F(FunfairSceneTest, EarlierRideTakesTheTapBusyOrNot) {
    // Builds a counter for one file. It counts when it is called, not when the row is made, so it
    // can be compared before and after a tap.
    auto sound = [this](const char* file) { return [this, file] { return countCalls("playEffect", file); }; };
    expectEachRowTakesTheTapBeforeTheNext({
        {"balloon", [this] { return place->getBalloon(); }, sound("sfx_scene_3_lunapark_balloon.mp3"), false},
        {"carousel", [this] { return place->getCarousel(); }, sound("sfx_scene_3_lunapark_carousel.mp3"),
         true},
        {"wheel", [this] { return place->getWheel(); }, sound("sfx_scene_3_lunapark_spinner.mp3"), true},
    });
}

TEST_F(FunfairSceneTest, FinishCelebratesThenShowsTheFunfairCongratulation) {
    start();
    // A blink already running is the special case: the finish starts the wheel's blink but leaves
    // the carousel's alone, so each sound is counted once.
    tap(place->getCarousel()->getPosition());  // already blinking at the finish
    finishNow();
    finishNow();  // a second report changes nothing
    EXPECT_TRUE(place->isFinished());
    EXPECT_EQ(place->getPlayerSprite()->getUserData(), 0);
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_03_funfair_finished"));
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_3_lunapark_carousel.mp3"), 1) << "not restarted";
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_3_lunapark_spinner.mp3"), 1);
    // This place celebrates with its rides' sounds instead of the shared finish sound.
    EXPECT_EQ(countCalls("playEffect", "sfx_generic_finish_maze.mp3"), 0);
    EXPECT_EQ(place->getLastFireworkOrder().size(), 20u);
    if (hasPlaceResources()) {
        // The fireworks start one after another: after a single frame there is at least one but
        // not yet all 20, and after 3.1 s more all are there.
        frames(1);
        const int first = childrenOfClass("ParticleSystem");
        EXPECT_GE(first, 1);
        EXPECT_LT(first, 20);
        advance(3.1f);
        EXPECT_EQ(childrenOfClass("ParticleSystem"), 20);
    } else {
        // Without pictures the same time still has to pass, so that the scene checks below happen
        // at the same point of the celebration.
        advance(3.1f);
    }
    EXPECT_EQ(runningClass(), "FunfairScene");
    // About 4.6 s after the finish; the change to the congratulation comes after the 3.1 s at
    // which the place was still running.
    advance(1.5f);
    EXPECT_EQ(runningClass(), "FunfairCongratulation");
    EXPECT_EQ(runningKey(), "03_funfair");
}

TEST_F(FunfairSceneTest, ShuffleKeepsTheSpotsAndDiffersBetweenCalls) {
    std::vector<std::string> a = FunfairScene::fireworkSpots();
    std::vector<std::string> b = FunfairScene::fireworkSpots();
    std::vector<std::string> sa = FunfairScene::shuffle(a);
    std::vector<std::string> sb = FunfairScene::shuffle(b);
    // The argument itself is reordered and also returned, so a caller who needs the original order
    // must keep a copy.
    EXPECT_EQ(sa, a) << "shuffled in place, returned as a copy";
    // Both lists started out equal, so a difference can only come from the shuffling.
    EXPECT_NE(sa, sb);
    // Sorting removes the order, so the comparison shows that no spot was lost, added or doubled.
    std::sort(sa.begin(), sa.end());
    std::vector<std::string> all = FunfairScene::fireworkSpots();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(sa, all);
    // A random value can only be sampled, so 100 draws are checked against both limits, which are
    // themselves allowed.
    for (int i = 0; i < 100; ++i) {
        float v = FunfairScene::randomValueBetween(0.1f, 0.15f);
        EXPECT_GE(v, 0.1f);
        EXPECT_LE(v, 0.15f);
    }
}

TEST_F(FunfairSceneTest, LeavesNothingBehind) {
    expectASecondVisitLeavesNothingBehind([&] {
        tap(place->getCarousel()->getPosition());
        // Leaves in the middle of the celebration, with a blink begun by hand and the finish under
        // way, so its pending actions must be dropped with the scene.
        finishNow();
        frames(30);
    });
}

}  // namespace
}  // namespace mz::test
