#pragma once
// Building blocks of the congratulation figures: a figure node holding a body and limb sprites
// from the place's sheet, the two congratulation waves run on the limbs, and the pulse some
// figures beat with.

#include "platform/actions/ActionInterval.h"
#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"

namespace mz {
class Node;
class Sprite;
}  // namespace mz

class CongratulationFigure {
public:
    // One sprite of a figure: frame, anchor (fractions), offset from the figure's origin, z-order.
    struct Part {
        const char* frame;
        mz::Vec2 anchor;
        mz::Vec2 position;
        int z;
    };
    static constexpr mz::Vec2 kCentreAnchor{0.5f, 0.5f};
    // Limbs sit behind the body unless a figure says otherwise.
    static constexpr int kBodyZ = 0;
    static constexpr int kLimbZ = -1;
    static constexpr float kPulseStepTime = 0.3f;

    // An empty figure node.
    static mz::RefPtr<mz::Node> create();
    // Adds the part's sprite to `parent`; a frame missing from the cache gives an empty sprite.
    static mz::Sprite* addPart(mz::Node* parent, const Part& part);
    // The left congratulation wave on `left` and the right one on `right`; a null limb is skipped.
    static void wave(mz::Node* left, mz::Node* right);
    // `times` beats of: scale to `to` in 0.3 s, back to 1.0 in 0.3 s.
    static mz::RefPtr<mz::ActionInterval> pulse(float to, unsigned times);
};
