// Particle descriptions (property lists with emitter settings and an embedded picture): read,
// build the emitter and run it for a while.

#include "fuzz/FuzzSupport.h"
#include "platform/particles/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mz::fuzz::quietLogs();
    std::string path = mz::fuzz::writeScratch("particles/effect.plist", data, size);
    mz::RefPtr<mz::ParticleSystem> ps = mz::ParticleSystem::create(path);
    if (!ps) return 0;
    for (int i = 0; i < 30; ++i) ps->update(1.0f / 10);
    return 0;
}
