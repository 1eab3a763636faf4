/*
 * Holds the ids of live contexts and one list of GL names waiting for deletion, shared by the
 * whole process. A name enters through push() only while its context is registered and leaves
 * through take(), or is discarded by unregisterContext(). No GL call is made here; the caller of
 * take() must delete what it receives.
 */
#include "platform/render/GpuReleaseQueue.h"

#include <algorithm>

namespace mz {

namespace {

struct State {
    std::uint32_t nextId = 1;
    std::vector<std::uint32_t> live;
    std::vector<GpuReleaseQueue::Entry> pending;
};

// Never destroyed: textures held by never-destroyed caches may release during exit.
State& state() {
    static State* s = new State();
    return *s;
}

}  // namespace

std::uint32_t GpuReleaseQueue::newContextId() {
    return state().nextId++;
}

void GpuReleaseQueue::registerContext(std::uint32_t context) {
    auto& live = state().live;
    if (std::find(live.begin(), live.end(), context) == live.end()) live.push_back(context);
}

// Waiting entries are dropped too, since nobody will take them once the context is gone.
void GpuReleaseQueue::unregisterContext(std::uint32_t context) {
    State& s = state();
    s.live.erase(std::remove(s.live.begin(), s.live.end(), context), s.live.end());
    s.pending.erase(std::remove_if(s.pending.begin(), s.pending.end(),
                                   [context](const Entry& e) { return e.context == context; }),
                    s.pending.end());
}

void GpuReleaseQueue::push(Kind kind, std::uint32_t name, std::uint32_t context) {
    State& s = state();
    // Zero is GL's "no object", so owners that never built anything can push without checking.
    if (name == 0 || std::find(s.live.begin(), s.live.end(), context) == s.live.end()) return;
    s.pending.push_back({kind, name, context});
}

std::vector<GpuReleaseQueue::Entry> GpuReleaseQueue::take(std::uint32_t context) {
    State& s = state();
    std::vector<Entry> out;
    // Moves this context's entries to the tail in their original order, ready to be copied and cut
    // off together.
    auto mid = std::stable_partition(s.pending.begin(), s.pending.end(),
                                     [context](const Entry& e) { return e.context != context; });
    out.assign(mid, s.pending.end());
    s.pending.erase(mid, s.pending.end());
    return out;
}

std::size_t GpuReleaseQueue::pendingCount() {
    return state().pending.size();
}

}  // namespace mz
