/*
 * Advances a Box2D world by one frame in short steps chosen from its contact count, and separately
 * copies body positions and angles to the sprites.
 */
#include "Classes/maze/PhysicsStepper.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "level/LevelLoader.h"
#include "platform/scene/Sprite.h"

// A dt of 0.0175 gives one step of 0.0175, as the 0.0008 left over is folded in; 0.5 s at the full
// limit gives 25 steps and drops about 0.083 s. Zero or negative dt gives no steps.
PhysicsStepper::StepPlan PhysicsStepper::planSteps(float dt, int maxSubSteps) {
    StepPlan plan;
    float remaining = dt;
    int count = 0;
    maxSubSteps = std::clamp(maxSubSteps, 1, kMaxSubSteps);
    while (remaining > 0 && count < maxSubSteps) {
        float h = std::min(remaining, kStep);
        remaining -= h;
        if (remaining < kFoldBelow) {
            h += remaining;
            remaining = 0;
        }
        plan.subSteps.push_back(h);
        ++count;
    }
    plan.dropped = remaining > 0 ? remaining : 0;
    return plan;
}

// 12,000 contacts allow 40000 / 12000 = 3 steps; above 40,000 the division gives 0 and the clamp
// keeps one.
int PhysicsStepper::subStepLimit(int contacts) {
    if (contacts <= 0) return kMaxSubSteps;
    return std::clamp(kContactStepsPerFrame / contacts, 1, kMaxSubSteps);
}

void PhysicsStepper::step(b2World* world, float dt, const std::function<bool()>& afterStep) {
    if (!world) return;
    for (float h : planSteps(dt, subStepLimit(world->GetContactCount())).subSteps) {
        world->Step(h, kVelocityIterations, kPositionIterations);
        // The world may be gone here, so nothing may touch it after a false.
        if (!afterStep()) return;
    }
    world->ClearForces();
}

void PhysicsStepper::syncSpritesWithBodies(b2World* world) {
    if (!world) return;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        auto* sprite = reinterpret_cast<mz::Sprite*>(b->GetUserData().pointer);
        if (!sprite) continue;
        sprite->setPosition(mz::LevelLoader::metersToPoints(b->GetPosition()));
        sprite->setRotation(b->GetAngle() * kRadiansToSpriteDegrees);
    }
}
