#pragma once
// The scene-switch count the resource caches stamp their entries with. Every request that loads
// (or would load) a texture, sheet, frame or animation marks it with the current generation; at
// a scene switch, once the outgoing scene is gone, the caches drop what nobody holds and nobody
// requested since the previous switch, and the generation moves on. The incoming scene, built in
// the meantime, so keeps all it loaded (also frames it only looks up later by name), and sheets
// it shares with the outgoing scene never leave. Lookups by name do not count as requests: a
// frame in use is held by its sprite or animation anyway.

#include <cstdint>

namespace mz {

class ResourceGeneration {
public:
    static std::uint32_t current() { return current_; }
    // Drops the stale entries of the texture, frame and animation caches, then starts a new
    // generation. The director calls this at each scene switch.
    static void releaseStaleAndAdvance();

private:
    static std::uint32_t current_;
};

}  // namespace mz
