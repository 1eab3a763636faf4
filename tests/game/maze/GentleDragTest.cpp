// Gentle drag: the character is picked up from further away and follows on a softer, slower
// joint, and still never passes a wall, even when the finger sweeps across it in a tenth of a
// second. Everything on the simulated clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/app/ParentsOptions.h"
#include "Classes/maze/LevelDrag.h"
#include "tests/game/MazeTestSupport.h"

namespace mz::test {
namespace {

// The test maze with a wall from top to bottom at x 200..212, between the hero and its goal.
std::string walledLevel() {
    return levelDocument(
        heroObject() + goalObject() + R"(<object id="9" name="wall" x="200" y="0" width="12" height="320"/>)",
        prop("boundaries", "true", "bool"));
}

class GentleDragTest : public MazeFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MazeFixture::SetUp();
        ASSERT_TRUE(ParentsOptions::set(ParentsOptions::Option::gentleDrag, GetParam() ? 1 : 0));
    }
    float heroX() const { return maze->getPlayerSprite()->getPosition().x; }
    TestMaze* maze = nullptr;
};

TEST_P(GentleDragTest, AFastSweepAcrossAWallLeavesTheCharacterOnItsSide) {
    maze = startMaze("11_ambulance", walledLevel());
    ASSERT_NE(maze->getPlayerBody(), nullptr);
    touchDown(kHeroStart);
    ASSERT_NE(maze->getMouseJoint(), nullptr);
    // 125 -> 250 in six frames (1,250 points a second), then the finger waits beyond the wall.
    float furthest = heroX();
    for (int i = 1; i <= 6; ++i) {
        touchMove({kHeroStart.x + 125.0f * static_cast<float>(i) / 6, kHeroStart.y});
        frames(1);
        furthest = std::max(furthest, heroX());
    }
    for (int i = 0; i < 120; ++i) {
        frames(1);
        furthest = std::max(furthest, heroX());
    }
    EXPECT_NE(maze->getMouseJoint(), nullptr)
        << "the drag held: the wall, not the far-finger rule, stopped it";
    // The hero is 50 wide: its centre stays a half width left of the wall.
    EXPECT_LE(furthest, 200 - 25 + 1.0f);
    EXPECT_GT(furthest, 160) << "it was pulled right up to the wall";
    EXPECT_FALSE(maze->isFinished());
    touchUp({250, kHeroStart.y});
}

TEST_P(GentleDragTest, ATouchBesideTheCharacterTakesItOnlyWhenGentle) {
    maze = startMaze();
    // 0.7 of its 50-point width right of its centre: beyond its picture, within 1.5 times it.
    touchDown(kHeroStart + Vec2(35, 0));
    EXPECT_EQ(maze->getMouseJoint() != nullptr, GetParam());
    if (GetParam()) {
        // Held at its centre, pulled softly towards the finger.
        b2MouseJoint* joint = maze->getMouseJoint();
        EXPECT_FLOAT_EQ(joint->GetMaxForce(),
                        LevelDrag::kGentle.forcePerMass * maze->getPlayerBody()->GetMass());
        EXPECT_NEAR(joint->GetAnchorB().x * 32, kHeroStart.x, 0.5f);
        frames(30);
        EXPECT_GT(heroX(), kHeroStart.x + 20);
    }
    touchUp(kHeroStart + Vec2(35, 0));
}

// A quarter second after the finger went 90 points to the right: the firm joint has nearly
// caught up, the gentle one is well behind but on its way.
TEST_P(GentleDragTest, TheGentleJointFollowsMoreSlowly) {
    maze = startMaze();
    touchDown(kHeroStart);
    touchMove(kHeroStart + Vec2(90, 0));
    frames(15);
    const float along = heroX() - kHeroStart.x;
    RecordProperty("along", std::to_string(along));
    if (GetParam()) {
        EXPECT_GT(along, 5);
        EXPECT_LT(along, 55);
    } else {
        EXPECT_GT(along, 70);
    }
    touchUp(kHeroStart + Vec2(90, 0));
}

INSTANTIATE_TEST_SUITE_P(Feels, GentleDragTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Gentle" : "Firm"; });

}  // namespace
}  // namespace mz::test
