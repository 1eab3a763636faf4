#pragma once
// GL objects whose owners (textures, shader programs, render targets) were destroyed, waiting to
// be deleted by the renderer of their context. Owners die wherever the last reference drops, so
// the names are collected here and deleted when the GL back end next runs on that context;
// names of a context that no longer exists are simply forgotten.

#include <cstdint>
#include <vector>

namespace mz {

class GpuReleaseQueue {
public:
    enum class Kind { Texture, Program, Framebuffer };
    struct Entry {
        Kind kind;
        std::uint32_t name;
        std::uint32_t context;
    };

    // A fresh context id, never handed out before in this process (0 is never used).
    static std::uint32_t newContextId();
    // Back ends register the context ids they serve; names of unregistered contexts are dropped.
    static void registerContext(std::uint32_t context);
    static void unregisterContext(std::uint32_t context);

    static void push(Kind kind, std::uint32_t name, std::uint32_t context);
    // Removes and returns the entries of one context.
    static std::vector<Entry> take(std::uint32_t context);
    static std::size_t pendingCount();
};

}  // namespace mz
