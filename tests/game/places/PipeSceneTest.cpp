// The pipe place: its level and set-up values, the taxi and the bus with their spinning wheels,
// their timed drives in alternating directions, the sprint of a tapped vehicle and its length.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "Classes/app/Settings.h"
#include "Classes/places/PipeScene.h"
#include "level/LevelLoader.h"
#include "platform/base/Random.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

constexpr const char* kCar = "sfx_scene_16_sewers_car.mp3";

class PipeSceneTest : public PlaceFixture<PipeScene> {
protected:
    void SetUp() override {
        PlaceFixture::SetUp();
        global_voice = 1;
        global_backgroundmusic = 1;
        Random::shared().seed(16);
    }

    // Puts a vehicle at x in its lane, driving in the given direction, ready for a tap.
    void poise(Sprite* v, float x, bool leftward, bool isTaxi) {
        v->stopAllActions();
        v->setPositionX(x);
        v->setUserData(1);
        if (isTaxi)
            leftward ? place->taxiLoopingActionCallback2() : place->taxiLoopingActionCallback1();
        else
            leftward ? place->busLoopingActionCallback2() : place->busLoopingActionCallback1();
        v->setFlipX(!leftward);
    }
    // Seconds until the vehicle's x reaches `edge`, stepping frame by frame (at most `limit`).
    float secondsUntilAt(Sprite* v, float edge, float limit) {
        for (int f = 1; f <= static_cast<int>(limit * 60); ++f) {
            frames(1);
            if (std::abs(v->getPositionX() - edge) < 1e-3f) return f / 60.0f;
        }
        return -1;
    }

    // Degrees per second the wheel turns just now (positive: clockwise, forwards on a mirrored vehicle).
    float wheelSpeed(Sprite* w) {
        const float r0 = w->getRotation();
        frames(6);
        return (w->getRotation() - r0) * 10;
    }
};

TEST_F(PipeSceneTest, VehiclesWithTheirWheels) {
    start();
    Sprite* taxi = place->getTaxi();
    Sprite* bus = place->getBus();
    ASSERT_NE(taxi, nullptr);
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(taxi->getParent(), place);
    EXPECT_EQ(bus->getParent(), place);
    EXPECT_EQ(taxi->getZOrder(), 0);
    EXPECT_EQ(bus->getZOrder(), 0);
    EXPECT_NEAR(taxi->getPositionX(), 225, 1e-3);
    EXPECT_NEAR(taxi->getPositionY(), 292, 1e-3);
    EXPECT_NEAR(bus->getPositionX(), 360, 1e-3);
    EXPECT_NEAR(bus->getPositionY(), 297, 1e-3);
    EXPECT_EQ(taxi->getUserData(), 1);
    EXPECT_EQ(bus->getUserData(), 1);
    EXPECT_TRUE(place->taxiGoesLeft());
    EXPECT_TRUE(place->busGoesLeft());
    const Vec2 wheels[4] = {{11, 4}, {31, 4}, {13, 1}, {37, 1}};
    Sprite* all[4] = {place->getTaxiWheel(0), place->getTaxiWheel(1), place->getBusWheel(0),
                      place->getBusWheel(1)};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(all[i], nullptr);
        EXPECT_EQ(all[i]->getParent(), i < 2 ? taxi : bus);
        EXPECT_EQ(all[i]->getPosition(), wheels[i]);
    }
    advance(0.4f);
    for (Sprite* w : all) EXPECT_NEAR(w->getRotation(), -180, 0.01) << "one turn backwards in 0.8 s";
}

TEST_F(PipeSceneTest, NothingCrossesTheScreenUntilTheSecondTimedDrive) {
    start();
    Sprite* taxi = place->getTaxi();
    Sprite* bus = place->getBus();
    advance(4.02f);
    EXPECT_NEAR(taxi->getPositionX(), place->leftEdge(taxi), 1e-3);
    EXPECT_GT(bus->getPositionX(), place->leftEdge(bus));
    advance(1.0f);
    EXPECT_NEAR(bus->getPositionX(), place->leftEdge(bus), 1e-3);
    // The first timed drives go to the left edge again: the vehicles stay out of sight.
    for (int f = 0; f < 15 * 60 - 10; ++f) {
        frames(1);
        ASSERT_LE(taxi->getPositionX(), place->leftEdge(taxi) + 1e-3) << "frame " << f;
        ASSERT_LE(bus->getPositionX(), place->leftEdge(bus) + 1e-3) << "frame " << f;
    }
    EXPECT_FALSE(place->taxiGoesLeft());
    EXPECT_FALSE(place->busGoesLeft());
    // 20 s: both cross to the right, mirrored, wheels turning forwards.
    advance(0.5f);
    EXPECT_GT(taxi->getPositionX(), place->leftEdge(taxi));
    EXPECT_GT(bus->getPositionX(), place->leftEdge(bus));
    EXPECT_TRUE(taxi->isFlipX());
    EXPECT_TRUE(bus->isFlipX());
    EXPECT_NEAR(wheelSpeed(place->getTaxiWheel(0)), 360 / 0.8f, 1);
    EXPECT_NEAR(wheelSpeed(place->getBusWheel(1)), 360 / 1.0f, 1);
    advance(6);
    EXPECT_NEAR(taxi->getPositionX(), place->rightEdge(taxi), 1e-3);
    EXPECT_NEAR(bus->getPositionX(), place->rightEdge(bus), 1e-3);
    EXPECT_TRUE(place->taxiGoesLeft());
    EXPECT_TRUE(place->busGoesLeft());
}

TEST_F(PipeSceneTest, TimedDrivesLastThreeToSixWholeSeconds) {
    start();
    advance(10.0f - 1.0f / 120);  // just before the first timed drive
    std::set<int> seen;
    for (int drive = 0; drive < 10; ++drive) {
        const bool before = place->taxiGoesLeft();
        int f = 1;
        for (; f <= 10 * 60; ++f) {
            frames(1);
            if (place->taxiGoesLeft() != before) break;
        }
        ASSERT_LE(f, 10 * 60) << "the drive ends within its 10 s";
        const float seconds = f / 60.0f;
        const int whole = static_cast<int>(std::lround(seconds));
        EXPECT_NEAR(seconds, whole, 1.5 / 60) << "drive " << drive;
        EXPECT_GE(whole, 3);
        EXPECT_LE(whole, 6);
        seen.insert(whole);
        advance(10.0f - f / 60.0f);
    }
    EXPECT_GE(seen.size(), 2u) << "chosen anew each time";
}

struct SprintCase {
    float x;
    bool leftward;
    float seconds;
};
class PipeSprintLengthTest : public PipeSceneTest, public ::testing::WithParamInterface<SprintCase> {};

TEST_P(PipeSprintLengthTest, LongerTheFurtherToGo) {
    start();
    EXPECT_FLOAT_EQ(place->durationByWidth(GetParam().x, GetParam().leftward), GetParam().seconds);
}

// W = 568: quarter marks at 142, 284 and 426.
INSTANTIATE_TEST_SUITE_P(
    Table, PipeSprintLengthTest,
    ::testing::Values(SprintCase{500, true, 2.0f}, SprintCase{500, false, 0.5f}, SprintCase{400, true, 1.5f},
                      SprintCase{400, false, 1.0f}, SprintCase{200, true, 1.0f}, SprintCase{200, false, 1.5f},
                      SprintCase{50, true, 0.5f}, SprintCase{-60, false, 2.0f},
                      // On a mark a vehicle gets the sprint of the part it is entering, never the shortest.
                      SprintCase{284, true, 1.5f}, SprintCase{142, true, 1.0f}, SprintCase{426, true, 1.5f},
                      SprintCase{284, false, 1.0f}));

TEST_F(PipeSceneTest, TappedTaxiHurriesOnInItsDirection) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the place's pictures to hit the taxi";
    start();
    Sprite* taxi = place->getTaxi();
    poise(taxi, 500, true, true);
    tap({500, 292});
    EXPECT_EQ(countCalls("playEffect", kCar), 1);
    EXPECT_EQ(taxi->getUserData(), 0);
    tap({taxi->getPositionX(), 292});  // sprinting: nothing
    EXPECT_EQ(countCalls("playEffect", kCar), 1);
    EXPECT_NEAR(secondsUntilAt(taxi, place->leftEdge(taxi), 3), 2.0f, 1.5f / 60);
    frames(1);
    EXPECT_FALSE(place->taxiGoesLeft());
    EXPECT_FALSE(taxi->isFlipX());
    EXPECT_NEAR(wheelSpeed(place->getTaxiWheel(0)), -360 / 0.5f, 1) << "the fast wheels go on";

    poise(taxi, 500, false, true);
    tap({500, 292});
    EXPECT_EQ(countCalls("playEffect", kCar), 2);
    EXPECT_NEAR(secondsUntilAt(taxi, place->rightEdge(taxi), 3), 0.5f, 1.5f / 60);
    frames(1);
    EXPECT_TRUE(place->taxiGoesLeft());
    EXPECT_TRUE(taxi->isFlipX()) << "keeps its flip";
    EXPECT_NEAR(wheelSpeed(place->getTaxiWheel(1)), 360 / 0.5f, 1);
}

TEST_F(PipeSceneTest, NextTimedDriveMakesATappedVehicleTappableAgain) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the place's pictures to hit the bus";
    start();
    Sprite* bus = place->getBus();
    tap(bus->getPosition());
    EXPECT_EQ(countCalls("playEffect", kCar), 1);
    EXPECT_EQ(bus->getUserData(), 0);
    advance(9.9f);
    EXPECT_EQ(bus->getUserData(), 0);
    advance(0.2f);
    EXPECT_EQ(bus->getUserData(), 1);
}

TEST_F(PipeSceneTest, OneTapCanSendOffBoth) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the place's pictures to hit the vehicles";
    start();
    poise(place->getTaxi(), 300, true, true);
    poise(place->getBus(), 310, false, false);
    tap({305, 294});
    EXPECT_EQ(countCalls("playEffect", kCar), 2);
    EXPECT_EQ(place->getTaxi()->getUserData(), 0);
    EXPECT_EQ(place->getBus()->getUserData(), 0);
    advance(1.6f);  // 1.5 s each: the taxi from the middle to the left, the bus to the right
    EXPECT_NEAR(place->getTaxi()->getPositionX(), place->leftEdge(place->getTaxi()), 1e-3);
    EXPECT_NEAR(place->getBus()->getPositionX(), place->rightEdge(place->getBus()), 1e-3);
}

// Each vehicle answers on its own: one still hurrying off neither takes the tap from the other
// nor starts again.
TEST_F(PipeSceneTest, BusyVehicleLetsTheOtherGo) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the place's pictures to hit the vehicles";
    const struct {
        const char* busy;
        bool taxiReady, busReady;
    } cases[] = {{"none", true, true}, {"taxi", false, true}, {"bus", true, false}, {"both", false, false}};
    for (const auto& c : cases) {
        if (place)
            revisit();
        else
            start();
        poise(place->getTaxi(), 300, true, true);
        poise(place->getBus(), 310, false, false);
        place->getTaxi()->setUserData(c.taxiReady ? 1 : 0);
        place->getBus()->setUserData(c.busReady ? 1 : 0);
        const int before = countCalls("playEffect", kCar);
        tap({305, 294});
        EXPECT_EQ(countCalls("playEffect", kCar) - before, int{c.taxiReady} + int{c.busReady}) << c.busy;
        EXPECT_EQ(place->getTaxi()->numberOfRunningActions() > 0, c.taxiReady) << c.busy;
        EXPECT_EQ(place->getBus()->numberOfRunningActions() > 0, c.busReady) << c.busy;
    }
}

TEST_F(PipeSceneTest, LeavesNothingBehind) {
    expectASecondVisitLeavesNothingBehind(
        [&] {
            tap(place->getTaxi()->getPosition());
            advance(11);
        },
        [&] {
            advance(11);  // no timer of the old place runs any more
        });
}

}  // namespace
}  // namespace mz::test
