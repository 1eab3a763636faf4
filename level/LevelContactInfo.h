#pragma once
// What a contact callback of the level runtime receives: begin (1) or end (0), and the two
// sprites ordered so that sprite A carries the registration's tag A and sprite B its tag B.

#include <box2d/box2d.h>

namespace mz {

class Sprite;

class LevelContactInfo {
public:
    static constexpr int kBegin = 1;
    static constexpr int kEnd = 0;

    LevelContactInfo(int type, Sprite* a, Sprite* b, b2Body* bodyA, b2Body* bodyB, b2Contact* contact)
        : type_(type), spriteA_(a), spriteB_(b), bodyA_(bodyA), bodyB_(bodyB), contact_(contact) {}

    int contactType() const { return type_; }
    Sprite* spriteA() const { return spriteA_; }
    Sprite* spriteB() const { return spriteB_; }
    b2Body* bodyA() const { return bodyA_; }
    b2Body* bodyB() const { return bodyB_; }
    // The Box2D contact; valid only during the callback.
    b2Contact* contact() const { return contact_; }

private:
    int type_;
    Sprite* spriteA_;
    Sprite* spriteB_;
    b2Body* bodyA_;
    b2Body* bodyB_;
    b2Contact* contact_;
};

}  // namespace mz
