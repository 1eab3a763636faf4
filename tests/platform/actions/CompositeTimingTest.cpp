/*
 * Checks how sequences, repeats and spawns hand time to their parts. Each test runs an action on a
 * scene or a child node and moves time on, either in 1/60 s steps with frames() or in one long
 * step with mainLoop(). Callbacks inside the actions record when or how often they were reached.
 */
#include <gtest/gtest.h>

#include "platform/actions/Actions.h"
#include "platform/actions/FadeTo.h"
#include "platform/director/Director.h"
#include "platform/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

class CompositeTimingTest : public DirectorFixture {
protected:
    Scene* stage() {
        auto s = Scene::create();
        run(s);
        return s.get();
    }
};

TEST_F(CompositeTimingTest, SequenceCallbacksLandOnTheirFrames) {
    Scene* s = stage();
    std::vector<unsigned> firedAt;
    // The step in progress is not yet part of the total while its actions run, hence the 1 added.
    auto mark = [&] { firedAt.push_back(Director::shared().getTotalFrames() + 1); };
    s->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create(mark), DelayTime::create(0.25f),
                                   CallFunc::create(mark), CallFunc::create(mark)}));
    frames(100);
    // 0.5 s is step 30 and 0.75 s is step 45. The two callbacks at the end take no time, so they
    // share that step.
    EXPECT_EQ(firedAt, (std::vector<unsigned>{30, 45, 45}));
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

TEST_F(CompositeTimingTest, LeftoverTimeGoesToTheNextPartInTheSameFrame) {
    Scene* s = stage();
    s->setOpacity(0);
    // 0.4 s of delay, then a 0.2 s fade: a single 0.5 s step ends half-way through the fade.
    s->runAction(Sequence::create({DelayTime::create(0.4f), FadeTo::create(0.2f, 200)}));
    // The delay uses 0.4 s of the step, and the 0.1 s left over is half of the fade, giving 200 /
    // 2 = 100.
    Director::shared().mainLoop(0.5f);
    EXPECT_EQ(s->getOpacity(), 100);
}

TEST_F(CompositeTimingTest, RepeatForeverKeepsPhaseOver10000Frames) {
    Scene* s = stage();
    int rounds = 0;
    // One round is 0.7 s = 42 frames; after 10,000 frames exactly 238 rounds have completed.
    s->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.7f), CallFunc::create([&] { ++rounds; })})));
    frames(10000);
    // Round 238 ends on step 9996, so starting late by more than 4 steps in total would give 237.
    EXPECT_EQ(rounds, 10000 / 42);
}

TEST_F(CompositeTimingTest, RepeatCarriesExcessAndStopsAfterCount) {
    Scene* s = stage();
    int calls = 0;
    s->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 3));
    // Two rounds use 0.2 s and the other 0.05 s counts towards the third, which ends in the steps
    // below; no fourth may follow.
    Director::shared().mainLoop(0.25f);  // two rounds in one long frame
    EXPECT_EQ(calls, 2);
    frames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

TEST_F(CompositeTimingTest, SpawnEndsWithItsLongestPart) {
    Scene* s = stage();
    bool a = false, b = false;
    s->runAction(
        Spawn::create({Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { a = true; })}),
                       Sequence::create({DelayTime::create(0.3f), CallFunc::create([&] { b = true; })})}));
    // Step 6 is 0.1 s, the end of the short part only. The 12 further steps reach 0.3 s, where the
    // long part ends.
    frames(6);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    frames(12);
    EXPECT_TRUE(b);
}

TEST_F(CompositeTimingTest, CallbackMayStopItsOwnSequenceOrRemoveTheNode) {
    Scene* s = stage();
    auto child = Node::create();
    s->addChild(child);
    int after = 0;
    // A plain pointer, because a counted one inside the callback would itself keep the child alive
    // after its removal.
    Node* raw = child.get();
    child->runAction(Sequence::create(
        {CallFunc::create([raw] { raw->removeFromParent(); }), CallFunc::create([&] { ++after; })}));
    child.reset();  // only the parent holds it now: removal deletes it mid-sequence
    frames(3);
    EXPECT_EQ(s->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0) << "actions of a removed node stop";
}

TEST_F(CompositeTimingTest, ActionTagsAndStop) {
    Scene* s = stage();
    auto a = DelayTime::create(1);
    a->setTag(7);
    s->runAction(a);
    EXPECT_EQ(s->getActionByTag(7), a.get());
    EXPECT_EQ(s->numberOfRunningActions(), 1u);
    // The action is gone from the lookup and the count at once, without a step in between.
    s->stopActionByTag(7);
    EXPECT_EQ(s->getActionByTag(7), nullptr);
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace mz
