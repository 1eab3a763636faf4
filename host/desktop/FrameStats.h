#pragma once
// Per-frame measurements of a headless run for its closing stats line: CPU time of each frame's
// update and draw, the draw calls of the busiest frame, and the process's peak memory.

#include <vector>

namespace mazegame {

class FrameStats {
public:
    void addFrame(double milliseconds, unsigned drawCalls);
    unsigned frames() const { return static_cast<unsigned>(ms_.size()); }
    double meanMs() const;
    // Nearest-rank 99th percentile; 0 without frames.
    double p99Ms() const;
    unsigned drawCallsMax() const { return drawCallsMax_; }
    // Peak resident set size of this process so far.
    static double peakRssMb();

private:
    std::vector<double> ms_;
    unsigned drawCallsMax_ = 0;
};

}  // namespace mazegame
