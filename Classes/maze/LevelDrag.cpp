/*
 * Joins a level's ground body and a dragged body with a Box2D mouse joint, and moves that joint's
 * target. The ways in by level and by sprite name end in mouseJointForBodyA, where the joint is
 * made.
 */
#include "Classes/maze/LevelDrag.h"

#include "level/LevelLoader.h"
#include "platform/base/Log.h"

b2MouseJoint* LevelDrag::mouseJointForBody(mz::LevelLoader* level, b2Body* body, mz::Vec2 point,
                                           const Feel& feel) {
    // A level without a bottom boundary ends here silently; the log line in mouseJointForBodyA is
    // for callers that pass a null ground themselves.
    b2Body* ground = level ? level->bottomBoundaryBody() : nullptr;
    if (!ground) return nullptr;
    return mouseJointForBodyA(ground, body, point, feel);
}

b2MouseJoint* LevelDrag::mouseJointForBodyA(b2Body* ground, b2Body* body, mz::Vec2 point, const Feel& feel) {
    if (!body) return nullptr;
    if (!ground) {
        mz::log(
            "mouseJointForBody: the level has no physic boundaries; create them when the scene is set up "
            "(a drag joint needs the bottom boundary as its ground)");
        return nullptr;
    }
    // Both bodies live in the world the level's objects were added to.
    b2World* world = body->GetWorld();
    // Box2D creates no joints while its world is locked, as it is during a step, so a call from
    // there gets null.
    if (!world || world != ground->GetWorld() || world->IsLocked()) return nullptr;
    b2MouseJointDef def;
    def.bodyA = ground;
    def.bodyB = body;
    def.target = mz::LevelLoader::pointsToMeters(point);
    def.collideConnected = true;
    // The limit grows with the mass, so bodies of different weight follow alike: with kFirm, 2 kg
    // gives 2000 N.
    def.maxForce = feel.forcePerMass * body->GetMass();
    b2LinearStiffness(def.stiffness, def.damping, feel.frequency, feel.damping, ground, body);
    body->SetAwake(true);
    return static_cast<b2MouseJoint*>(world->CreateJoint(&def));
}

b2MouseJoint* LevelDrag::mouseJointForBodyWithUniqueName(mz::LevelLoader* level, const std::string& name,
                                                         mz::Vec2 point) {
    if (!level) return nullptr;
    mz::Sprite* sprite = level->spriteWithUniqueName(name);
    if (!sprite) return nullptr;
    return mouseJointForBody(level, level->bodyOfSprite(sprite), point);
}

void LevelDrag::setTarget(mz::Vec2 point, b2MouseJoint* joint) {
    if (!joint) return;
    joint->SetTarget(mz::LevelLoader::pointsToMeters(point));
}
