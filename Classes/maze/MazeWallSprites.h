#pragma once
// The walls of a maze drawn at run time, in the place's own wall style: every wall rectangle is
// laid with pieces of the place's bar picture (a bar along its length, turned for the upright
// walls), each piece stretched a little so the pieces meet without a gap.

#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"

namespace mz {
class Node;
}

class MazeWallSprites {
public:
    // Pieces are about this many wall thicknesses long.
    static constexpr float kPieceLengthInThicknesses = 4;

    // A node at the origin holding the pieces, or none when the bar picture is not loaded.
    static mz::RefPtr<mz::Node> create(const std::vector<mz::Rect>& walls, const std::string& barFrame);
};
