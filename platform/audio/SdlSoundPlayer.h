#pragma once
// The real player on SDL2_mixer. The device is opened on first use, or on a helper thread
// (openInBackground) so that a window's first frame never waits for it; sounds requested while it
// opens are kept and start once it is open. A machine without any sound output gets SDL's dummy
// driver straight away; a device that fails falls back to the dummy driver, and failing that the
// player stays silent (ids are still handed out). Only one instance should exist at a time, since
// the mixer's channels and music are global.

#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/SoundPlayer.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name

namespace mz {

class SdlSoundPlayer : public SoundPlayer {
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;

    // Opens the device now instead of on first use (waiting for a background opening); false when
    // only silence is possible.
    bool open();
    // Starts opening the device on a helper thread and returns at once.
    void openInBackground();
    // Takes the device over once the helper thread has opened it, and starts the sounds requested
    // meanwhile; cheap when there is nothing to do. Hosts call it every frame; every other call
    // does it as well.
    void finishOpening() { completeOpening(false); }
    bool isOpening() const { return state_ == DeviceState::Opening; }
    // Name of the SDL audio driver in use, empty when none is open.
    std::string driverName() const;
    // Mixer channels allocated for effects; grows when all are busy, up to a limit.
    int channelCount() const { return static_cast<int>(channelOwner_.size()); }

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop = false) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    bool isEffectPlaying(unsigned id) const override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

private:
    enum class DeviceState { Closed, Opening, Open, Failed };
    struct Effect {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };

    struct OpenResult {
        bool opened = false;
        int mixInitFlags = 0;
        std::string error, note;
    };
    // SDL's audio and the mixer, on whichever thread calls it (no log lines there).
    static OpenResult openDevice();
    bool claimDevice();
    bool ensureOpen();
    void completeOpening(bool wait);
    // The dummy driver when the real device failed; then the common set-up of an open device.
    bool takeOver(OpenResult result);
    void startEffect(unsigned id, const std::string& fullPath, bool loop);
    void close();
    Mix_Music* loadMusic(const std::string& fullPath);
    Mix_Chunk* loadChunk(const std::string& fullPath);
    void allocateChannels(int count);
    // The channel still playing (or paused on) this id's sound, or -1.
    int liveChannel(unsigned id) const;
    void forgetFinished();

    DeviceState state_ = DeviceState::Closed;
    std::future<OpenResult> opening_;
    bool dummyChosen_ = false;
    // Sounds requested while the device opens.
    struct PendingMusic {
        std::string fullPath;
        bool loop = false;
        bool paused = false;
    };
    std::optional<PendingMusic> pendingMusic_;
    struct PendingEffect {
        unsigned id = 0;
        std::string fullPath;
        bool loop = false;
        bool paused = false;
    };
    std::vector<PendingEffect> pendingEffects_;
    PendingEffect* pendingEffect(unsigned id);
    const PendingEffect* pendingEffect(unsigned id) const;
    bool ownsDevice_ = false;
    int mixInitFlags_ = 0;

    std::map<std::string, Mix_Music*> music_;
    Mix_Music* currentMusic_ = nullptr;
    float musicVolume_ = 1.0f;

    std::map<std::string, Mix_Chunk*> chunks_;
    // Effects the mixer could not decode or refused to play (logged once); unloading one lets it
    // be tried again.
    std::set<std::string> unplayable_;
    bool reportedFull_ = false;
    // Which effect id each channel last started; a channel reused by a newer effect, or one that
    // finished, no longer answers to the old id. Checked on the game thread only, so the mixer's
    // finish callback (audio thread) is not needed.
    std::vector<unsigned> channelOwner_;
    std::map<unsigned, Effect> effects_;
    unsigned lastId_ = 0;
    float effectsVolume_ = 1.0f;
};

}  // namespace mz
