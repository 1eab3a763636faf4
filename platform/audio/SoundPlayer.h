#pragma once
// The sound player every scene talks to: background music plus effects addressed by id. One
// process-wide instance is installed by the host; until then a silent player answers.

#include <memory>
#include <optional>
#include <string>

namespace mz {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // The installed player; a silent one when none is installed (or after install(nullptr)).
    static SoundPlayer& shared();
    // Takes ownership and destroys the previously installed player. References obtained from
    // shared() before the call are no longer valid afterwards.
    static void install(std::unique_ptr<SoundPlayer> player);

    // Relative sound paths are taken under this folder; absolute paths are used as they are.
    void setAssetRoot(const std::string& dir) { assetRoot_ = dir; }
    const std::string& assetRoot() const { return assetRoot_; }

    // Full path of a sound, or nothing (with a log line) for an empty path or a relative path
    // whose ".." components would climb out of the asset root.
    std::optional<std::string> resolvePath(const std::string& path) const;

    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    // Replaces any music that plays; its data stays loaded after stop.
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void stopBackgroundMusic() = 0;
    // True while music plays; paused music does not count.
    virtual bool isBackgroundMusicPlaying() const = 0;
    // Volumes are 0..1; values outside are clamped.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    // Always a fresh id (1, 2, 3, ... for each player, never reused), even when the file is
    // missing or cannot be decoded; such an id simply refers to no sound.
    virtual unsigned playEffect(const std::string& path, bool loop = false) = 0;
    // Ids that are unknown, finished or stopped are ignored.
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    // True while that id's sound plays; a paused effect does not count.
    virtual bool isEffectPlaying(unsigned id) const = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // Stops the effects playing that file and drops its data.
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    // The log lines of a sound file that cannot be used; shared so every player reports alike.
    static void logMissingFile(const std::string& path);
    static void logUndecodableFile(const std::string& path, const char* reason);

protected:
    SoundPlayer() = default;
    static float clampVolume(float volume);

private:
    std::string assetRoot_;
};

}  // namespace mz
