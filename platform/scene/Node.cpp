/*
 * Maintains the scene tree: ownership and order of children, placement, inherited colour and
 * opacity, stage entry and exit, and the drawing walk. A parent holds one reference count on each
 * child, and the child points back without one. Timers and actions live in the director's
 * scheduler and action manager under the node's address, and are paused when the node leaves the
 * stage. Sorting is put off through childrenDirty_, while displayed colours are pushed down the
 * subtree at once.
 */
#include "platform/scene/Node.h"

#include <algorithm>

#include "platform/actions/Action.h"
#include "platform/actions/ActionManager.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/director/Scheduler.h"
#include "platform/input/Touch.h"

namespace mz {

namespace {
// Grows with each insertion or reorder in any tree, and settles the order of siblings with equal
// z.
unsigned g_orderOfArrival = 0;
const std::string kUpdateKey = "\x01update";
}  // namespace

RefPtr<Node> Node::create() {
    RefPtr<Node> n(new Node());
    if (!n->init()) return {};
    return n;
}

Node::Node() = default;

Node::~Node() {
    // Timers and actions refer to the node by address; make sure none outlives it.
    Director::shared().scheduler().unscheduleAllForTarget(this);
    Director::shared().actionManager().removeAllActionsFromTarget(this);
    for (Node* c : children_) {
        // A child held elsewhere outlives this node, so its back pointer must be cleared before
        // the tree's count is dropped.
        c->parent_ = nullptr;
        c->release();
    }
}

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) return;
    if (child->parent_) {
        log("Node: child already has a parent; not added");
        return;
    }
    child->tag_ = tag;
    insertChild(child, zOrder);
    child->parent_ = this;
    // Needs parent_ set, since the displayed colour and opacity are worked out from the parent's.
    child->updateDisplayedColor();
    // A child joining a node already on stage has missed both entry hooks, so they are run here in
    // their usual order.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    // Pairs with the release in detachChild or in the destructor.
    child->retain();
    child->zOrder_ = z;
    child->orderOfArrival_ = ++g_orderOfArrival;
    children_.push_back(child);
    childrenDirty_ = true;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Keep the child alive through its exit hooks even if they drop the last other count.
    RefPtr<Node> keep(child);
    // The exit hooks run while the child is still in the list with its parent set, so they can
    // still reach the tree above them.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its timers and actions, paused by onExit, and they resume if
    // it enters the stage again.
    if (cleanup) child->cleanup();
    // The exit hooks may have changed our children; find the child again.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it == children_.end()) return;
        index = static_cast<std::size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

// Takes the last child and reads the list again each round, so exit hooks that remove siblings do
// no harm, and no erase has to shift the rest.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), children_.size() - 1, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    // A fresh arrival number puts the child above siblings of equal z, even if its own z is
    // unchanged: with A at 1 and B at 2, both z 0, reordering A to 0 gives it 3 and draws it over
    // B.
    child->orderOfArrival_ = ++g_orderOfArrival;
    child->zOrder_ = zOrder;
    childrenDirty_ = true;
}

void Node::setZOrder(int z) {
    // With a parent the change must go through reorderChild, or the parent's list would not be
    // marked for sorting.
    if (parent_)
        parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Returns the live list, sorted first if needed. Adding or removing children while iterating over
// it invalidates the iterators.
const std::vector<Node*>& Node::getChildren() {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// ---------------------------------------------------------------- transform

void Node::setPosition(const Vec2& p) {
    position_ = p;
}
void Node::setAnchorPoint(const Vec2& a) {
    anchorPoint_ = a;
}
void Node::setContentSize(const Size& s) {
    contentSize_ = s;
}
void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

AffineTransform Node::nodeToParentTransform() const {
    // Translate to position, rotate (clockwise) and scale about the anchor point.
    Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // Adding the anchor here cancels its subtraction below when there is no rotation or scale.
    // With position x 10 and an anchor offset of 50, tx is 60 - 50 = 10 when ignored, and 10 - 50
    // = -40 otherwise.
    if (ignoreAnchor_) {
        x += anchor.x;
        y += anchor.y;
    }
    // Negated because the matrix turns anticlockwise for positive angles. At 90 degrees cs is
    // about 0 and sn is -1, so the node's x axis (1, 0) maps to (0, -1), a clockwise quarter turn
    // with y up.
    float rad = -degreesToRadians(rotation_);
    float cs = std::cos(rad), sn = std::sin(rad);
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Move the anchor to the origin before rotating/scaling.
    t.tx = x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Works outwards from the node, putting each ancestor's transform on the left so that it
    // applies after the inner ones. Nothing is cached, so the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

void Node::setUserObject(Ref* object) {
    userObject_.reset(object);
}

// ---------------------------------------------------------------- colour

void Node::setOpacity(std::uint8_t o) {
    opacity_ = o;
    updateDisplayedColor();
}

void Node::setColor(const Color3B& c) {
    color_ = c;
    updateDisplayedColor();
}

void Node::updateDisplayedColor() {
    std::uint8_t parentOpacity = parent_ ? parent_->displayedOpacityForChildren() : 255;
    // Products are divided by 255 and rounded down: opacity 128 under a parent value of 128 gives
    // 16384 / 255 = 64.
    displayedOpacity_ = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    // Colour is multiplied in when the parent cascades it; otherwise the node shows its own
    // colour.
    if (parent_ && parent_->cascadeColor_) {
        const Color3B& pc = parent_->displayedColor_;
        displayedColor_ = {static_cast<std::uint8_t>(color_.r * pc.r / 255),
                           static_cast<std::uint8_t>(color_.g * pc.g / 255),
                           static_cast<std::uint8_t>(color_.b * pc.b / 255)};
    } else {
        displayedColor_ = color_;
    }
    // Children read the values just stored above, so the recursion has to come last.
    for (Node* c : children_) c->updateDisplayedColor();
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter() {
    // Set before the children enter, so that one added by a hook gets its entry from addChild; the
    // snapshot below does not hold it, and it is not entered twice.
    running_ = true;
    // Children may be added or removed by their own hooks: walk a snapshot.
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& c : snapshot)
        if (c->parent_ == this) c->onEnter();
    // The node's own timers and actions resume after its children have entered.
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& c : snapshot)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& c : snapshot)
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by one of their hooks is not entered into
    // a tree that is leaving.
    running_ = false;
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& c : snapshot)
        if (c->parent_ == this) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    // Goes through the whole subtree, on stage or not. Timers and actions dropped here do not come
    // back on re-entry and must be started again.
    for (auto& c : snapshot) c->cleanup();
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Passes on whether the node is off stage; onEnter later resumes the node's target in the
    // manager. Timers in schedule follow the same rule.
    Director::shared().actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::shared().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // The action alone is passed, without this node, unlike the stop by tag below.
    Director::shared().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::shared().actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::shared().actionManager().getActionByTag(tag, this);
}

unsigned Node::numberOfRunningActions() const {
    return Director::shared().actionManager().numberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------- timers

void Node::schedule(const std::string& key, TimerFunction fn, float interval, unsigned repeat, float delay) {
    Director::shared().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay, !running_);
}

void Node::unschedule(const std::string& key) {
    Director::shared().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::shared().scheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    // The function captures a plain pointer to the node, which holds because the destructor
    // unschedules everything under this target.
    schedule(kUpdateKey, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::unscheduleAllSelectors() {
    Director::shared().scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    Director::shared().scheduler().pauseTarget(this);
    Director::shared().actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Director::shared().scheduler().resumeTarget(this);
    Director::shared().actionManager().resumeTarget(this);
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Skips the children too, so hiding a node hides its whole subtree whatever their own flags
    // say.
    if (!visible_) return;
    AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    // The split below needs ascending z, or a negative child behind a non-negative one would be
    // drawn on the wrong side of this node.
    sortChildrenIfNeeded();
    std::size_t i = 0;
    // Children with negative z go beneath the node's own drawing and the rest above it: for z
    // values -1, 0 and 2 the order is -1, the node, 0, 2.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

}  // namespace mz
