#include "host/desktop/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace mazegame {

void FrameStats::addFrame(double milliseconds, unsigned drawCalls) {
    ms_.push_back(milliseconds);
    drawCallsMax_ = std::max(drawCallsMax_, drawCalls);
}

double FrameStats::meanMs() const {
    if (ms_.empty()) return 0;
    return std::accumulate(ms_.begin(), ms_.end(), 0.0) / static_cast<double>(ms_.size());
}

double FrameStats::p99Ms() const {
    if (ms_.empty()) return 0;
    std::vector<double> sorted = ms_;
    std::size_t rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(sorted.size())));
    rank = std::clamp<std::size_t>(rank, 1, sorted.size());
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(rank - 1), sorted.end());
    return sorted[rank - 1];
}

double FrameStats::peakRssMb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace mazegame
