#include "Classes/framework/ClippingNode.h"

#include "platform/director/Director.h"
#include "platform/render/Renderer.h"

mz::RefPtr<ClippingNode> ClippingNode::create() {
    mz::RefPtr<ClippingNode> n(new ClippingNode());
    if (!n->init()) return {};
    return n;
}

bool ClippingNode::init() {
    mz::Director& d = mz::Director::shared();
    float s = d.getContentScaleFactor();
    mz::Size win = d.getWinSize();
    // Pixels of the canvas area per point, times the content scale (the scissor rectangle is
    // divided by it again). Taken from the letterboxed viewport rather than the whole frame so
    // the clip stays on the picture when the frame has bars.
    mz::Rect viewport = d.getViewportRect();
    pixelRatioX = viewport.size.width / win.width * s;
    pixelRatioY = viewport.size.height / win.height * s;
    return true;
}

void ClippingNode::setClippingRegion(const mz::Rect& region) {
    clippingRegion = region;
    setContentSize(region.size);
    float s = mz::Director::shared().getContentScaleFactor();
    scissorRect = {region.origin.x / s * getScaleX(), region.origin.y / s * getScaleY(),
                   region.size.width / s * getScaleX(), region.size.height / s * getScaleY()};
}

void ClippingNode::setScale(float s) {
    mz::Node::setScale(s);
    setClippingRegion(clippingRegion);
}

void ClippingNode::visit(mz::Renderer& renderer, const mz::AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    mz::Director& d = mz::Director::shared();
    mz::Rect viewport = d.getViewportRect();
    float s = d.getContentScaleFactor();
    // The position is in points like the region, so it is divided by the content scale too;
    // otherwise the clip would drift from its node whenever the content scale is not 1.
    mz::ScissorState scissor;
    scissor.enabled = true;
    scissor.x =
        static_cast<int>(viewport.origin.x + (scissorRect.origin.x + getPositionX() / s) * pixelRatioX);
    scissor.y =
        static_cast<int>(viewport.origin.y + (scissorRect.origin.y + getPositionY() / s) * pixelRatioY);
    scissor.width = static_cast<int>(scissorRect.size.width * pixelRatioX);
    scissor.height = static_cast<int>(scissorRect.size.height * pixelRatioY);
    mz::ScissorState previous = renderer.scissor();
    renderer.setScissor(scissor);
    mz::Node::visit(renderer, parentToWorld);
    // Off again, so later nodes are not clipped.
    renderer.setScissor(previous);
}
