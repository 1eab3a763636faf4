/*
 * Reduces each frame to mean luminances per region, then finds how many large swings crowd into a
 * span of frames. The caller gathers one region's values over successive frames for transitions,
 * whose frame indices go on to mostInWindow. No state is kept between calls.
 */
#include "tests/host/desktop/FlashCounter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace mazegame::test {

namespace {
double linear(unsigned char c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
}  // namespace

std::vector<double> FlashCounter::regionLuminance(const unsigned char* rgba, int width, int height) {
    std::vector<double> sum(kRegions, 0.0);
    std::vector<long> count(kRegions, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = rgba + (static_cast<std::size_t>(y) * width + x) * 4;
            const double l = 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
            // An odd size gives its middle row or column to the bottom or right; in a 4 x 2 frame,
            // pixel (3, 1) gets 1 + 2 + 1 = 4.
            const int quarter = 1 + (y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0);
            sum[0] += l;
            ++count[0];
            sum[quarter] += l;
            ++count[quarter];
        }
    // A frame one pixel wide leaves the left quarters empty; they read 0.
    for (int r = 0; r < kRegions; ++r) sum[r] = count[r] ? sum[r] / count[r] : 0.0;
    return sum;
}

std::vector<int> FlashCounter::transitions(const std::vector<double>& luminance) {
    std::vector<int> out;
    if (luminance.empty()) return out;
    double extreme = luminance.front();  // where the last counted change ended (or the start)
    int direction = 0;                   // +1 brightening, -1 darkening, 0 none yet
    for (std::size_t i = 1; i < luminance.size(); ++i) {
        const double l = luminance[i];
        // Within a change the extreme moves on; a change back starts from there.
        if ((direction > 0 && l > extreme) || (direction < 0 && l < extreme)) {
            extreme = l;
            continue;
        }
        const int to = l >= extreme + kStep ? 1 : l <= extreme - kStep ? -1 : 0;
        if (to == 0 || to == direction) continue;
        // A swing from 0.98 to 0.82 is not recorded but still turns the direction, so the next is
        // measured from 0.82.
        if (std::min(l, extreme) < kDarker) out.push_back(static_cast<int>(i));
        direction = to;
        extreme = l;
    }
    return out;
}

int FlashCounter::mostInWindow(const std::vector<int>& transitionFrames, int window) {
    int most = 0;
    std::size_t first = 0;
    // Needs ascending frames and a window of at least 1, so first never passes last; with 60,
    // frames 0 and 59 share a window, 0 and 60 do not.
    for (std::size_t last = 0; last < transitionFrames.size(); ++last) {
        while (transitionFrames[last] - transitionFrames[first] >= window) ++first;
        most = std::max(most, static_cast<int>(last - first + 1));
    }
    return most;
}

}  // namespace mazegame::test
