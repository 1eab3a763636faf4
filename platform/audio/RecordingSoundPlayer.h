#pragma once
// A player without audio for tests and headless runs: records every call with the time of a
// clock its owner sets, tells an optional listener, and keeps the state a real player would have.
//
// Durations are unknown without decoding, so: music plays until it is stopped or replaced, a
// looping effect stays active until stopped, and a once-effect is finished right after its play
// call unless setOnceEffectLength() gives it a nominal length on the clock.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/SoundPlayer.h"

namespace mz {

struct SoundCall {
    double time = 0.0;
    std::string call;  // the method name, e.g. "playEffect", "pauseBackgroundMusic"
    std::string path;  // as the caller gave it; for calls by id or on music, the sound's path if known
    bool loop = false;
    unsigned id = 0;  // effect id, 0 when the call has none
};

class RecordingSoundPlayer : public SoundPlayer {
public:
    using Clock = std::function<double()>;
    using Listener = std::function<void(const SoundCall&)>;

    void setClock(Clock clock) { clock_ = std::move(clock); }
    void setListener(Listener listener) { listener_ = std::move(listener); }
    void setOnceEffectLength(double seconds) { onceEffectLength_ = seconds; }

    const std::vector<SoundCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    const std::string& backgroundMusicPath() const { return musicPath_; }
    bool isBackgroundMusicPaused() const { return musicState_ == MusicState::Paused; }
    // Active effects include paused ones; finished once-effects are dropped.
    bool isEffectActive(unsigned id) const;
    bool isEffectPaused(unsigned id) const;
    std::vector<unsigned> activeEffects() const;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicState_ == MusicState::Playing; }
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
    enum class MusicState { Stopped, Playing, Paused };
    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
        double endsAt = 0.0;  // once-effects only
    };

    double now() const { return clock_ ? clock_() : 0.0; }
    void record(const char* call, const std::string& path, bool loop, unsigned id);
    bool fileUsable(const std::string& path) const;
    // Drops once-effects whose nominal length has passed; const queries see the same answer.
    bool finished(const Effect& e) const;
    void prune();

    Clock clock_;
    Listener listener_;
    double onceEffectLength_ = 0.0;
    std::vector<SoundCall> calls_;

    std::string musicPath_;
    bool musicLoop_ = false;
    MusicState musicState_ = MusicState::Stopped;
    float musicVolume_ = 1.0f;

    unsigned lastId_ = 0;
    std::map<unsigned, Effect> effects_;
    float effectsVolume_ = 1.0f;
};

}  // namespace mz
