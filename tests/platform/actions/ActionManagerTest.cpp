#include <gtest/gtest.h>

#include <vector>

#include "platform/actions/Actions.h"
#include "platform/director/Director.h"
#include "platform/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

class ActionManagerTest : public DirectorFixture {
protected:
    Scene* stage() {
        auto s = Scene::create();
        run(s);
        return s.get();
    }
};

TEST_F(ActionManagerTest, RunningARunningActionRestartsIt) {
    Scene* s = stage();
    auto node = Node::create();
    s->addChild(node);
    auto move = MoveBy::create(1, {60, 0});
    // Many restarts in a row: enough removed entries to make the manager tidy up on the way.
    for (int i = 0; i < 100; ++i) node->runAction(move);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 0.02f);  // stepped once a frame, not a hundred times
}

TEST_F(ActionManagerTest, RestartKeepsAnActionWhoseOnlyOwnerIsTheManager) {
    Scene* s = stage();
    auto node = Node::create();
    s->addChild(node);
    Action* raw = node->runAction(MoveBy::create(1, {60, 0}));  // the manager holds the only count
    node->runAction(raw);
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 60, 0.02f);
}

TEST_F(ActionManagerTest, RemovingTargetsOneByOneKeepsTheOthersInOrder) {
    Scene* s = stage();
    std::vector<RefPtr<Node>> nodes;
    std::vector<int> order;
    for (int i = 0; i < 200; ++i) {
        auto n = Node::create();
        s->addChild(n);
        n->runAction(RepeatForever::create(Sequence::create(
            {DelayTime::create(1.0f / 60), CallFunc::create([&order, i] { order.push_back(i); })})));
        nodes.push_back(n);
    }
    for (int i = 0; i < 200; i += 2) nodes[i]->stopAllActions();
    for (int i = 1; i < 200; i += 4) nodes[i]->stopAllActions();
    order.clear();
    frames(1);
    std::vector<int> expected;
    for (int i = 3; i < 200; i += 4) expected.push_back(i);
    EXPECT_EQ(order, expected);
    // A stopped target can run actions again; it then steps after the ones still running.
    nodes[0]->runAction(CallFunc::create([&order] { order.push_back(-1); }));
    order.clear();
    frames(1);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), -1);
}

TEST_F(ActionManagerTest, ActionsStartedDuringAStepWaitForTheNextFrame) {
    Scene* s = stage();
    auto node = Node::create();
    s->addChild(node);
    int inner = 0;
    node->runAction(CallFunc::create([&] {
        for (int i = 0; i < 50; ++i) node->runAction(CallFunc::create([&] { ++inner; }));
        node->stopActionByTag(7);
    }));
    frames(1);
    EXPECT_EQ(inner, 0);
    frames(1);
    EXPECT_EQ(inner, 50);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace mz
