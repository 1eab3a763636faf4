/*
 * Checks the scene tree's base behaviour: coordinate conversion, child order, enter and exit
 * hooks, opacity and release of memory. Most tests build a small tree that is never shown and
 * question it directly. Only the hook test runs a scene, since nodes enter and leave only as part
 * of a running one. There, recording nodes write into a log owned by the fixture, and the order of
 * its lines is the result.
 */
#include <gtest/gtest.h>

#include "platform/base/Ref.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

class NodeTest : public DirectorFixture {
protected:
    std::vector<std::string> log;  // outlives the nodes, which report into it until tear-down
};

// `local` is measured from the lower left corner of the content box. The node has no parent, so
// the world position is just its own transform applied to that point.
struct TransformCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Vec2 local, expectedWorld;
};

TEST_F(NodeTest, NodeToParentTransformTable) {
    // The anchor is the point of the box that lands on the position. For "anchor centre" the
    // corner is at 100 - 50 and 100 - 25, so (50, 75). For "scale about anchor" the corner lies
    // (50, 25) from the anchor, doubled in x to (100, 25), which gives (200, 125). For "rotate
    // about anchor" the offset (10, 0) turns clockwise to (0, -10), which gives (50, 40).
    const TransformCase cases[] = {
        {"translate", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {0, 0}, {10, 20}},
        {"anchor centre", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {0, 0}, {50, 75}},
        {"scale about anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 1, 0, {100, 50}, {200, 125}},
        {"rotate 90 clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {10, 0}, {0, -10}},
        {"rotate about anchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90, {20, 10}, {50, 40}},
        {"mirror x", {0, 0}, {0, 0}, {10, 10}, -1, 1, 0, {10, 5}, {-10, 5}},
    };
    for (const auto& c : cases) {
        auto n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        Vec2 w = n->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.expectedWorld.x, 1e-3) << c.name;
        EXPECT_NEAR(w.y, c.expectedWorld.y, 1e-3) << c.name;
        // The way back must undo the forward conversion. That needs an invertible transform, so no
        // case has a scale of 0.
        Vec2 back = n->convertToNodeSpace(w);
        EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.name;
        EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.name;
    }
}

TEST_F(NodeTest, NestedTransformsAndBoundingBox) {
    auto parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    auto child = Node::create();
    child->setPosition(10, 10);
    child->setContentSize({5, 5});
    parent->addChild(child);
    // The child's offset comes first, then the parent's scale and position: 5 + 10 = 15, doubled
    // to 30, plus (100, 0) makes (130, 30).
    Vec2 w = child->convertToWorldSpace({5, 5});
    EXPECT_NEAR(w.x, 130, 1e-4);
    EXPECT_NEAR(w.y, 30, 1e-4);
    // The box is given in the parent's space, so the parent's scale and position do not show in
    // it.
    Rect bb = child->boundingBox();
    EXPECT_EQ(bb, Rect(10, 10, 5, 5));
}

TEST_F(NodeTest, LayersIgnoreAnchorForPosition) {
    auto layer = Layer::create();
    layer->setPosition(10, 10);
    // The layer's origin must land exactly on its position. An anchor offset on a layer with a
    // size would pull it away from (10, 10).
    Vec2 w = layer->convertToWorldSpace({0, 0});
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 10, 1e-4);
}

TEST_F(NodeTest, ChildrenSortByZThenInsertionOrder) {
    auto root = Node::create();
    // The z values 1, -1, 1 and 0 give the order b, d, a, c: a precedes c because it was added
    // first.
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 1);
    root->addChild(d, 0);
    const auto& kids = root->getChildren();
    ASSERT_EQ(kids.size(), 4u);
    EXPECT_EQ(kids[0], b.get());
    EXPECT_EQ(kids[1], d.get());
    EXPECT_EQ(kids[2], a.get());
    EXPECT_EQ(kids[3], c.get());
    root->reorderChild(a, 1);  // moves a behind c within the same z
    EXPECT_EQ(root->getChildren()[3], a.get());
}

// Each hook logs before it calls the base class, which passes the event on to the children. That
// is why a parent's line stands before its child's.
class HookRecorder : public Node {
public:
    static RefPtr<HookRecorder> create(std::vector<std::string>* log, std::string name) {
        RefPtr<HookRecorder> n(new HookRecorder());
        // The hooks use the log without a null check, so it must be set before the node enters a
        // scene.
        n->log_ = log;
        n->name_ = std::move(name);
        return n;
    }
    void onEnter() override {
        log_->push_back(name_ + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(name_ + ".enterFinished");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log_->push_back(name_ + ".exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Node::onExit();
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

TEST_F(NodeTest, EnterRunsParentBeforeChildrenAndRemovalCleansUp) {
    auto scene = Scene::create();
    auto parent = HookRecorder::create(&log, "parent");
    auto child = HookRecorder::create(&log, "child");
    parent->addChild(child);
    scene->addChild(parent);
    run(scene);
    // The whole tree enters before any node is told that the transition has finished.
    EXPECT_EQ(log, (std::vector<std::string>{"parent.enter", "child.enter", "parent.enterFinished",
                                             "child.enterFinished"}));
    log.clear();
    bool fired = false;
    child->schedule("t", [&](float) { fired = true; });
    // The flag asks for clean-up, which drops the timers. The test still holds a reference, so the
    // child outlives its removal and can be examined below.
    parent->removeChild(child, true);
    EXPECT_EQ(log, (std::vector<std::string>{"child.exitStart", "child.exit"}));
    frames(2);
    EXPECT_FALSE(fired) << "clean-up must unschedule the removed child's timers";
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTest, OpacityCascadesToChildren) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    // 128 * 128 / 255 is 64.25, shown as 64. The child's value is set before the parent's, so a
    // later change above must still reach it.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

TEST_F(NodeTest, NothingLeaksAfterTreeIsDropped) {
    long before = Ref::liveObjects();
    {
        auto root = Node::create();
        for (int i = 0; i < 10; ++i) {
            auto n = Node::create();
            n->addChild(Node::create());
            root->addChild(n, i, i);
        }
        // Index i serves as both z and tag, so this removes the fourth child along with its own
        // child.
        root->removeChildByTag(3);
        EXPECT_EQ(root->getChildrenCount(), 9u);
    }
    // Compared after the inner scope has released the root. A parent and child that kept each
    // other alive would leave the count higher.
    EXPECT_EQ(Ref::liveObjects(), before);
}

}  // namespace
}  // namespace mz
