#pragma once
// The store's file in the browser's database (IndexedDB through Emscripten's IDBFS): read back
// into the virtual file system before the game starts, written back after every flush of the
// store, so progress survives a reload. Without a database (private windows of some browsers)
// the store lives for the visit only, with a console warning. A set value is flushed at the end
// of its frame, and the store is saved again on pagehide and when the tab is hidden, so a reload
// never loses a change.

#include <functional>
#include <string>

namespace mazegame {

class WebStore {
public:
    // The store file inside the mounted folder.
    static std::string storeFile();
    // Mounts the folder and reads the database into it; `ready` runs once, when that is done
    // (also when it failed).
    static void mount(std::function<void()> ready);
    // From now on each successful flush of the shared store writes the folder back; write-backs
    // never overlap, one asked for during another runs after it.
    // Also watches the store's sets and the page's pagehide and visibilitychange events.
    static void watchFlushes();
    // At the end of each frame: flushes the store when a value was set since the last flush.
    static void flushChanges();
    // Flushes (or, with nothing changed, writes the folder back) now.
    static void saveNow();
    // Called by the page when the store has been read back.
    static void readBack();
};

}  // namespace mazegame
