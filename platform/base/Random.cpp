/*
 * Draws numbers from 64-bit Mersenne Twister engines, one shared and one per stream. Seeding the
 * shared source raises a counter that a stream copies when it is seeded and compares later.
 * Reseeding the shared source therefore makes earlier streams count as unseeded, without keeping a
 * list of them.
 */
#include "platform/base/Random.h"

namespace mz {

Random& Random::shared() {
    static Random instance;
    return instance;
}

void Random::seed(std::uint64_t s) {
    engine_.seed(s);
    seed_ = s;
    ++seedings_;
}

std::uint32_t Random::nextU32() {
    return static_cast<std::uint32_t>(engine_() >> 32);
}

double Random::nextDouble() {
    // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 -
    // 2^-53.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

float Random::range(float lo, float hi) {
    return lo + static_cast<float>(nextDouble()) * (hi - lo);
}

float Random::minusOneToOne() {
    return static_cast<float>(nextDouble() * 2.0 - 1.0);
}

void RandomStream::seed(std::uint64_t value) {
    const Random& shared = Random::shared();
    std::uint64_t name = 14695981039346656037ull;  // FNV-1a of the use's name
    for (const char* c = use_; c && *c; ++c)
        name = (name ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    auto lo = [](std::uint64_t v) { return static_cast<std::uint32_t>(v); };
    auto hi = [](std::uint64_t v) { return static_cast<std::uint32_t>(v >> 32); };
    // Each 64-bit value goes in as two halves because seed_seq keeps only 32 bits of an input.
    std::seed_seq seq{
        lo(shared.seedValue()), hi(shared.seedValue()), lo(name), hi(name), lo(value), hi(value)};
    engine_.seed(seq);
    seedings_ = shared.seedings();
}

bool RandomStream::isSeeded() const {
    // The initial stamp is all ones, so a new stream is unseeded even while the shared count is 0.
    return seedings_ == Random::shared().seedings();
}

long RandomStream::next() {
    return static_cast<long>(engine_() >> 33);
}

namespace crand {

std::uint32_t arc4random() {
    return Random::shared().nextU32();
}

std::time_t time(std::time_t* out) {
    std::time_t t = Random::shared().clock();
    if (out) *out = t;
    return t;
}

}  // namespace crand
}  // namespace mz
