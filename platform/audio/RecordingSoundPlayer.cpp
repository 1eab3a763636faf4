/*
 * Simulates playback without audio: the playback calls are logged through record and then change a
 * small state machine for music or a map of effects keyed by id. Time comes from now(), and a
 * once-effect is over when the clock reaches its endsAt. The const queries test this themselves,
 * while several of the changing calls first drop ended entries with prune.
 */
#include "platform/audio/RecordingSoundPlayer.h"

#include <filesystem>
#include <system_error>

namespace mz {

void RecordingSoundPlayer::record(const char* call, const std::string& path, bool loop, unsigned id) {
    calls_.push_back(SoundCall{now(), call, path, loop, id});
    // The listener gets a reference into calls_, which holds only until the vector grows or is
    // cleared.
    if (listener_) listener_(calls_.back());
}

bool RecordingSoundPlayer::fileUsable(const std::string& path) const {
    auto full = resolvePath(path);
    if (!full) return false;
    std::error_code ec;
    // With an error code, a file system error counts as an unusable file and does not throw.
    if (!std::filesystem::is_regular_file(*full, ec)) {
        logMissingFile(*full);
        return false;
    }
    return true;
}

bool RecordingSoundPlayer::finished(const Effect& e) const {
    // A paused effect cannot finish, because its endsAt then holds a remaining length and not a
    // point on the clock.
    return !e.loop && !e.paused && now() >= e.endsAt;
}

void RecordingSoundPlayer::prune() {
    for (auto it = effects_.begin(); it != effects_.end();) {
        it = finished(it->second) ? effects_.erase(it) : std::next(it);
    }
}

void RecordingSoundPlayer::preloadBackgroundMusic(const std::string& path) {
    record("preloadBackgroundMusic", path, false, 0);
    // Called for its log line about a missing file; the result changes nothing here.
    fileUsable(path);
}

void RecordingSoundPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    record("playBackgroundMusic", path, loop, 0);
    musicPath_ = path;
    musicLoop_ = loop;
    // A missing file still replaces the old music: the new path is kept, but nothing counts as
    // playing.
    musicState_ = fileUsable(path) ? MusicState::Playing : MusicState::Stopped;
}

void RecordingSoundPlayer::pauseBackgroundMusic() {
    record("pauseBackgroundMusic", musicPath_, musicLoop_, 0);
    // Only playing music can be paused, so a resume after a stop does not start it again.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void RecordingSoundPlayer::resumeBackgroundMusic() {
    record("resumeBackgroundMusic", musicPath_, musicLoop_, 0);
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

void RecordingSoundPlayer::stopBackgroundMusic() {
    record("stopBackgroundMusic", musicPath_, musicLoop_, 0);
    musicState_ = MusicState::Stopped;
}

void RecordingSoundPlayer::setBackgroundMusicVolume(float volume) {
    record("setBackgroundMusicVolume", "", false, 0);
    musicVolume_ = clampVolume(volume);
}

void RecordingSoundPlayer::preloadEffect(const std::string& path) {
    record("preloadEffect", path, false, 0);
    fileUsable(path);
}

unsigned RecordingSoundPlayer::playEffect(const std::string& path, bool loop) {
    // Ids start at 1 and are used up even for missing files, which leaves 0 for calls without an
    // effect.
    unsigned id = ++lastId_;
    record("playEffect", path, loop, id);
    prune();
    if (fileUsable(path)) {
        Effect e{path, loop, false, now() + onceEffectLength_};
        // With the default length of 0, endsAt is the current time, so a once-effect is already
        // over and is not stored.
        if (!finished(e)) effects_[id] = std::move(e);
    }
    return id;
}

void RecordingSoundPlayer::pauseEffect(unsigned id) {
    // Pruning first makes an ended effect unknown, so its call is recorded with an empty path.
    prune();
    auto it = effects_.find(id);
    record("pauseEffect", it != effects_.end() ? it->second.path : "",
           it != effects_.end() && it->second.loop, id);
    if (it != effects_.end() && !it->second.paused) {
        it->second.paused = true;
        it->second.endsAt -= now();  // keep the remaining length while paused
    }
}

void RecordingSoundPlayer::resumeEffect(unsigned id) {
    prune();
    auto it = effects_.find(id);
    record("resumeEffect", it != effects_.end() ? it->second.path : "",
           it != effects_.end() && it->second.loop, id);
    if (it != effects_.end() && it->second.paused) {
        it->second.paused = false;
        // Turns the remaining length back into a clock time: an endsAt of 12 paused at 10 became
        // 2, and a resume at 30 makes it 32.
        it->second.endsAt += now();
    }
}

void RecordingSoundPlayer::stopEffect(unsigned id) {
    prune();
    auto it = effects_.find(id);
    record("stopEffect", it != effects_.end() ? it->second.path : "", it != effects_.end() && it->second.loop,
           id);
    if (it != effects_.end()) effects_.erase(it);
}

bool RecordingSoundPlayer::isEffectActive(unsigned id) const {
    auto it = effects_.find(id);
    // A const query cannot prune, so an ended entry may still be in the map and has to be tested.
    return it != effects_.end() && !finished(it->second);
}

bool RecordingSoundPlayer::isEffectPaused(unsigned id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.paused;
}

bool RecordingSoundPlayer::isEffectPlaying(unsigned id) const {
    return isEffectActive(id) && !isEffectPaused(id);
}

std::vector<unsigned> RecordingSoundPlayer::activeEffects() const {
    std::vector<unsigned> ids;
    for (const auto& [id, e] : effects_) {
        if (!finished(e)) ids.push_back(id);
    }
    return ids;
}

void RecordingSoundPlayer::pauseAllEffects() {
    record("pauseAllEffects", "", false, 0);
    // Without this, an ended once-effect would be paused with a remainder of zero or less and
    // count as active again.
    prune();
    for (auto& [id, e] : effects_) {
        if (!e.paused) {
            e.paused = true;
            e.endsAt -= now();
        }
    }
}

void RecordingSoundPlayer::resumeAllEffects() {
    record("resumeAllEffects", "", false, 0);
    for (auto& [id, e] : effects_) {
        if (e.paused) {
            e.paused = false;
            e.endsAt += now();
        }
    }
}

void RecordingSoundPlayer::stopAllEffects() {
    record("stopAllEffects", "", false, 0);
    effects_.clear();
}

void RecordingSoundPlayer::unloadEffect(const std::string& path) {
    record("unloadEffect", path, false, 0);
    for (auto it = effects_.begin(); it != effects_.end();) {
        // Compares paths as the callers gave them, so another spelling of the same file does not
        // match.
        it = it->second.path == path ? effects_.erase(it) : std::next(it);
    }
}

void RecordingSoundPlayer::setEffectsVolume(float volume) {
    record("setEffectsVolume", "", false, 0);
    effectsVolume_ = clampVolume(volume);
}

}  // namespace mz
