#pragma once
// Counts flashes in a run of frames the way the common photosensitivity rule does: a flash is a
// pair of opposing changes in relative luminance of at least a tenth of the full range, where the
// darker state lies below 0.8; no region as large as a quarter of the screen may flash more than
// three times in any one second.

#include <vector>

namespace mazegame::test {

class FlashCounter {
public:
    static constexpr double kStep = 0.1;    // the smallest change that counts
    static constexpr double kDarker = 0.8;  // a change only counts when its darker end is below this
    static constexpr int kRegions = 5;      // the whole frame and its four quarters

    // Relative luminance (0..1) of each region of an RGBA frame: the whole, then the quarters
    // (top left, top right, bottom left, bottom right).
    static std::vector<double> regionLuminance(const unsigned char* rgba, int width, int height);

    // The times (frame numbers) of the counted luminance changes of one region's sequence.
    static std::vector<int> transitions(const std::vector<double>& luminance);

    // The most changes within any `window` frames.
    static int mostInWindow(const std::vector<int>& transitionFrames, int window);
};

}  // namespace mazegame::test
