#pragma once
// The squash and stretch a tapped picture gives when its own reaction is too small to see on its
// own (a round moon turning, a glow behind a sun): wide and low, then narrow and tall, then back
// to its own scale, all within the reaction's time. A bounce still running when the next starts
// is left to end first, so taps never make the picture grow.

namespace mz {
class Node;
}

class TapBounce {
public:
    static constexpr int kActionTag = 0x7b;
    static constexpr float kStretch = 0.22f;  // share of the picture's size at the peak

    static void run(mz::Node* node, float seconds = 0.6f, float stretch = kStretch);
};
