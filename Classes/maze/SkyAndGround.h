#pragma once
// The backdrop of the places that build their own instead of the core's single picture: a sky
// hung from the window's top edge, a ground standing on its bottom edge (both stretched like the
// art frame); BackdropFrame::centred gives their frame layer.

#include "platform/base/Geometry.h"

namespace mz {
class Node;
class Sprite;
}  // namespace mz

class SkyAndGround {
public:
    // The picture `frame` with its top edge on the window's top edge, added to `parent` at z -1.
    static mz::Sprite* addSky(mz::Node* parent, const char* frame, mz::Size window);
    // The picture `frame` with its bottom edge on the window's bottom edge, added at `z`.
    static mz::Sprite* addGround(mz::Node* parent, const char* frame, mz::Size window, int z);
};
