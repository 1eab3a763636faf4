#include "Classes/screens/ParentalGateChallenge.h"

#include <numeric>
#include <utility>

#include "platform/base/Random.h"

namespace {

// A uniform index below n from the shared source.
int below(int n) {
    return static_cast<int>(mz::Random::shared().nextU32() % static_cast<std::uint32_t>(n));
}

}  // namespace

ParentalGateChallenge ParentalGateChallenge::draw() {
    std::array<int, kPadSize> digits{};
    std::iota(digits.begin(), digits.end(), 0);
    // Fisher-Yates: the pad order, and its first four entries (after a second shuffle of the
    // order) the sequence, so the sequence never repeats a digit.
    for (int i = kPadSize - 1; i > 0; --i) std::swap(digits[i], digits[below(i + 1)]);
    std::array<int, kPadSize> pad = digits;
    for (int i = kPadSize - 1; i > 0; --i) std::swap(digits[i], digits[below(i + 1)]);
    return ParentalGateChallenge({digits[0], digits[1], digits[2], digits[3]}, pad);
}

ParentalGateChallenge::ParentalGateChallenge(const std::array<int, kLength>& sequence,
                                             const std::array<int, kPadSize>& pad)
    : sequence_(sequence), pad_(pad) {}

ParentalGateChallenge::Step ParentalGateChallenge::tap(int digit) {
    if (passed()) return Step::Passed;
    if (failed()) return Step::Failed;
    if (digit == sequence_[rightSoFar_]) {
        ++rightSoFar_;
        return passed() ? Step::Passed : Step::Right;
    }
    failed_ = true;
    return Step::Failed;
}
