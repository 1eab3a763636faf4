#pragma once
// A path shape of a level: a named polyline (open) or polygon (closed) in canvas points, which
// sprites can follow and which a place may remove.

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"

namespace mz {

class LevelPath : public Ref {
public:
    static RefPtr<LevelPath> create(const std::string& name, std::vector<Vec2> points, bool closed);

    const std::string& uniqueName() const { return name_; }
    const std::vector<Vec2>& points() const { return points_; }
    bool isClosed() const { return closed_; }
    float length() const { return length_; }
    // The point at a distance along the path (clamped; wraps round on a closed path).
    Vec2 pointAt(float distance) const;

    // The body made from this shape, if its document gave it one; owned by the level.
    b2Body* body() const { return body_; }
    void setBody(b2Body* b) { body_ = b; }

private:
    LevelPath() = default;

    std::string name_;
    std::vector<Vec2> points_;
    bool closed_ = false;
    float length_ = 0;
    b2Body* body_ = nullptr;
};

}  // namespace mz
