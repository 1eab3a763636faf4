/*
 * Makes the transparent, horizontally stretched frame layers and converts frame points through
 * them. Both layers map a point alike in a 568 x 320 window: (240, 160) becomes (284, 160).
 */
#include "Classes/maze/BackdropFrame.h"

#include "platform/scene/Layer.h"

mz::RefPtr<mz::LayerColor> BackdropFrame::atOrigin() {
    mz::RefPtr<mz::LayerColor> frame = mz::LayerColor::create(mz::Color4B{0, 0, 0, 0}, kWidth, kHeight);
    frame->ignoreAnchorPointForPosition(false);
    frame->setAnchorPoint({0, 0});
    frame->setPosition(0, 0);
    frame->setScaleX(kStretch);
    return frame;
}

mz::RefPtr<mz::LayerColor> BackdropFrame::centred(mz::Size window, float stretch) {
    mz::RefPtr<mz::LayerColor> frame = mz::LayerColor::create(mz::Color4B{0, 0, 0, 0}, kWidth, kHeight);
    frame->ignoreAnchorPointForPosition(false);
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(window.width / 2, window.height / 2);
    frame->setScaleX(stretch);
    return frame;
}

// The overload without a frame needs no layer, so points can be placed before one exists.
mz::Vec2 BackdropFrame::framePosition(const mz::Node* frame, mz::Vec2 p) {
    if (frame) return frame->convertToWorldSpace(p);
    return framePosition(p);
}
