#include "platform/base/Random.h"

namespace mz {

Random& Random::shared() {
    static Random instance;
    return instance;
}

void Random::seed(std::uint64_t s) {
    engine_.seed(s);
}

std::uint32_t Random::nextU32() {
    return static_cast<std::uint32_t>(engine_() >> 32);
}

double Random::nextDouble() {
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

float Random::range(float lo, float hi) {
    return lo + static_cast<float>(nextDouble()) * (hi - lo);
}

float Random::minusOneToOne() {
    return static_cast<float>(nextDouble() * 2.0 - 1.0);
}

namespace crand {

std::uint32_t arc4random() {
    return Random::shared().nextU32();
}

void srand48(long seed) {
    Random::shared().seed(static_cast<std::uint64_t>(seed));
}

long lrand48() {
    return static_cast<long>(Random::shared().nextU32() >> 1);
}

std::time_t time(std::time_t* out) {
    std::time_t t = Random::shared().clock();
    if (out) *out = t;
    return t;
}

}  // namespace crand
}  // namespace mz
