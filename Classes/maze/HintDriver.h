#pragma once
// Implemented by a maze scene's main layer so a test host can drag the character along the
// maze's own hint route (the headless script's `hint`).

#include <vector>

#include "platform/base/Geometry.h"

class HintDriver {
public:
    virtual ~HintDriver() = default;
    // Canvas points from the character's start to its goal, in drag order; empty when the maze
    // has no hint route (or no character left to drag).
    virtual std::vector<mz::Vec2> hintPointsForDrag() const = 0;
};
