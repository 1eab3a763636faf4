#pragma once
// The task of the parental gate: four different digits to tap in a given order on a pad whose
// ten digits are shuffled; the first wrong tap fails it. A reading adult passes it in seconds
// from the written instruction. A child who cannot read yet, tapping keys at random, passes one
// opening in 10,000 (each of the four taps must hit the one right key of ten), and the gate
// makes a failed child wait before its keys answer again. Every challenge is drawn from the
// game's seeded random source.

#include <array>
#include <cstdint>

class ParentalGateChallenge {
public:
    static constexpr int kLength = 4;
    static constexpr int kPadSize = 10;

    enum class Step { Right, Passed, Failed };

    // A new challenge from the shared random source.
    static ParentalGateChallenge draw();
    // A challenge with a given sequence and pad (tests).
    ParentalGateChallenge(const std::array<int, kLength>& sequence, const std::array<int, kPadSize>& pad);

    const std::array<int, kLength>& sequence() const { return sequence_; }
    // The digit on each pad button, in button order.
    const std::array<int, kPadSize>& pad() const { return pad_; }

    // One tap on a digit: the next one in the sequence is right; anything else fails the
    // challenge. Taps after passing or failing change nothing.
    Step tap(int digit);

    int rightSoFar() const { return rightSoFar_; }
    bool passed() const { return rightSoFar_ == kLength; }
    bool failed() const { return failed_; }

private:
    std::array<int, kLength> sequence_;
    std::array<int, kPadSize> pad_;
    int rightSoFar_ = 0;
    bool failed_ = false;
};
