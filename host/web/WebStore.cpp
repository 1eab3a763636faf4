#include "host/web/WebStore.h"

#include <emscripten.h>

#include "platform/data/UserDefault.h"

namespace mazegame {

namespace {

// A value was set since the last flush: flushed at the end of the frame, so a reload at any
// moment (the settings scene flushes only when it leaves) finds every change in the database.
bool g_changed = false;

std::function<void()>& readyCallback() {
    static std::function<void()> callback;
    return callback;
}

EM_JS(void, mz_store_mount, (), {
    FS.mkdir("/store");
    FS.mount(IDBFS, {}, "/store");
    Module.mazegameStore = {busy : false, again : false, saved : 0, failed : 0};
    FS.syncfs(
        true, function(err) {
            if (err) console.warn("mazegame: the stored progress could not be read back: " + err);
            // The page first fetches the pictures of the stored language, if it has to.
            var page = Module.mazegame;
            if (page && page.storeReadBack)
                page.storeReadBack(function() { _mazegame_web_store_read_back(); });
            else
                _mazegame_web_store_read_back();
        });
});

// A request during a running write only sets a flag, so three flushes in that time cause one
// further write, which picks up the latest contents.
EM_JS(void, mz_store_write_back, (), {
    var store = Module.mazegameStore;
    if (store.busy) {
        store.again = true;
        return;
    }
    store.busy = true;
    var run = function() {
        FS.syncfs(
            false, function(err) {
                if (err) {
                    store.failed++;
                    console.error("mazegame: the progress could not be stored: " + err);
                } else {
                    store.saved++;
                }
                if (store.again) {
                    // Cleared before the next run, so a flush during that run can ask for another.
                    store.again = false;
                    run();
                } else {
                    store.busy = false;
                }
            });
    };
    run();
});

// The page may be thrown away after pagehide (a reload, a closed tab) or a hidden tab: the
// store is flushed and written back then as well.
EM_JS(void, mz_store_watch_page, (), {
    window.addEventListener(
        "pagehide", function() { _mazegame_web_store_save_now(); });
    document.addEventListener(
        "visibilitychange", function() {
            if (document.visibilityState == "hidden") _mazegame_web_store_save_now();
        });
});

}  // namespace

std::string WebStore::storeFile() {
    return "/store/UserDefault.xml";
}

void WebStore::mount(std::function<void()> ready) {
    readyCallback() = std::move(ready);
    mz_store_mount();
}

void WebStore::readBack() {
    // Moved out and cleared before the call, so the callback runs at most once and a repeated call
    // does nothing.
    auto callback = std::move(readyCallback());
    readyCallback() = nullptr;
    if (callback) callback();
}

void WebStore::watchFlushes() {
    mz::UserDefault::shared().setObserver([](const std::string&, const mz::Value&) { g_changed = true; },
                                          [] { mz_store_write_back(); });
    mz_store_watch_page();
}

void WebStore::flushChanges() {
    if (!g_changed) return;
    g_changed = false;
    mz::UserDefault::shared().flushIfChanged();
}

void WebStore::saveNow() {
    g_changed = false;
    // A flush writes back through its observer; without changes the folder is written back
    // anyway, in case an earlier write-back was cut short.
    if (!mz::UserDefault::shared().hasUnsavedChanges() || !mz::UserDefault::shared().flush())
        mz_store_write_back();
}

}  // namespace mazegame

extern "C" EMSCRIPTEN_KEEPALIVE void mazegame_web_store_save_now() {
    mazegame::WebStore::saveNow();
}

extern "C" EMSCRIPTEN_KEEPALIVE void mazegame_web_store_read_back() {
    mazegame::WebStore::readBack();
}
