#pragma once
// The 480 x 320 art frame every place, congratulation and the map are composed on, and how its
// points land on the 568 x 320 canvas: a transparent layer stretched horizontally, whose
// node-to-world conversion turns a frame point into a scene point.

#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"

namespace mz {
class LayerColor;
class Node;
}  // namespace mz

class BackdropFrame {
public:
    // 568 / 480 in single precision, a fixed constant of the art (not computed from the window).
    static constexpr float kStretch = 1.1833333f;
    // The same stretch rounded to five decimals, as some pictures of the art carry it.
    static constexpr float kRoundedStretch = 1.18333f;
    static constexpr float kWidth = 480;
    static constexpr float kHeight = 320;

    // The transparent frame layer at the origin, anchor (0, 0), stretched by kStretch.
    static mz::RefPtr<mz::LayerColor> atOrigin();
    // The transparent frame layer centred in the window, its anchor (0.5, 0.5) honoured; it
    // converts frame points as the one at the origin does. Neither is added to a parent: each
    // scene adds (or only holds) its frame where its drawing order wants it.
    static mz::RefPtr<mz::LayerColor> centred(mz::Size window, float stretch = kStretch);

    // A frame point on the canvas as the frame layer at the origin turns it: (kStretch·x, y).
    static mz::Vec2 framePosition(mz::Vec2 p) { return {p.x * kStretch, p.y}; }
    // A frame point through `frame`'s node-to-world conversion; the plain stretch without one.
    static mz::Vec2 framePosition(const mz::Node* frame, mz::Vec2 p);
};
