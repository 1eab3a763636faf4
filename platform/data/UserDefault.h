#pragma once
// The user-defaults store: typed values under string keys that survive restarts, kept in one
// XML property-list file. Values set are visible at once; flush() writes the whole store
// atomically, so a crash mid-write leaves the previous file intact (a temporary file it leaves is
// removed at the next load). A file whose contents do not parse is moved aside (to
// "<file>.corrupt-N") and the store starts empty; one with some unreadable values is moved aside
// too, but the store keeps, and writes back at once, every key that reads. A file that cannot be
// opened or read at all (no permission, say) is not damaged: it is kept, never saved over in
// this run, and the store plays with defaults in memory.

#include <functional>
#include <string>

#include "platform/data/Value.h"

namespace mz {

class UserDefault {
public:
    using SetObserver = std::function<void(const std::string& key, const Value& v)>;
    using FlushObserver = std::function<void()>;

    // The process-wide store; its file defaults to "UserDefault.xml" in the writable folder.
    static UserDefault& shared();
    // Points the shared store at another file. Anything not flushed is dropped and the new
    // file is read on next use; the observers stay.
    static void setStoreFile(const std::string& path);

    explicit UserDefault(std::string path);
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // Empty for the shared store's default file until it is first used.
    const std::string& storeFile() const { return path_; }

    // Reads the file now; otherwise the first get or set does.
    void load();
    bool isLoaded() const { return loaded_; }

    int getIntegerForKey(const std::string& key, int def = 0);
    bool getBoolForKey(const std::string& key, bool def = false);
    float getFloatForKey(const std::string& key, float def = 0);
    double getDoubleForKey(const std::string& key, double def = 0);
    std::string getStringForKey(const std::string& key, const std::string& def = "");
    bool hasKey(const std::string& key);

    void setIntegerForKey(const std::string& key, int v);
    void setBoolForKey(const std::string& key, bool v);
    void setFloatForKey(const std::string& key, float v);
    void setDoubleForKey(const std::string& key, double v);
    void setStringForKey(const std::string& key, const std::string& v);
    void removeKey(const std::string& key);

    // Writes the whole store. False (with a log line) when the file could not be replaced, or
    // was kept unread at load; the values stay in memory and the next flush tries again.
    bool flush();
    // Flushes only when something was set or removed since the last load or flush (the hosts
    // call it when the app goes to the background or quits).
    bool flushIfChanged();
    bool hasUnsavedChanges() const { return dirty_; }
    // The file is there but could not be read at load: flushes leave it alone (and fail).
    bool isKeptUnread() const { return unread_; }

    // onSet runs after each set, onFlush after each successful flush; either may be empty.
    void setObserver(SetObserver onSet, FlushObserver onFlush);

    // Test hook: makes every flush fail after writing its temporary file, before the rename.
    static void setFailBeforeRenameForTesting(bool fail);

private:
    void set(const std::string& key, const Value& v);
    const Value& get(const std::string& key);
    void moveAside(const std::string& reason, const std::string& outcome);
    void keepUnread(const std::string& why);
    void removeStaleTemporaryFiles();

    std::string path_;
    Value values_ = Value::dictionary();
    bool loaded_ = false;
    bool dirty_ = false;   // set or removed since the last load or flush
    bool unread_ = false;  // the file exists but could not be read
    SetObserver onSet_;
    FlushObserver onFlush_;
};

}  // namespace mz
