#pragma once
// One finger on the screen, in canvas points (origin bottom-left).

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace mz {

class Touch : public Ref {
public:
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

// What a touch handler implements. touchBegan returns true to claim the touch: only a claimed
// touch delivers its moves, end and cancel to that handler.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
};

}  // namespace mz
