#pragma once
// The one way the places put a still picture on the stage: a sprite of a sheet frame at a point
// of its parent, added at a z-order (and tag). A missing frame gives an empty sprite with the
// sprite cache's log line, so the place still builds.

#include "platform/base/Geometry.h"
#include "platform/scene/Node.h"

namespace mz {
class Sprite;
}

class PlaceDecoration {
public:
    static mz::Sprite* add(mz::Node* parent, const char* frame, mz::Vec2 at, int z = 0,
                           int tag = mz::kInvalidTag);
};
