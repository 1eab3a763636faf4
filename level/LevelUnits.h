#pragma once
// Points and metres of the level runtime: one process-wide ratio, 32 points per metre by
// default and reset to that whenever a level is opened.

#include <box2d/b2_math.h>

#include "platform/base/Geometry.h"

namespace mz {

class LevelUnits {
public:
    static constexpr float kDefaultPointsPerMeter = 32.0f;

    static float pointsPerMeter() { return ratio_; }
    static void setPointsPerMeter(float ratio) {
        if (ratio > 0) ratio_ = ratio;
    }
    static void reset() { ratio_ = kDefaultPointsPerMeter; }

    static float pointsToMeters(float v) { return v / ratio_; }
    static float metersToPoints(float v) { return v * ratio_; }
    static b2Vec2 pointsToMeters(Vec2 p) { return b2Vec2(p.x / ratio_, p.y / ratio_); }
    static Vec2 metersToPoints(b2Vec2 m) { return Vec2(m.x * ratio_, m.y * ratio_); }

private:
    static inline float ratio_ = kDefaultPointsPerMeter;
};

}  // namespace mz
