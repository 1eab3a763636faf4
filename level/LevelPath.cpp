/*
 * Builds a path whose length is summed once, then finds a point by walking the segments until the
 * distance is used up.
 */
#include "level/LevelPath.h"

#include <cmath>

namespace mz {

RefPtr<LevelPath> LevelPath::create(const std::string& name, std::vector<Vec2> points, bool closed) {
    if (points.size() < 2) return {};
    RefPtr<LevelPath> p(new LevelPath());
    p->name_ = name;
    p->closed_ = closed;
    // Repeating the first point makes the closing edge count in the length and the walk.
    if (closed) points.push_back(points.front());
    p->points_ = std::move(points);
    for (std::size_t i = 1; i < p->points_.size(); ++i)
        p->length_ += p->points_[i - 1].distance(p->points_[i]);
    return p;
}

Vec2 LevelPath::pointAt(float d) const {
    if (length_ <= 0) return points_.front();
    if (closed_) {
        // fmod keeps the sign: on a length of 40, 45 becomes 5, and -5 needs the added length to
        // become 35.
        d = std::fmod(d, length_);
        if (d < 0) d += length_;
    }
    if (d <= 0) return points_.front();
    for (std::size_t i = 1; i < points_.size(); ++i) {
        float seg = points_[i - 1].distance(points_[i]);
        if (d <= seg && seg > 0) return points_[i - 1] + (points_[i] - points_[i - 1]) * (d / seg);
        d -= seg;
    }
    return points_.back();
}

}  // namespace mz
