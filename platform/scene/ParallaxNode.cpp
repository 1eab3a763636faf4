/*
 * Moves registered children by velocity, time and a ratio of their own, and wraps those that have
 * left the screen. The five-argument addChild enters a child in scrollers_ as well as in the node
 * tree, and updateWithVelocity walks only that list. Its child pointers are not retained, so both
 * removal overrides drop the entries before the base class lets the children go.
 */
#include "platform/scene/ParallaxNode.h"

#include <algorithm>

#include "platform/director/Director.h"

namespace mz {

RefPtr<ParallaxNode> ParallaxNode::create() {
    return RefPtr<ParallaxNode>(new ParallaxNode());
}

// Checking for null or an existing parent first leaves a refused child's anchor and position
// untouched and keeps it out of scrollers_.
void ParallaxNode::addChild(Node* child, int zOrder, Vec2 ratio, Vec2 position, Vec2 scrollOffset) {
    if (!child || child->getParent()) {
        Node::addChild(child, zOrder);  // logs and refuses
        return;
    }
    child->setAnchorPoint({0, 0});
    child->setPosition(position);
    Node::addChild(child, zOrder);
    scrollers_.push_back({child, ratio, scrollOffset});
}

void ParallaxNode::addInfiniteScrollX(int zOrder, Vec2 ratio, Vec2 position,
                                      const std::vector<Node*>& children) {
    // Widths are summed beforehand because each child needs the full strip as its offset: widths
    // 300 and 200 from x 0 give positions 0 and 300, both with offset 500.
    float total = 0;
    for (Node* c : children)
        if (c) total += c->getContentSize().width * c->getScaleX();
    float x = position.x;
    for (Node* c : children) {
        if (!c) continue;
        addChild(c, zOrder, ratio, {x, position.y}, {total, 0});
        x += c->getContentSize().width * c->getScaleX();
    }
}

void ParallaxNode::updateWithVelocity(Vec2 velocity, float dt) {
    Size screen = Director::shared().getWinSize();
    AffineTransform toWorld = nodeToWorldTransform();
    for (const Scroller& s : scrollers_) {
        Vec2 p = s.child->getPosition();
        p.x += velocity.x * dt * s.ratio.x;
        p.y += velocity.y * dt * s.ratio.y;
        s.child->setPosition(p);
        // boundingBox depends on the position just set. With that strip, a step of -5 takes the
        // first child from -298 to -303; its right edge is -3, so it jumps to 197, where the
        // second child, now at -3, ends.
        Rect box = toWorld.applyToRect(s.child->boundingBox());
        if (velocity.x < 0 && box.maxX() < 0)
            p.x += s.scrollOffset.x;
        else if (velocity.x > 0 && box.minX() > screen.width)
            p.x -= s.scrollOffset.x;
        if (velocity.y < 0 && box.maxY() < 0)
            p.y += s.scrollOffset.y;
        else if (velocity.y > 0 && box.minY() > screen.height)
            p.y -= s.scrollOffset.y;
        s.child->setPosition(p);
    }
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    scrollers_.erase(std::remove_if(scrollers_.begin(), scrollers_.end(),
                                    [child](const Scroller& s) { return s.child == child; }),
                     scrollers_.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    scrollers_.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

}  // namespace mz
