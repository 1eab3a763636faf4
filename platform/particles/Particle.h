#pragma once
// The state of one live particle of a ParticleSystem.

#include "platform/base/Geometry.h"

namespace mz {

struct Particle {
    Vec2 pos;                    // in the emitter's space, relative to its origin
    Vec2 origin;                 // radius mode: the emission point the particle circles
    Vec2 startPos;               // emitter position at birth (relative mode: in the parent's space)
    AffineTransform birthWorld;  // free mode: the emitter's world transform at birth
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees, clockwise
    float timeToLive = 0;

    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;

    // Radius mode.
    float angle = 0;             // radians
    float degreesPerSecond = 0;  // radians per second despite the name, as the update uses them
    float radius = 0, deltaRadius = 0;
};

}  // namespace mz
