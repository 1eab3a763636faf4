#pragma once
// The one source of random choices. Everything random in the platform and the game draws from
// it, so tests and the headless host can seed a run and replay it exactly.

#include <cstdint>
#include <ctime>
#include <random>

namespace mz {

class Random {
public:
    static Random& shared();

    void seed(std::uint64_t s);
    // The last seed given (the built-in one before any), and how often the source was seeded.
    std::uint64_t seedValue() const { return seed_; }
    std::uint64_t seedings() const { return seedings_; }
    std::uint32_t nextU32();
    // Uniform in [0, 1).
    double nextDouble();
    // Uniform in [lo, hi].
    float range(float lo, float hi);
    // -1 .. 1, the variance helper of particle systems.
    float minusOneToOne();

    // The simulated "now" that time() reports: set by the host or a test.
    void setClock(std::time_t t) { clock_ = t; }
    std::time_t clock() const { return clock_; }

private:
    static constexpr std::uint64_t kBuiltInSeed = 0x6d617a65;
    std::mt19937_64 engine_{kBuiltInSeed};
    std::uint64_t seed_ = kBuiltInSeed;
    std::uint64_t seedings_ = 0;
    std::time_t clock_ = 0;
};

// A generator of one use's own (a place's shuffle, in the role of the C library's 48-bit
// generator): seeded from the shared source's seed, the use's name and the value the use gives.
// Drawing from it never moves the shared source, and it counts as unseeded again once the shared
// source is seeded anew, so a seeded run (or test) repeats whatever ran before it.
class RandomStream {
public:
    explicit RandomStream(const char* use) : use_(use) {}

    void seed(std::uint64_t value);
    // Seeded since the shared source was last seeded.
    bool isSeeded() const;
    // 0 .. 2^31 - 1, as lrand48.
    long next();

private:
    const char* use_;
    std::uint64_t seedings_ = ~std::uint64_t{0};
    std::mt19937_64 engine_;
};

// The C library calls that the game's places use, routed to the shared source. The 48-bit
// generator family is not among them: a use that seeds its own draws has a RandomStream.
namespace crand {
std::uint32_t arc4random();
std::time_t time(std::time_t* out);
}  // namespace crand

}  // namespace mz
