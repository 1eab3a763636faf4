#pragma once
// The player in place before the host installs one: plays and records nothing, but hands out
// fresh effect ids so that callers behave exactly as with real audio.

#include "platform/audio/SoundPlayer.h"

namespace mz {

class SilentSoundPlayer : public SoundPlayer {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void stopBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return false; }
    void setBackgroundMusicVolume(float volume) override { musicVolume_ = clampVolume(volume); }
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string& path, bool loop = false) override;
    void pauseEffect(unsigned) override {}
    void resumeEffect(unsigned) override {}
    void stopEffect(unsigned) override {}
    bool isEffectPlaying(unsigned) const override { return false; }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void unloadEffect(const std::string&) override {}
    void setEffectsVolume(float volume) override { effectsVolume_ = clampVolume(volume); }
    float getEffectsVolume() const override { return effectsVolume_; }

private:
    unsigned lastId_ = 0;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace mz
