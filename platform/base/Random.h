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
    std::mt19937_64 engine_{0x6d617a65};
    std::time_t clock_ = 0;
};

// The C library calls that the game's places use, routed to the shared source.
namespace crand {
std::uint32_t arc4random();
void srand48(long seed);
long lrand48();  // 0 .. 2^31 - 1
std::time_t time(std::time_t* out);
}  // namespace crand

}  // namespace mz
