#include "platform/audio/SoundPlayer.h"

#include <algorithm>
#include <filesystem>

#include "platform/audio/SilentSoundPlayer.h"
#include "platform/base/Log.h"

namespace mz {

namespace {

std::unique_ptr<SoundPlayer>& installed() {
    static std::unique_ptr<SoundPlayer> player;
    return player;
}

SoundPlayer& silent() {
    static SilentSoundPlayer player;
    return player;
}

}  // namespace

SoundPlayer& SoundPlayer::shared() {
    auto& player = installed();
    return player ? *player : silent();
}

void SoundPlayer::install(std::unique_ptr<SoundPlayer> player) {
    // Swap first so the old player is destroyed while the new one is already in place.
    std::unique_ptr<SoundPlayer> old = std::move(installed());
    installed() = std::move(player);
    old.reset();
}

std::optional<std::string> SoundPlayer::resolvePath(const std::string& path) const {
    if (path.empty()) {
        log("SoundPlayer: empty sound path");
        return std::nullopt;
    }
    std::filesystem::path p(path);
    if (p.is_absolute()) return path;
    // Lexical check only: a data file must not be able to name something outside the root.
    int depth = 0;
    for (const auto& part : p) {
        if (part == "..") {
            if (--depth < 0) {
                log("SoundPlayer: rejected sound path '%s' (leaves the asset root)", path.c_str());
                return std::nullopt;
            }
        } else if (part != "." && !part.empty()) {
            ++depth;
        }
    }
    if (assetRoot_.empty()) return path;
    return (std::filesystem::path(assetRoot_) / p).lexically_normal().string();
}

void SoundPlayer::logMissingFile(const std::string& path) {
    log("SoundPlayer: missing sound file '%s'", path.c_str());
}

void SoundPlayer::logUndecodableFile(const std::string& path, const char* reason) {
    log("SoundPlayer: cannot decode sound file '%s': %s", path.c_str(), reason ? reason : "unknown error");
}

float SoundPlayer::clampVolume(float volume) {
    if (!(volume >= 0.0f)) return 0.0f;  // also catches NaN
    return std::min(volume, 1.0f);
}

}  // namespace mz
