#include "platform/data/UserDefault.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/data/AtomicFile.h"
#include "platform/data/FileUtils.h"
#include "platform/data/PropertyList.h"

namespace mz {

namespace fs = std::filesystem;

UserDefault& UserDefault::shared() {
    // The default file is found on first use, so choosing another one first creates no folder.
    static UserDefault instance("");
    return instance;
}

void UserDefault::setStoreFile(const std::string& path) {
    UserDefault& s = shared();
    s.path_ = path;
    s.values_ = Value::dictionary();
    s.loaded_ = false;
    s.dirty_ = false;
    s.unread_ = false;
}

UserDefault::UserDefault(std::string path) : path_(std::move(path)) {}

void UserDefault::setFailBeforeRenameForTesting(bool fail) {
    AtomicFile::setFailBeforeRename(fail);
}

void UserDefault::setObserver(SetObserver onSet, FlushObserver onFlush) {
    onSet_ = std::move(onSet);
    onFlush_ = std::move(onFlush);
}

void UserDefault::removeStaleTemporaryFiles() {
    // A process killed during a flush leaves its temporary file (AtomicFile's "<file>.tmp-XXXXXX");
    // only one process uses the store, so any found at load is stale.
    fs::path file(path_);
    std::string prefix = file.filename().string() + ".tmp-";
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code rm;
        if (it->is_regular_file(rm) && fs::remove(it->path(), rm)) ++removed;
    }
    if (removed > 0)
        log("UserDefault: removed %d temporary file%s left by an interrupted save of %s", removed,
            removed == 1 ? "" : "s", path_.c_str());
}

void UserDefault::load() {
    if (path_.empty()) path_ = FileUtils::shared().writableDataFolder() + "UserDefault.xml";
    loaded_ = true;
    dirty_ = false;
    unread_ = false;
    values_ = Value::dictionary();
    removeStaleTemporaryFiles();
    std::error_code ec;
    fs::file_status status = fs::status(path_, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        keepUnread(ec.message());
        return;
    }
    if (!fs::exists(status)) return;  // a fresh install
    if (!fs::is_regular_file(status)) {
        log("UserDefault: store file %s is not a regular file; starting with defaults", path_.c_str());
        return;
    }

    // Read the bytes here rather than through FileUtils: the store path is ours, not data's.
    std::FILE* f = std::fopen(path_.c_str(), "rb");
    if (!f) {
        int openErrno = errno;
        if (openErrno == ENOENT) return;  // removed since: a fresh install after all
        keepUnread(std::error_code(openErrno, std::generic_category()).message());
        return;
    }
    std::string text;
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    bool readError = std::ferror(f) != 0;
    int readErrno = errno;
    std::fclose(f);
    if (readError) {
        keepUnread(std::error_code(readErrno, std::generic_category()).message());
        return;
    }
    int leftOut = 0;
    Value v = PropertyList::readStringSalvaging(text, path_, leftOut);
    if (!v.isDictionary()) {
        moveAside("is not a property-list dictionary", "starting with defaults");
        return;
    }
    values_ = std::move(v);
    if (leftOut == 0) return;
    // One damaged value must not cost the rest: the keys that read are kept, the damaged file
    // is kept aside for a look, and the kept keys are written at once so that they survive
    // even if the app is killed before its next flush.
    moveAside("has " + std::to_string(leftOut) + " unreadable value" + (leftOut == 1 ? "" : "s"),
              "keeping the " + std::to_string(values_.size()) + " keys that read");
    if (!PropertyList::writeFile(path_, values_)) {
        log("UserDefault: the kept keys of %s could not be written yet", path_.c_str());
        dirty_ = true;
    }
}

void UserDefault::keepUnread(const std::string& why) {
    // A file that could not be read (no permission, too many open files, an I/O error) is not
    // known to be damaged, and may hold all of the player's progress: it stays where it is and
    // is not saved over; the game plays with defaults in memory until a later start reads it.
    unread_ = true;
    log("UserDefault: store file %s cannot be read (%s); it is kept as it is and will not be saved "
        "over; playing with defaults, changes are not saved",
        path_.c_str(), why.c_str());
}

void UserDefault::moveAside(const std::string& reason, const std::string& outcome) {
    std::error_code ec;
    for (int i = 1; i < 1000; ++i) {
        std::string aside = path_ + ".corrupt-" + std::to_string(i);
        if (fs::exists(aside, ec)) continue;
        if (std::rename(path_.c_str(), aside.c_str()) == 0) {
            log("UserDefault: store file %s %s; moved aside to %s, %s", path_.c_str(), reason.c_str(),
                aside.c_str(), outcome.c_str());
        } else {
            log("UserDefault: store file %s %s and cannot be moved aside; %s", path_.c_str(), reason.c_str(),
                outcome.c_str());
        }
        return;
    }
    log("UserDefault: store file %s %s; too many files set aside already, %s", path_.c_str(), reason.c_str(),
        outcome.c_str());
}

const Value& UserDefault::get(const std::string& key) {
    if (!loaded_) load();
    return values_.get(key);
}

void UserDefault::set(const std::string& key, const Value& v) {
    if (!loaded_) load();
    values_.set(key, v);
    dirty_ = true;
    if (onSet_) onSet_(key, v);
}

int UserDefault::getIntegerForKey(const std::string& key, int def) {
    return get(key).asInt(def);
}
bool UserDefault::getBoolForKey(const std::string& key, bool def) {
    return get(key).asBool(def);
}
float UserDefault::getFloatForKey(const std::string& key, float def) {
    return get(key).asFloat(def);
}
double UserDefault::getDoubleForKey(const std::string& key, double def) {
    return get(key).asDouble(def);
}
std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) {
    return get(key).asString(def);
}
bool UserDefault::hasKey(const std::string& key) {
    return !get(key).isNull();
}

void UserDefault::setIntegerForKey(const std::string& key, int v) {
    set(key, Value(v));
}
void UserDefault::setBoolForKey(const std::string& key, bool v) {
    set(key, Value(v));
}
void UserDefault::setFloatForKey(const std::string& key, float v) {
    set(key, Value(v));
}
void UserDefault::setDoubleForKey(const std::string& key, double v) {
    set(key, Value(v));
}
void UserDefault::setStringForKey(const std::string& key, const std::string& v) {
    set(key, Value(v));
}

void UserDefault::removeKey(const std::string& key) {
    if (!loaded_) load();
    values_.remove(key);
    dirty_ = true;
}

bool UserDefault::flush() {
    // Without this a flush before the first get would replace the stored keys with none.
    if (!loaded_) load();
    if (unread_) {
        log("UserDefault: %s was not read at start, so it is not saved over; values kept in memory",
            path_.c_str());
        return false;
    }
    if (!PropertyList::writeFile(path_, values_)) {
        log("UserDefault: flush of %s failed; values kept in memory", path_.c_str());
        return false;
    }
    dirty_ = false;
    if (onFlush_) onFlush_();
    return true;
}

bool UserDefault::flushIfChanged() {
    return !dirty_ || flush();
}

}  // namespace mz
