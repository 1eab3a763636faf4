#pragma once
// The task of the parental gate: three different digits to tap in a given order on a pad whose
// ten digits are shuffled. A reading adult passes it in seconds from the written instruction; a
// child who cannot read yet, tapping at random, almost never does (1 in 720 per try, and the
// third wrong tap ends the gate). Every challenge is drawn from the game's seeded random source.

#include <array>
#include <cstdint>

class ParentalGateChallenge {
public:
    static constexpr int kLength = 3;
    static constexpr int kPadSize = 10;
    static constexpr int kWrongTapsAllowed = 3;  // the third wrong tap closes the gate

    enum class Step { Right, Wrong, Passed, Failed };

    // A new challenge from the shared random source.
    static ParentalGateChallenge draw();
    // A challenge with a given sequence and pad (tests).
    ParentalGateChallenge(const std::array<int, kLength>& sequence, const std::array<int, kPadSize>& pad);

    const std::array<int, kLength>& sequence() const { return sequence_; }
    // The digit on each pad button, in button order.
    const std::array<int, kPadSize>& pad() const { return pad_; }

    // One tap on a digit: the next one in the sequence is right; anything else is wrong and sends
    // the sequence back to its start. Taps after passing or failing change nothing.
    Step tap(int digit);

    int rightSoFar() const { return rightSoFar_; }
    int wrongTaps() const { return wrongTaps_; }
    bool passed() const { return rightSoFar_ == kLength; }
    bool failed() const { return wrongTaps_ >= kWrongTapsAllowed; }

private:
    std::array<int, kLength> sequence_;
    std::array<int, kPadSize> pad_;
    int rightSoFar_ = 0;
    int wrongTaps_ = 0;
};
