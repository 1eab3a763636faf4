#pragma once
// A scrolling backdrop: children move by velocity x time x their own ratio on every update,
// and a child that has left the screen on the side it travels to jumps by its scroll offset,
// so it comes in again from the other side. Strips of pictures laid edge to edge make an
// endless band.

#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"

namespace mz {

class ParallaxNode : public Node {
public:
    static RefPtr<ParallaxNode> create();

    // The child's anchor becomes (0, 0).
    void addChild(Node* child, int zOrder, Vec2 ratio, Vec2 position, Vec2 scrollOffset);
    // Children side by side from `position`, each with a scroll offset of the strip's whole width.
    void addInfiniteScrollX(int zOrder, Vec2 ratio, Vec2 position, const std::vector<Node*>& children);
    void updateWithVelocity(Vec2 velocity, float dt);

    // Plain children do not scroll.
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    const char* className() const override { return "ParallaxNode"; }

protected:
    ParallaxNode() = default;

private:
    struct Scroller {
        Node* child;  // owned through the tree
        Vec2 ratio;
        Vec2 scrollOffset;
    };
    std::vector<Scroller> scrollers_;
};

}  // namespace mz
