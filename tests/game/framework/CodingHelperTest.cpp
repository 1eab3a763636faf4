/*
 * Runs the ready-made actions of the helper on plain nodes and compares duration, first direction
 * and final state with what is expected. Most scenes need a running director, since time passes by
 * stepping frames. The last test leaves actions aside and follows the progress keys through the
 * store, from memory to disk and back through a second store object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Classes/framework/CodingHelper.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

namespace {

class CodingHelperTest : public mz::DirectorFixture {};

struct ActionCase {
    const char* name;
    // A function, so that each action is built fresh when its case runs.
    std::function<mz::RefPtr<mz::ActionInterval>()> make;
    float duration;
    // Rotation a third of the first movement in (to see its direction), 0 if not checked.
    float firstMoveSign;
};

TEST_F(CodingHelperTest, DurationsAndRestStateTable) {
    // The swings last eight times their first argument: 0.2 gives 1.6 s and 0.25 gives 2 s.
    const ActionCase cases[] = {
        {"finishing jump", [] { return CodingHelper::getFinishingAction(); }, 0.5f, 0},
        {"swing 0.2/20 anticlockwise",
         [] { return CodingHelper::getRotateLeftAndRightActionWihtDuration(0.2f, 20, false); }, 1.6f, -1},
        {"swing default clockwise",
         [] { return CodingHelper::getRotateLeftAndRightActionWihtDuration(0.25f, 10); }, 2.0f, 1},
        {"left hand wave", [] { return CodingHelper::getLeftHandWaveActionInCongratulation(); }, 1.6f, -1},
        {"right hand wave", [] { return CodingHelper::getRightHandWaveActionInCongratulation(); }, 1.6f, 1},
        {"shake head", [] { return CodingHelper::getShakeHeadAction(); }, 1.6f, 1},
        {"jump 1 s", [] { return CodingHelper::getJumpActionWihtDuration(1, 40, 2.7f); }, 1.0f, 0},
        {"arm wave left", [] { return CodingHelper::getArmWaveActionByLeftArm(true); }, 1.2f, 1},
        {"arm wave right", [] { return CodingHelper::getArmWaveActionByLeftArm(false); }, 1.2f, -1},
        {"arm shaking", [] { return CodingHelper::getArmShakingActionByLeftArm(true); }, 1.2f, 1},
        {"tail anticlockwise", [] { return CodingHelper::getTailWaveActionByClockwise(false); }, 1.2f, -1},
    };
    for (const auto& c : cases) {
        auto scene = mz::Scene::create();
        run(scene);
        auto node = mz::Node::create();
        // A place away from the origin, so that a movement ending at a fixed point instead of
        // where it began would show.
        node->setPosition(100, 50);
        scene->addChild(node);
        auto action = c.make();
        ASSERT_TRUE(action) << c.name;
        EXPECT_NEAR(action->getDuration(), c.duration, 1e-5) << c.name;
        node->runAction(action);
        // Three frames are 0.05 s, early enough for the node to be still in its first movement.
        frames(3);
        if (c.firstMoveSign != 0) {
            // Multiplying by the expected sign makes one comparison serve both directions: -5
            // degrees times -1 is above zero.
            EXPECT_GT(node->getRotation() * c.firstMoveSign, 0) << c.name;
        }
        // Adds the full duration to the three frames, so the action ended 0.05 s ago.
        advance(c.duration);
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name;
        EXPECT_NEAR(node->getRotation(), 0, 1e-3) << c.name;
        EXPECT_NEAR(node->getScale(), 1, 1e-5) << c.name;
        EXPECT_NEAR(node->getPositionX(), 100, 1e-3) << c.name;
        EXPECT_NEAR(node->getPositionY(), 50, 1e-3) << c.name;
        mz::Director::shared().end();
    }
}

TEST_F(CodingHelperTest, SwingFirstTurnsHalfTheAmplitude) {
    auto scene = mz::Scene::create();
    run(scene);
    scene->runAction(CodingHelper::getRotateLeftAndRightActionWihtDuration(0.2f, 20, false));
    advance(0.1f);
    // The swing starts from the middle, so its first turn covers half of 20 degrees, in half of
    // 0.2 s.
    EXPECT_NEAR(scene->getRotation(), -10, 1e-3);
}

TEST_F(CodingHelperTest, JumpCountIsTruncated) {
    auto scene = mz::Scene::create();
    run(scene);
    auto node = mz::Node::create();
    scene->addChild(node);
    node->runAction(CodingHelper::getJumpActionWihtDuration(1, 40, 2.7f));
    // Two jumps: on the ground at the half second, in the air at a quarter.
    advance(0.25f);
    // 2.7 becomes two jumps of 0.5 s, with the top of the first at 0.25 s. Rounded up to three,
    // the half second would fall on the top of the second jump and read 40 instead of 0.
    EXPECT_NEAR(node->getPositionY(), 40, 1e-2);
    advance(0.25f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-2);
}

TEST_F(CodingHelperTest, DismissEndsHiddenSmallAndTurnedOnce) {
    auto scene = mz::Scene::create();
    run(scene);
    auto node = mz::Node::create();
    scene->addChild(node);
    node->runAction(CodingHelper::getRotateToDismissActionWihtDuration(0.5f));
    advance(0.6f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_NEAR(node->getScale(), 0.1f, 1e-5);
    // The rotation stays at 360 and is not brought back to 0, so a node shown again has to be
    // reset first, in scale as well.
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
}

TEST_F(CodingHelperTest, ResetAndFinishSetTheTwentyFourKeysWithoutFlushing) {
    mz::UserDefault& store = mz::UserDefault::shared();
    // A key the helper does not own, to show at the end that the reset leaves other entries alone.
    store.setBoolForKey("unrelated", true);
    CodingHelper::finishTheGame();
    EXPECT_TRUE(store.getBoolForKey("is_01_race_finished", false));
    EXPECT_TRUE(store.getBoolForKey("is_20_ant_finished", false));
    EXPECT_TRUE(store.getBoolForKey("is_played_auto_map_4", false));
    EXPECT_FALSE(std::filesystem::exists(storeFile())) << "neither operation flushes";
    CodingHelper::resetTheGame();
    ASSERT_TRUE(store.flush());
    // A second store reads the file afresh, so the values come from disk and not from the memory
    // of the first.
    mz::UserDefault reread(storeFile().string());
    for (const char* key : {"is_01_race_finished", "is_11_ambulance_finished", "is_20_ant_finished",
                            "is_played_auto_map_1", "is_played_auto_map_4"}) {
        EXPECT_TRUE(reread.hasKey(key)) << key;
        // The default is true, so a key that was never written cannot pass for one that was reset
        // to false.
        EXPECT_FALSE(reread.getBoolForKey(key, true)) << key;
    }
    EXPECT_TRUE(reread.getBoolForKey("unrelated", false));
}

}  // namespace
