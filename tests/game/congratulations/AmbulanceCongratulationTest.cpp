// The ambulance's congratulation on the simulated clock: pop-in, growth, the shaking that starts
// once the figure is full size and never stops, the fade into the map at 4 s; and the road from
// the maze's finish through this scene to the map with the place's key.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Classes/congratulations/AmbulanceCongratulation.h"
#include "Classes/framework/SceneRegistry.h"
#include "Classes/maze/BaseMaze.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Sprite.h"
#include "tests/game/CongratulationTestSupport.h"
#include "tests/game/MazeTestSupport.h"

namespace congrattest {
namespace {

// One step of the simulated clock, in seconds. Tolerances below are multiples of it because a
// change can be noticed only after a whole frame.
constexpr float kFrame = 1.0f / 60.0f;

using AmbulanceCongratulationTest = CongratulationFixture;

// Positions are relative to the figure, so scaling the figure moves body and wheel together. The
// wheel's z-order of -1 puts it behind the body at 0.
TEST_F(AmbulanceCongratulationTest, FigureIsTheBodyInFrontOfTheWheel) {
    AmbulanceCongratulation* c = start<AmbulanceCongratulation>("11_ambulance");
    ASSERT_NE(c, nullptr);
    mz::Node* figure = c->getFigure();
    mz::Sprite* body = c->getAmbulanceBody();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getParent(), figure);
    EXPECT_EQ(body->getZOrder(), 0);
    EXPECT_EQ(body->getPosition(), (mz::Vec2{0, 0}));
    ASSERT_EQ(figure->getChildrenCount(), 2u);
    mz::Node* wheel = nullptr;
    // The wheel has no getter, so it is taken as the child that is not the body; the count of two
    // checked above makes that unambiguous.
    for (mz::Node* n : figure->getChildren())
        if (n != body) wheel = n;
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->getZOrder(), -1);
    EXPECT_EQ(wheel->getPosition(), (mz::Vec2{-6, -73}));
}

// One row per moment of the timeline: what holds from that time on (to within a frame).
TEST_F(AmbulanceCongratulationTest, TimingTable) {
    AmbulanceCongratulation* c = start<AmbulanceCongratulation>("11_ambulance");
    // Sets the zero point for now(), so it has to follow directly on the start of the scene.
    markStart();
    mz::Node* figure = c->getFigure();
    mz::Sprite* body = c->getAmbulanceBody();

    // The condition captures the local pointers by reference and is evaluated while frames run, so
    // the table must not outlive the test body.
    struct Moment {
        const char* what;
        double expected;
        std::function<bool()> holds;
    };
    // Rows must be in time order, since the clock only runs forward. Growth from 0.5 at 0.5 s to
    // 1.0 at 1.5 s passes 0.75 at 1.0 s. The last two conditions do not touch figure or body,
    // whose scene is being replaced by then.
    const std::vector<Moment> table = {
        {"figure at half size", 0.5, [&] { return figure->getScale() >= 0.5f - 1e-3f; }},
        {"figure halfway grown", 1.0, [&] { return figure->getScale() >= 0.75f - 1e-3f; }},
        {"figure full size", 1.5, [&] { return figure->getScale() >= 1.0f; }},
        {"body starts shaking", 1.5, [&] { return body->getPosition().y > 0.0f; }},
        {"fade towards the map starts", 4.0, [&] { return runningFade() != nullptr; }},
        {"map runs", 4.5, [&] { return runningClass() == "SelectionScene"; }},
    };
    double last = 0;
    for (const Moment& m : table) {
        // Nothing happens early: before its time the row does not hold.
        if (m.expected - 2 * kFrame > now()) {
            // Stops two frames short of the expected time, which leaves room for rounding. The
            // second row at 1.5 s skips this loop, as the clock is already there after the first.
            while (now() < m.expected - 2 * kFrame) {
                ASSERT_FALSE(m.holds()) << m.what << " already at " << now();
                frames(1);
            }
        }
        double at = timeWhen(m.holds);
        // The margin of 2.5 frames is about 0.042 s either way.
        EXPECT_NEAR(at, m.expected, 2.5 * kFrame) << m.what;
        last = std::max(last, at);
        // From 4 s on a transition is running in place of the congratulation, so the class is
        // checked for the earlier rows alone.
        if (m.expected < 4.0) {
            EXPECT_EQ(runningClass(), "AmbulanceCongratulation") << m.what;
        }
        // The fade has to be inspected while it runs: by the next row, 0.5 s later, the map has
        // taken its place.
        if (std::string(m.what) == "fade towards the map starts") {
            EXPECT_EQ(fadeColor(), (mz::Color3B{225, 225, 225}));
            EXPECT_FLOAT_EQ(runningFade()->getDuration(), 0.5f);
        }
    }
    // Read once the map is running, so this is the key that was handed over, not the one the
    // congratulation was started with.
    EXPECT_EQ(runningKey(), "11_ambulance");
    EXPECT_GT(last, 4.0);
}

TEST_F(AmbulanceCongratulationTest, FigureShowsFromTheFirstFrameAndGrowsAllTheWay) {
    AmbulanceCongratulation* c = start<AmbulanceCongratulation>("11_ambulance");
    markStart();
    mz::Node* figure = c->getFigure();
    EXPECT_TRUE(figure->isVisible());
    EXPECT_LT(figure->getScale(), 0.12f);
    // Growing every frame, never shrinking, from a tenth to half size by 0.5 s, full size at 1.5 s.
    float prev = figure->getScale();
    // Ends a frame before 1.5 s, so the scale can still be checked to be below 1 before the last
    // step.
    while (now() < 1.5 - kFrame) {
        frames(1);
        EXPECT_TRUE(figure->isVisible());
        EXPECT_GE(figure->getScale(), prev);
        prev = figure->getScale();
        // A window of half a frame on either side picks out the frame nearest to 0.5 s.
        if (std::abs(now() - 0.5) < 0.5 * kFrame) {
            EXPECT_NEAR(figure->getScale(), 0.5f, 0.01f);
        }
    }
    EXPECT_LT(figure->getScale(), 1.0f);
    // Two frames carry the clock past 1.5 s even if the loop stopped a little early.
    advance(2 * kFrame);
    EXPECT_FLOAT_EQ(figure->getScale(), 1.0f);
}

TEST_F(AmbulanceCongratulationTest, ShakingGoesUpAndDownByOneAndAHalfPointsUntilTheSceneIsReplaced) {
    AmbulanceCongratulation* c = start<AmbulanceCongratulation>("11_ambulance");
    markStart();
    mz::Sprite* body = c->getAmbulanceBody();
    advance(1.5f);
    // Both start far outside the possible range, so the first sample replaces them.
    float lo = 1e9f, hi = -1e9f;
    // Sampling ends before the fade at 4 s, and the 2.45 s watched must reach both ends of the
    // movement.
    while (now() < 3.95) {
        frames(1);
        lo = std::min(lo, body->getPosition().y);
        hi = std::max(hi, body->getPosition().y);
        EXPECT_FLOAT_EQ(body->getPosition().x, 0.0f);
    }
    EXPECT_NEAR(lo, 0.0f, 0.05f);
    EXPECT_NEAR(hi, 1.5f, 0.05f);
    // Still shaking at the moment the fade begins.
    EXPECT_EQ(body->numberOfRunningActions(), 1u);
    // Moves to about 4.05 s, after the fade has begun and well before it ends at 4.5 s, so the
    // outgoing scene still exists and its body can be examined.
    advance(0.1f);
    ASSERT_NE(runningFade(), nullptr);
    EXPECT_EQ(body->numberOfRunningActions(), 1u);
}

// Here the scene is made from its class name as a string, so this also depends on the class being
// registered under exactly that name.
TEST_F(AmbulanceCongratulationTest, HeadlessRegistryBuildsItWithTheKey) {
    mz::RefPtr<mz::Scene> scene = SceneRegistry::create("AmbulanceCongratulation", "11_ambulance");
    ASSERT_TRUE(scene);
    run(scene.get());
    EXPECT_EQ(runningClass(), "AmbulanceCongratulation");
    EXPECT_EQ(runningKey(), "11_ambulance");
}

// ---------------------------------------------------------------- from the maze's finish

class FinishToMapTest : public mz::test::MazeFixture {};

// Plays the whole chain through touches: dragging the hero to the goal finishes the maze, and both
// scene changes then follow from the clock alone.
TEST_F(FinishToMapTest, FinishOpensTheAmbulanceCongratulationWhichOpensTheMapWithTheKey) {
    global_backgroundmusic = 1;
    mz::test::TestMaze* maze = startMaze("11_ambulance");
    touchDown(mz::test::kHeroStart);
    // The finger covers the way in 120 steps, so it is halfway at i = 60 and rests on the goal
    // from 120 on. The limit of 240 frames ends the loop if the maze does not finish.
    for (int i = 1; i <= 240 && !maze->isFinished(); ++i) {
        touchMove(mz::test::kHeroStart +
                  (mz::test::kGoalCentre - mz::test::kHeroStart) * std::min(1.0f, i / 120.0f));
        frames(1);
    }
    ASSERT_TRUE(maze->isFinished());
    touchUp(mz::test::kGoalCentre);
    // Times below are measured from here, with the finish noticed at most a frame late.
    const double finishedAt = mz::Director::shared().getTotalTime();
    EXPECT_TRUE(mz::UserDefault::shared().getBoolForKey("is_11_ambulance_finished"));

    auto elapsed = [&] { return mz::Director::shared().getTotalTime() - finishedAt; };
    // Returns null while a transition is running, so the waiting loops stop at a scene that has
    // fully taken over, not at one still fading in.
    auto mainLayer = []() -> mz::Node* {
        mz::Scene* s = mz::Director::shared().getRunningScene();
        if (!s || s->isTransition() || s->getChildrenCount() == 0) return nullptr;
        return s->getChildren().front();
    };
    // The congratulation (after the maze's 0.5 s and its fade) ...
    while (elapsed() < 2.0 && !dynamic_cast<AmbulanceCongratulation*>(mainLayer())) frames(1);
    auto* congratulation = dynamic_cast<AmbulanceCongratulation*>(mainLayer());
    ASSERT_NE(congratulation, nullptr);
    EXPECT_EQ(congratulation->sceneKey(), "11_ambulance");
    // The maze's 0.5 s wait plus a fade of 0.5 s.
    EXPECT_NEAR(elapsed(), 1.0, 3 * kFrame);
    int jingles = 0;
    for (const mz::SoundCall& call : sound().calls())
        if (call.call == "playBackgroundMusic" && call.path.find("sfx_congratulations_") != std::string::npos)
            ++jingles;
    EXPECT_EQ(jingles, 1);

    // ... then the map with the place's key: 0.5 s + 4 s + 0.5 s after the finish.
    mz::RefPtr<mz::Node> keep(congratulation);
    while (elapsed() < 7.0 && !(mainLayer() && std::string(mainLayer()->className()) == "SelectionScene"))
        frames(1);
    ASSERT_NE(mainLayer(), nullptr);
    EXPECT_STREQ(mainLayer()->className(), "SelectionScene");
    auto* holder = dynamic_cast<SceneKeyHolder*>(mainLayer());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->sceneKey(), "11_ambulance");
    // The congratulation's 4 s already run during the fade that brings it in. Counting them from
    // its full appearance at 1.0 s would give 5.5 s instead.
    EXPECT_NEAR(elapsed(), 5.0, 4 * kFrame);
    // The extra reference keeps the replaced layer alive, so it can be checked that its children
    // were released on leaving.
    EXPECT_EQ(keep->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace congrattest
