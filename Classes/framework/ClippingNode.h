#pragma once
// A node that cuts its children to a rectangle with the scissor test. The node is meant to sit
// in a parent that is neither moved nor scaled; its own position and scale enter the rectangle.

#include "platform/scene/Node.h"

class ClippingNode : public mz::Node {
public:
    static mz::RefPtr<ClippingNode> create();
    bool init() override;

    // The region in the node's own coordinates (points); also becomes the content size.
    void setClippingRegion(const mz::Rect& region);
    const mz::Rect& getClippingRegion() const { return clippingRegion; }
    // The scissor rectangle before the pixel ratio: region / content scale, scaled by the node.
    const mz::Rect& getScissorRect() const { return scissorRect; }

    void setScale(float s) override;
    void visit(mz::Renderer& renderer, const mz::AffineTransform& parentToWorld) override;
    const char* className() const override { return "ClippingNode"; }

protected:
    ClippingNode() = default;

private:
    float pixelRatioX = 1, pixelRatioY = 1;
    mz::Rect clippingRegion;
    mz::Rect scissorRect;
};
