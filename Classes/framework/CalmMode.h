#pragma once
// Calm mode, for children whom bright bursts upset: the scene changes cross-fade (SceneFade)
// instead of lighting the screen up, and fireworks and confetti are a gentle few.

#include <cstddef>
#include <string>

namespace mz {
class ParticleSystem;
}

class CalmMode {
public:
    // The share of their particles that fireworks and confetti keep.
    static constexpr float kParticleShare = 0.2f;
    // Calm mode keeps a fifth of a finale's fireworks, but at least two.
    static constexpr std::size_t kFireworkShare = 5;
    static constexpr std::size_t kFewestFireworks = 2;

    static bool on();
    // Whether a particle description is a festive burst (fireworks, confetti).
    static bool isFestive(const std::string& file);
    // In calm mode, a festive system emits only its share of particles; others are left alone.
    static void soften(mz::ParticleSystem* system, const std::string& file);
    // How many of `designed` fireworks go off.
    static std::size_t fireworkCount(std::size_t designed);
};
