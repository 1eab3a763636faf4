#pragma once
// The fixed-step physics loop shared by the mazes and the map: a frame's time is cut into world
// steps of at most 1/60 s (at most 25 of them; a remainder below 1/600 s is folded into the last
// step instead of making a tiny one), and sprites are then moved onto their bodies. A crowded
// world gets fewer sub-steps: a step costs about its contacts, so a frame after a stall never
// runs up seconds of catching up (the world runs slower for that frame instead).

#include <functional>
#include <vector>

class b2World;

class PhysicsStepper {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr float kFoldBelow = 1.0f / 600.0f;  // 0.0016666667
    static constexpr int kMaxSubSteps = 25;
    // Contacts times sub-steps one frame may solve: about 17 ms on a desktop core (a heap of a
    // thousand boxes has some 12,000 contacts and steps in 5 ms), so a frame stays short.
    static constexpr int kContactStepsPerFrame = 40000;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 8;
    // Body angle (radians, anticlockwise) to sprite rotation (degrees, clockwise).
    static constexpr float kRadiansToSpriteDegrees = -57.29578f;

    // The sub-step lengths of one frame, and the time dropped beyond the last allowed sub-step.
    struct StepPlan {
        std::vector<float> subSteps;
        float dropped = 0;
    };
    static StepPlan planSteps(float dt, int maxSubSteps = kMaxSubSteps);
    // Sub-steps allowed in a frame of a world with this many contacts (1 to kMaxSubSteps).
    static int subStepLimit(int contacts);

    // Steps `world` through the plan of dt, calling afterStep after each sub-step; afterStep
    // returns false when the world went away (the scene left the stage), which ends the frame.
    static void step(b2World* world, float dt, const std::function<bool()>& afterStep);

    // Puts every sprite that is a body's user data onto its body, in the world's body order.
    static void syncSpritesWithBodies(b2World* world);
};
