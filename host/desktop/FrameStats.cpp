/*
 * Gathers frame timings in constant memory and answers mean, percentile and peak questions about
 * them. addFrame() feeds both the exact list and the histogram from the first frame on, so p99Ms()
 * can change from one to the other once the list is full.
 */
#include "host/desktop/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace mazegame {

namespace {
constexpr double kSmallestMs = 0.001;
constexpr double kGrowth = 1.01;
}  // namespace

std::size_t FrameStats::bucketOf(double ms) {
    // The negated test sends NaN to bucket 0 as well. For example, 1 ms gives log(1000) /
    // log(1.01) = 694.2, so bucket 695, whose upper edge is about 1.008 ms.
    if (!(ms > kSmallestMs)) return 0;
    double b = std::ceil(std::log(ms / kSmallestMs) / std::log(kGrowth));
    return std::min(static_cast<std::size_t>(b), kBuckets - 1);
}

double FrameStats::upperEdge(std::size_t bucket) {
    return kSmallestMs * std::pow(kGrowth, static_cast<double>(bucket));
}

void FrameStats::addFrame(double milliseconds, unsigned drawCalls) {
    if (!(milliseconds >= 0)) milliseconds = 0;
    ++frames_;
    sumMs_ += milliseconds;
    maxMs_ = std::max(maxMs_, milliseconds);
    if (exact_.size() < kExactFrames) exact_.push_back(milliseconds);
    ++histogram_[bucketOf(milliseconds)];
    drawCallsMax_ = std::max(drawCallsMax_, drawCalls);
}

double FrameStats::meanMs() const {
    return frames_ == 0 ? 0 : sumMs_ / static_cast<double>(frames_);
}

double FrameStats::p99Ms() const {
    if (frames_ == 0) return 0;
    // With 150 frames the rank is ceil(148.5) = 149, which is index 148 in sorted order.
    std::size_t rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(frames_)));
    rank = std::clamp<std::size_t>(rank, 1, frames_);
    if (frames_ <= exact_.size()) {
        // Works on a copy because nth_element reorders its input.
        std::vector<double> sorted = exact_;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(rank - 1), sorted.end());
        return sorted[rank - 1];
    }
    std::size_t seen = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
        seen += histogram_[b];
        // The last bucket is open-ended: the largest frame is its only known edge.
        if (seen >= rank) return b + 1 == kBuckets ? maxMs_ : std::min(upperEdge(b), maxMs_);
    }
    return maxMs_;
}

double FrameStats::peakRssMb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace mazegame
