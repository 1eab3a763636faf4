/*
 * Checks when timers scheduled on a node fire, by running a scene for a counted number of frames
 * and comparing the calls. Timers run only while their node is on stage and the Director isn't
 * paused, and their callbacks receive the time that has passed.
 */
#include <gtest/gtest.h>

#include "platform/director/Director.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

class SchedulerTest : public DirectorFixture {};

struct TimerCase {
    const char* name;
    // An interval of 0 means each frame; repeat counts the fires after the first, so 0 fires once.
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    int expectedFires;
};

TEST_F(SchedulerTest, TimerFiresTable) {
    // In the last row fires come at 0.5, 0.75 and 1 s, then stop, although 600 frames run for 10
    // s.
    const TimerCase cases[] = {
        {"every frame", 0, kRepeatForever, 0, 10, 10},
        {"every 1/60 s", 1.0f / 60, kRepeatForever, 0, 600, 600},
        {"every 0.5 s over 2 s", 0.5f, kRepeatForever, 0, 120, 4},
        {"once after 1 s, not before", 0, 0, 1.0f, 59, 0},
        {"once after 1 s", 0, 0, 1.0f, 120, 1},
        {"delay then 2 repeats", 0.25f, 2, 0.5f, 600, 3},
    };
    for (const auto& c : cases) {
        auto scene = Scene::create();
        run(scene);
        int fires = 0;
        scene->schedule(
            "t", [&](float) { ++fires; }, c.interval, c.repeat, c.delay);
        frames(c.frames);
        EXPECT_EQ(fires, c.expectedFires) << c.name;
        Director::shared().end();
    }
}

TEST_F(SchedulerTest, PausedDirectorStopsTimersAndZeroDeltaSkipsTime) {
    auto scene = Scene::create();
    run(scene);
    float total = 0;
    scene->schedule("t", [&](float dt) { total += dt; });
    frames(60);
    EXPECT_NEAR(total, 1.0f, 1e-4);
    Director::shared().pause();
    frames(60);
    EXPECT_NEAR(total, 1.0f, 1e-4);
    // Makes the next frame count as zero time, so the 5 s passed to mainLoop are dropped; the
    // frame after it adds its normal share again.
    Director::shared().setNextDeltaTimeZero(true);
    Director::shared().resume();
    Director::shared().mainLoop(5.0f);  // the time spent in the background
    EXPECT_NEAR(total, 1.0f, 1e-4);
    frames(1);
    EXPECT_NEAR(total, 1.0f + kFrame, 1e-4);
}

TEST_F(SchedulerTest, TimerCanUnscheduleItselfAndScheduleAnother) {
    auto scene = Scene::create();
    run(scene);
    int a = 0, b = 0;
    scene->schedule("a", [&](float) {
        ++a;
        scene->unschedule("a");
        scene->schedule("b", [&](float) { ++b; });
    });
    frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);  // added during frame 1, runs from frame 2 on
}

TEST_F(SchedulerTest, OffStageNodesDoNotTick) {
    auto node = Node::create();
    int fires = 0;
    node->schedule("t", [&](float) { ++fires; });
    frames(5);
    EXPECT_EQ(fires, 0);
    auto scene = Scene::create();
    scene->addChild(node);
    run(scene);
    frames(5);
    EXPECT_EQ(fires, 5);
}

}  // namespace
}  // namespace mz
