/*
 * Keeps the store's folder in step with the browser's database. Mounting fills the folder and then
 * calls back into readBack(), which starts the waiting game; once flushes are watched, each
 * reported flush copies the folder out again.
 */
#include "host/web/WebStore.h"

#include <emscripten.h>

#include "platform/data/UserDefault.h"

namespace mazegame {

namespace {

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
    mz::UserDefault::shared().setObserver({}, [] { mz_store_write_back(); });
}

}  // namespace mazegame

extern "C" EMSCRIPTEN_KEEPALIVE void mazegame_web_store_read_back() {
    mazegame::WebStore::readBack();
}
