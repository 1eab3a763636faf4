#pragma once
// Per-frame measurements of a headless run for its closing stats line: CPU time of each frame's
// update and draw, the draw calls of the busiest frame, and the process's peak memory. A run may
// go on for days, so the frame times are kept exactly only for the first frames and otherwise as
// a fixed histogram: its memory does not grow with the run.

#include <array>
#include <cstdint>
#include <vector>

namespace mazegame {

class FrameStats {
public:
    // Frame times kept exactly (the percentile is exact up to this many frames).
    static constexpr std::size_t kExactFrames = 4096;
    // Histogram buckets: each is 1% wider than the one before, from 1 microsecond up; the
    // percentile of a longer run is the upper edge of its bucket (at most 1% above the truth).
    static constexpr std::size_t kBuckets = 2100;

    void addFrame(double milliseconds, unsigned drawCalls);
    unsigned frames() const { return frames_; }
    double meanMs() const;
    // Nearest-rank 99th percentile; 0 without frames.
    double p99Ms() const;
    unsigned drawCallsMax() const { return drawCallsMax_; }
    // Frame times held one by one (never more than kExactFrames).
    std::size_t keptFrameTimes() const { return exact_.size(); }
    // Peak resident set size of this process so far.
    static double peakRssMb();

private:
    static std::size_t bucketOf(double milliseconds);
    static double upperEdge(std::size_t bucket);

    std::vector<double> exact_;
    std::array<std::uint32_t, kBuckets> histogram_{};
    unsigned frames_ = 0;
    double sumMs_ = 0;
    double maxMs_ = 0;
    unsigned drawCallsMax_ = 0;
};

}  // namespace mazegame
