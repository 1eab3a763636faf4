#pragma once
// The drag-joint operations the game adds to a level: a Box2D mouse joint from the level's
// ground (its bottom boundary) to a body, pulled towards a finger. The maze core drags its
// character with them and the map drives its car with the same ones.

#include <box2d/box2d.h>

#include <string>

#include "platform/base/Geometry.h"

namespace mz {
class LevelLoader;
}

class LevelDrag {
public:
    static constexpr float kForcePerMass = 1000.0f;
    static constexpr float kFrequency = 5.0f;
    static constexpr float kDamping = 0.7f;

    // How the joint pulls: its spring's frequency (Hz) and damping ratio, and its strongest pull
    // per kilogram of the body.
    struct Feel {
        float frequency;
        float damping;
        float forcePerMass;
    };
    static constexpr Feel kFirm{kFrequency, kDamping, kForcePerMass};
    // For small or unsteady hands: a softer spring that does not overshoot, and less pull, so
    // the body follows more slowly and a jerk of the finger is smoothed out.
    static constexpr Feel kGentle{2.0f, 1.0f, 400.0f};

    // The joint to the level's bottom boundary body; none when the level has no boundaries.
    static b2MouseJoint* mouseJointForBody(mz::LevelLoader* level, b2Body* body, mz::Vec2 point,
                                           const Feel& feel = kFirm);
    // The joint from ground to body with its target at point (canvas points); the body is woken.
    // None for no body; none with a log line for no ground.
    static b2MouseJoint* mouseJointForBodyA(b2Body* ground, b2Body* body, mz::Vec2 point,
                                            const Feel& feel = kFirm);
    // The body of the sprite with that unique name; none when there is no such sprite.
    static b2MouseJoint* mouseJointForBodyWithUniqueName(mz::LevelLoader* level, const std::string& name,
                                                         mz::Vec2 point);
    // Moves the joint's target to point (canvas points); nothing without a joint.
    static void setTarget(mz::Vec2 point, b2MouseJoint* joint);
};
