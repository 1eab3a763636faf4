#pragma once
// The real player on SDL2_mixer. The device is opened on first use; without a usable device it
// falls back to SDL's dummy driver, and failing that it stays silent (ids are still handed out).
// Only one instance should exist at a time, since the mixer's channels and music are global.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/SoundPlayer.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace mz {

class SdlSoundPlayer : public SoundPlayer {
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;

    // Opens the device now instead of on first use; false when only silence is possible.
    bool open();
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
    enum class DeviceState { Closed, Open, Failed };
    struct Effect {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };

    bool ensureOpen();
    bool tryOpenDevice();
    void close();
    Mix_Music* loadMusic(const std::string& fullPath);
    Mix_Chunk* loadChunk(const std::string& fullPath);
    void allocateChannels(int count);
    // The channel still playing (or paused on) this id's sound, or -1.
    int liveChannel(unsigned id) const;
    void forgetFinished();

    DeviceState state_ = DeviceState::Closed;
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
