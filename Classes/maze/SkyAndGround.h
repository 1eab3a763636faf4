#pragma once
// The backdrop of the places that build their own instead of the core's single picture: a sky
// hung from the window's top edge, a ground standing on its bottom edge (both stretched like the
// art frame), and the transparent art frame centred in the window.

#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"

namespace mz {
class LayerColor;
class Node;
class Sprite;
}  // namespace mz

class SkyAndGround {
public:
    // The picture `frame` with its top edge on the window's top edge, added to `parent` at z -1.
    static mz::Sprite* addSky(mz::Node* parent, const char* frame, mz::Size window);
    // The picture `frame` with its bottom edge on the window's bottom edge, added at `z`.
    static mz::Sprite* addGround(mz::Node* parent, const char* frame, mz::Size window, int z);
    // The transparent 480 x 320 art frame at the window's centre with anchor (0.5, 0.5), so it
    // converts frame points exactly as the core's frame at the origin does. It is not added:
    // each place adds it where its drawing order wants it.
    static mz::RefPtr<mz::LayerColor> centredFrame(mz::Size window);
};
