// The maze's frame loop: how a frame is cut into world steps, the after-step hook per sub-step,
// sprites following their bodies, the set-up order and what leaving the stage frees.

#include <gtest/gtest.h>

#include <cmath>

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PhysicsStepper.h"
#include "level/LevelLoader.h"
#include "platform/base/Log.h"
#include "platform/scene/Sprite.h"
#include "tests/game/MazeTestSupport.h"
#include "tests/level/LevelFixtures.h"

namespace mz::test {
namespace {

struct StepCase {
    const char* name;
    float dt;
    std::vector<float> steps;
    float dropped;
};

// Expected values follow the loop's own single-precision arithmetic.
std::vector<StepCase> stepCases() {
    const float h = 1.0f / 60.0f;
    return {
        {"zero", 0.0f, {}, 0.0f},
        {"half_frame", 1.0f / 120.0f, {1.0f / 120.0f}, 0.0f},
        {"one_frame", 1.0f / 60.0f, {h}, 0.0f},
        {"two_frames", 1.0f / 30.0f, {h, 1.0f / 30.0f - h}, 0.0f},
        // 0.018 leaves 0.0013 after one step, below 1/600: folded into the one step.
        {"folded_remainder", 0.018f, {0.018f}, 0.0f},
        // 0.02 leaves 0.0033, above 1/600: a short second step.
        {"short_second_step", 0.02f, {h, 0.02f - h}, 0.0f},
        {"half_second", 0.5f, std::vector<float>(25, h), 0.5f - 25 * h},
        {"one_second", 1.0f, std::vector<float>(25, h), 1.0f - 25 * h},
        {"two_seconds", 2.0f, std::vector<float>(25, h), 2.0f - 25 * h},
        {"negative", -0.1f, {}, 0.0f},
    };
}

class StepPlanTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepPlanTest, SubStepsAndDroppedTime) {
    const StepCase& c = GetParam();
    BaseMaze::StepPlan plan = BaseMaze::planSteps(c.dt);
    ASSERT_EQ(plan.subSteps.size(), c.steps.size());
    for (std::size_t i = 0; i < c.steps.size(); ++i)
        EXPECT_NEAR(plan.subSteps[i], c.steps[i], 1e-6f) << "step " << i;
    EXPECT_NEAR(plan.dropped, c.dropped, 1e-5f);
    // Nothing is lost but the dropped time.
    float sum = 0;
    for (float s : plan.subSteps) {
        EXPECT_GT(s, 0.0f);
        EXPECT_LE(s, 1.0f / 60.0f + 1.0f / 600.0f);
        sum += s;
    }
    if (c.dt > 0) {
        EXPECT_NEAR(sum + plan.dropped, c.dt, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, StepPlanTest, ::testing::ValuesIn(stepCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StepPlan, NoSubStepIsShorterThanTheFoldLimit) {
    // A frame shorter than the limit is one short step; longer frames never leave a tiny step.
    for (int i = 4; i <= 2000; ++i) {
        float dt = static_cast<float>(i) * 0.0005f;
        for (float s : BaseMaze::planSteps(dt).subSteps) ASSERT_GE(s, BaseMaze::kFoldBelow) << "dt " << dt;
    }
}

TEST(StepPlan, CrowdedWorldsGetFewerSubSteps) {
    struct Case {
        int contacts, limit;
    };
    for (Case c : {Case{0, 25}, Case{100, 25}, Case{1600, 25}, Case{2000, 20}, Case{8000, 5}, Case{40000, 1},
                   Case{500000, 1}})
        EXPECT_EQ(PhysicsStepper::subStepLimit(c.contacts), c.limit) << c.contacts << " contacts";
    // The plan keeps to the limit; the rest of the frame's time is dropped, not carried over.
    PhysicsStepper::StepPlan plan = PhysicsStepper::planSteps(0.5f, 2);
    ASSERT_EQ(plan.subSteps.size(), 2u);
    EXPECT_NEAR(plan.dropped, 0.5f - 2.0f / 60.0f, 1e-5f);
    EXPECT_EQ(PhysicsStepper::planSteps(0.5f, 0).subSteps.size(), 1u);
}

// A document at the object limit whose thousand dynamic boxes start side by side in a heap under
// gravity: after a stall of two seconds the frame runs only as many sub-steps as its contacts
// allow, and the heap still falls and settles on the ground (no body left behind or lost).
TEST(StepPlan, AHeapOfAThousandBodiesStepsWithinItsBudget) {
    std::string objects;
    for (int i = 0; i < static_cast<int>(LevelDocument::kMaxObjects); ++i)
        objects += "<object id=\"" + std::to_string(i + 1) + "\" x=\"" + std::to_string(4 + (i % 50) * 11) +
                   "\" y=\"" + std::to_string(4 + (i / 50) * 11) + "\" width=\"10\" height=\"10\">" +
                   withProps(prop("body", "dynamic")) + "</object>\n";
    std::vector<std::string> lines;
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    auto level = LevelLoader::createWithContents(
        levelDocument(objects, prop("boundaries", "true", "bool") + prop("gravity_y", "-10", "float")),
        "heap");
    setLogSink({});
    ASSERT_TRUE(level);
    EXPECT_TRUE(lines.empty()) << lines.front();
    b2World world(b2Vec2(0, 0));
    auto layer = Node::create();
    level->addObjectsToWorld(&world, layer.get());
    level->createPhysicBoundaries(&world);
    level->createGravity(&world);
    for (int frame = 0; frame < 30; ++frame) PhysicsStepper::step(&world, 1.0f / 60.0f, [] { return true; });
    int contacts = world.GetContactCount();
    ASSERT_GT(contacts, 1600) << "the heap should be in contact by now";
    int subSteps = 0;
    PhysicsStepper::step(&world, 2.0f, [&] { return ++subSteps > 0; });
    EXPECT_EQ(subSteps, PhysicsStepper::subStepLimit(contacts));
    EXPECT_LT(subSteps, PhysicsStepper::kMaxSubSteps);
    for (int frame = 0; frame < 300; ++frame) PhysicsStepper::step(&world, 1.0f / 60.0f, [] { return true; });
    int bodies = 0, inside = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody) continue;
        ++bodies;
        Vec2 p = LevelLoader::metersToPoints(b->GetPosition());
        if (p.x > 0 && p.x < 568 && p.y > 0 && p.y < 320) ++inside;
    }
    EXPECT_EQ(bodies, static_cast<int>(LevelDocument::kMaxObjects));
    EXPECT_EQ(inside, bodies);
    level->releaseAll();
}

class BaseMazeStepTest : public MazeFixture {};

TEST_F(BaseMazeStepTest, EachSubStepRunsTheAfterStepHook) {
    TestMaze* maze = startMaze();
    for (auto [dt, steps] :
         std::vector<std::pair<float, int>>{{0.0f, 0}, {0.018f, 1}, {0.02f, 2}, {2.0f, 25}}) {
        maze->afterSteps = 0;
        maze->tick(dt);
        EXPECT_EQ(maze->afterSteps, steps) << "dt " << dt;
    }
}

TEST_F(BaseMazeStepTest, TimerTicksOncePerFrame) {
    TestMaze* maze = startMaze();
    maze->afterSteps = 0;
    frames(10);
    EXPECT_EQ(maze->afterSteps, 10);
}

TEST_F(BaseMazeStepTest, SpritesFollowTheirBodies) {
    TestMaze* maze = startMaze();
    b2Body* body = maze->getPlayerBody();
    ASSERT_NE(body, nullptr);
    body->SetTransform(b2Vec2(3.0f, 4.0f), 0.5f);
    body->SetLinearVelocity(b2Vec2(0, 0));
    maze->tick(0);
    EXPECT_FLOAT_EQ(maze->getPlayerSprite()->getPositionX(), 96.0f);
    EXPECT_FLOAT_EQ(maze->getPlayerSprite()->getPositionY(), 128.0f);
    EXPECT_FLOAT_EQ(maze->getPlayerSprite()->getRotation(), -0.5f * 57.29578f);
}

TEST_F(BaseMazeStepTest, SetUpBuildsAZeroGravityContinuousWorldAndDampedPlayer) {
    TestMaze* maze = startMaze();
    ASSERT_NE(maze->getWorld(), nullptr);
    EXPECT_EQ(maze->getWorld()->GetGravity(), b2Vec2(0, 0));
    EXPECT_TRUE(maze->getWorld()->GetContinuousPhysics());
    ASSERT_NE(maze->getPlayerSprite(), nullptr);
    EXPECT_EQ(maze->getPlayerSprite()->getUserData(), 1);
    EXPECT_FLOAT_EQ(maze->getPlayerBody()->GetLinearDamping(), 20.0f);
    EXPECT_FALSE(maze->isFinished());
    // Background and backdrop frame at z -1, stretched; the menu at z 5 with tag 101.
    Node* menu = maze->getChildByTag(BaseMaze::kMenuTag);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 5);
    EXPECT_EQ(maze->framePosition({100, 50}), Vec2(118.33333f, 50));
}

TEST_F(BaseMazeStepTest, LeavingTheStageFreesWorldLevelAndChildren) {
    TestMaze* maze = startMaze();
    ASSERT_NE(maze->getWorld(), nullptr);
    // Grab the hero so a looping sound and a joint exist when the scene goes.
    touchDown(kHeroStart);
    ASSERT_NE(maze->getMouseJoint(), nullptr);
    int loop = maze->getMovingEffectId();
    EXPECT_EQ(lastEffectCall(loop), "playEffect");

    Director::shared().replaceScene(Scene::create());
    frames(2);
    EXPECT_EQ(maze->getWorld(), nullptr);
    EXPECT_EQ(maze->getLevel(), nullptr);
    EXPECT_EQ(maze->getMouseJoint(), nullptr);
    EXPECT_EQ(maze->getChildrenCount(), 0u);
    // The drag never ended, but its loop does not outlive the place.
    EXPECT_EQ(lastEffectCall(loop), "stopEffect");
    touchUp(kHeroStart);
}

TEST(RectInset, MovesAndShrinksOrEnlarges) {
    EXPECT_EQ(BaseMaze::RectInset(Rect(10, 20, 100, 50), 5, 10), Rect(15, 30, 90, 30));
    EXPECT_EQ(BaseMaze::RectInset(Rect(10, 20, 100, 50), -5, -10), Rect(5, 10, 110, 70));
}

}  // namespace
}  // namespace mz::test
