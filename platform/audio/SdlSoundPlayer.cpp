#include "platform/audio/SdlSoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"

namespace mz {

namespace {

// startEffect doubles this when all channels are busy: 32, 64, 128, then 256.
constexpr int kInitialChannels = 32;
// More effects at once than a child can tell apart; past this an effect is dropped.
constexpr int kMaxChannels = 256;
// Shared by all players in the process, because SDL's audio subsystem and the mixer are global and
// one player's close would cut off another.
std::atomic<bool> g_deviceTaken{false};

int mixVolume(float volume) {
    // Maps 0..1 to the mixer's integer scale; with MIX_MAX_VOLUME at 128, a volume of 0.5 gives
    // 64.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

#ifndef __EMSCRIPTEN__
// Whether this machine shows any way to play sound: an ALSA playback device, or a PulseAudio or
// PipeWire server. Without one, SDL's real drivers could only fail, slowly (tens of ms).
bool soundOutputLikely() {
    if (std::getenv("PULSE_SERVER")) return true;
    std::error_code ec;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        std::filesystem::path dir(run);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) ||
            std::filesystem::exists(dir / "pipewire-0", ec))
            return true;
    }
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && !name.empty() && name.back() == 'p') return true;
    }
    return false;
}
#endif

// Chooses the dummy driver up front when SDL's choice is left open and nothing could play.
// A browser page has none of a desktop's sound devices but plays through Web Audio (and SDL's
// dummy driver needs a thread the page cannot start), so there the choice stays SDL's.
bool chooseDummyIfNoOutput() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    const char* env = std::getenv("SDL_AUDIODRIVER");
    const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if ((env && *env) || (hint && *hint) || soundOutputLikely()) return false;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    return true;
#endif
}

constexpr std::size_t kMaxPendingEffects = 64;

// The game's sounds are mp3 only: an ID3 tag or an MPEG audio frame header at the start. Anything
// else (a damaged or swapped file) never reaches the mixer's other decoders, whose error paths on
// bad data are not all clean. Leaves the stream where it was.
bool startsLikeMp3(SDL_RWops* file) {
    unsigned char head[3] = {0, 0, 0};
    Sint64 at = SDL_RWtell(file);
    size_t got = SDL_RWread(file, head, 1, sizeof head);
    SDL_RWseek(file, at, RW_SEEK_SET);
    if (got != sizeof head) return false;
    if (head[0] == 'I' && head[1] == 'D' && head[2] == '3') return true;
    // frame sync (11 bits), MPEG layer III (bits 2-1 of the second byte 01)
    return head[0] == 0xFF && (head[1] & 0xE0) == 0xE0 && (head[1] & 0x06) == 0x02;
}

}  // namespace

SdlSoundPlayer::SdlSoundPlayer() = default;

SdlSoundPlayer::~SdlSoundPlayer() {
    // Emptying the queues before the wait keeps completeOpening from starting sounds that close
    // would cut off at once.
    pendingMusic_.reset();
    pendingEffects_.clear();
    // The worker may still be inside SDL, and close tears the device down only in the Open state,
    // so the opening has to be settled first.
    completeOpening(true);
    close();
}

bool SdlSoundPlayer::open() {
    return ensureOpen();
}

bool SdlSoundPlayer::claimDevice() {
    // Failed stands if the claim is lost, and ensureOpen then gives up at once until close resets
    // the state. After a won claim the callers move on to another state.
    state_ = DeviceState::Failed;
    // The exchange tests and sets in one atomic step, so two players cannot both win.
    if (g_deviceTaken.exchange(true)) {
        log("SoundPlayer: another player holds the audio device; this one stays silent");
        return false;
    }
    ownsDevice_ = true;
    dummyChosen_ = chooseDummyIfNoOutput();
    return true;
}

bool SdlSoundPlayer::ensureOpen() {
    // This blocks until the worker is done; callers that must not wait check for Opening before
    // they come here.
    if (state_ == DeviceState::Opening) completeOpening(true);
    if (state_ == DeviceState::Open) return true;
    if (state_ == DeviceState::Failed) return false;
    if (!claimDevice()) return false;
    return takeOver(openDevice());
}

void SdlSoundPlayer::openInBackground() {
    if (state_ != DeviceState::Closed || !claimDevice()) return;
    state_ = DeviceState::Opening;
    // The claim and the driver choice were made on the calling thread. The worker captures nothing
    // and only returns a result, so it shares no member with the player.
    opening_ = std::async(std::launch::async, [] {
        OpenResult result = openDevice();
        // SDL keeps per-thread data (its error text) for every thread that calls it; this one ends here.
        SDL_TLSCleanup();
        return result;
    });
}

void SdlSoundPlayer::completeOpening(bool wait) {
    if (state_ != DeviceState::Opening) return;
    // A zero wait only polls: when the caller does not want to wait, an unfinished opening leaves
    // the requests queued.
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // The state must leave Opening before the replay below, or playBackgroundMusic would queue its
    // request again. takeOver sets Open on success.
    state_ = DeviceState::Failed;
    if (!takeOver(opening_.get())) {
        pendingMusic_.reset();
        pendingEffects_.clear();
        return;
    }
    // What was asked for meanwhile starts now, in order, paused where it was paused.
    std::optional<PendingMusic> music = std::move(pendingMusic_);
    std::vector<PendingEffect> effects = std::move(pendingEffects_);
    // A moved-from optional still counts as filled, so it needs an explicit reset.
    pendingMusic_.reset();
    pendingEffects_.clear();
    if (music) {
        playBackgroundMusic(music->fullPath, music->loop);
        if (music->paused) pauseBackgroundMusic();
    }
    for (const PendingEffect& e : effects) {
        // Reuses the id that playEffect already handed out, so the caller can go on controlling
        // the effect with it.
        startEffect(e.id, e.fullPath, e.loop);
        if (e.paused) pauseEffect(e.id);
    }
}

bool SdlSoundPlayer::takeOver(OpenResult result) {
#ifndef __EMSCRIPTEN__
    if (!result.opened) {
        log("SoundPlayer: no audio device (%s); trying the dummy driver", result.error.c_str());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        result = openDevice();
        dummyChosen_ = true;
    }
#endif
    // A later player tries the real device again.
    if (dummyChosen_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!result.note.empty()) log("SoundPlayer: %s", result.note.c_str());
    if (!result.opened) {
        log("SoundPlayer: audio unavailable (%s); playing silently", result.error.c_str());
        state_ = DeviceState::Failed;
        return false;
    }
    mixInitFlags_ = result.mixInitFlags;
    // The mixer marks a paused channel with the tick count of the pause, so a pause within the
    // first millisecond after SDL starts would be taken for "not paused".
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    state_ = DeviceState::Open;
    allocateChannels(kInitialChannels);
    Mix_VolumeMusic(mixVolume(musicVolume_));
    return true;
}

// Reports errors through the result and does not log or touch members, as it may run on the worker
// thread.
SdlSoundPlayer::OpenResult SdlSoundPlayer::openDevice() {
    OpenResult r;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        r.error = SDL_GetError();
        return r;
    }
    r.mixInitFlags = Mix_Init(MIX_INIT_MP3);
    // A missing mp3 decoder is only noted, not treated as a failure, since other formats can still
    // play.
    if (!(r.mixInitFlags & MIX_INIT_MP3)) r.note = std::string("no mp3 decoder (") + Mix_GetError() + ")";
    // Stereo at 44100 Hz with 1024 sample frames per buffer, which is about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        r.error = Mix_GetError();
        // Undoes the earlier steps in reverse order, so that takeOver can call this again with
        // another driver.
        if (r.mixInitFlags) Mix_Quit();
        r.mixInitFlags = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return r;
    }
    r.opened = true;
    return r;
}

// The pointer holds only until pendingEffects_ next changes.
SdlSoundPlayer::PendingEffect* SdlSoundPlayer::pendingEffect(unsigned id) {
    for (auto& e : pendingEffects_)
        if (e.id == id) return &e;
    return nullptr;
}

const SdlSoundPlayer::PendingEffect* SdlSoundPlayer::pendingEffect(unsigned id) const {
    for (const auto& e : pendingEffects_)
        if (e.id == id) return &e;
    return nullptr;
}

void SdlSoundPlayer::close() {
    if (state_ == DeviceState::Open) {
        // Playback stops before the sounds are freed, and they are freed while the mixer is still
        // open.
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [path, m] : music_) Mix_FreeMusic(m);
        for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
        Mix_CloseAudio();
        if (mixInitFlags_) Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    music_.clear();
    chunks_.clear();
    unplayable_.clear();
    effects_.clear();
    channelOwner_.clear();
    currentMusic_ = nullptr;
    // Only the owner may clear the flag; a player that lost the claim would otherwise release a
    // device in use by another.
    if (ownsDevice_) g_deviceTaken = false;
    ownsDevice_ = false;
    state_ = DeviceState::Closed;
}

std::string SdlSoundPlayer::driverName() const {
    if (state_ != DeviceState::Open) return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

void SdlSoundPlayer::allocateChannels(int count) {
    Mix_AllocateChannels(count);
    // Existing owners are kept, and new channels get 0, which no effect has because ids start at
    // 1.
    channelOwner_.resize(static_cast<size_t>(count), 0);
    // The mixer gives new channels full volume, so the effects volume is set again on all of them.
    Mix_Volume(-1, mixVolume(effectsVolume_));
}

Mix_Music* SdlSoundPlayer::loadMusic(const std::string& fullPath) {
    auto it = music_.find(fullPath);
    if (it != music_.end()) return it->second;
    if (!fileExists(fullPath)) {
        logMissingFile(fullPath);
        return nullptr;
    }
    SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
    if (!file || !startsLikeMp3(file)) {
        logUndecodableFile(fullPath, file ? "not an mp3 file" : SDL_GetError());
        if (file) SDL_RWclose(file);
        return nullptr;
    }
    // The music keeps reading the file while it plays, and closes it when freed.
    Mix_Music* m = Mix_LoadMUSType_RW(file, MUS_MP3, 1);
    if (!m) {
        logUndecodableFile(fullPath, Mix_GetError());
        return nullptr;
    }
    music_[fullPath] = m;
    return m;
}

Mix_Chunk* SdlSoundPlayer::loadChunk(const std::string& fullPath) {
    if (unplayable_.count(fullPath)) return nullptr;
    auto it = chunks_.find(fullPath);
    if (it != chunks_.end()) return it->second;
    if (!fileExists(fullPath)) {
        logMissingFile(fullPath);
        return nullptr;
    }
    // The file is opened and closed here: some of the mixer's error paths for damaged data
    // never close a stream handed over to them.
    SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
    std::string why;
    Mix_Chunk* c = nullptr;
    if (!file) {
        why = SDL_GetError();
    } else if (!startsLikeMp3(file)) {
        why = "not an mp3 file";
    } else {
        // Starting as mp3, the mixer hands the data to its mp3 decoder alone. The game's files
        // are at the device's rate, so the chunk holds every sample the file has.
        c = Mix_LoadWAV_RW(file, 0);
        if (!c) why = Mix_GetError();
    }
    if (file) SDL_RWclose(file);
    if (!c) {
        logUndecodableFile(fullPath, why.c_str());
        unplayable_.insert(fullPath);
        return nullptr;
    }
    chunks_[fullPath] = c;
    return c;
}

void SdlSoundPlayer::preloadBackgroundMusic(const std::string& path) {
    finishOpening();
    auto full = resolvePath(path);
    // During an opening the preload is skipped, because ensureOpen would block; the file is then
    // loaded when it is first played.
    if (full && state_ != DeviceState::Opening && ensureOpen()) loadMusic(*full);
}

void SdlSoundPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    finishOpening();
    if (state_ == DeviceState::Opening) {
        auto full = resolvePath(path);
        // The latest request replaces the waiting one, and a path that does not resolve clears it,
        // just as the open device stops the old music in that case.
        if (full)
            pendingMusic_ = PendingMusic{*full, loop, false};
        else
            pendingMusic_.reset();
        return;
    }
    if (!ensureOpen()) return;
    // The old music stops even when the new file turns out to be unusable.
    Mix_HaltMusic();
    currentMusic_ = nullptr;
    auto full = resolvePath(path);
    if (!full) return;
    Mix_Music* m = loadMusic(*full);
    if (!m) return;
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
        log("SoundPlayer: cannot play music '%s': %s", full->c_str(), Mix_GetError());
        return;
    }
    // A pause left over from the previous music must not silence the new one.
    Mix_ResumeMusic();
    // Set only after a successful start, so a failed play leaves isBackgroundMusicPlaying false.
    currentMusic_ = m;
}

void SdlSoundPlayer::pauseBackgroundMusic() {
    finishOpening();
    if (pendingMusic_) pendingMusic_->paused = true;
    if (state_ == DeviceState::Open) Mix_PauseMusic();
}

void SdlSoundPlayer::resumeBackgroundMusic() {
    finishOpening();
    if (pendingMusic_) pendingMusic_->paused = false;
    if (state_ == DeviceState::Open) Mix_ResumeMusic();
}

void SdlSoundPlayer::stopBackgroundMusic() {
    finishOpening();
    pendingMusic_.reset();
    if (state_ == DeviceState::Open) Mix_HaltMusic();
    currentMusic_ = nullptr;
}

bool SdlSoundPlayer::isBackgroundMusicPlaying() const {
    if (state_ == DeviceState::Opening) return pendingMusic_ && !pendingMusic_->paused;
    // Mix_PlayingMusic stays true for paused music, hence the separate pause test.
    return state_ == DeviceState::Open && currentMusic_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlSoundPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (state_ == DeviceState::Open) Mix_VolumeMusic(mixVolume(musicVolume_));
}

void SdlSoundPlayer::preloadEffect(const std::string& path) {
    finishOpening();
    auto full = resolvePath(path);
    if (full && state_ != DeviceState::Opening && ensureOpen()) loadChunk(*full);
}

unsigned SdlSoundPlayer::playEffect(const std::string& path, bool loop) {
    finishOpening();
    // The caller gets a fresh id even when nothing will play; later calls with such an id find no
    // effect and do nothing.
    unsigned id = ++lastId_;
    auto full = resolvePath(path);
    if (!full) return id;
    if (state_ == DeviceState::Opening) {
        // A long wait for the device keeps the latest requests.
        if (pendingEffects_.size() >= kMaxPendingEffects) pendingEffects_.erase(pendingEffects_.begin());
        pendingEffects_.push_back({id, *full, loop, false});
        return id;
    }
    if (!ensureOpen()) return id;
    startEffect(id, *full, loop);
    return id;
}

void SdlSoundPlayer::startEffect(unsigned id, const std::string& full, bool loop) {
    Mix_Chunk* chunk = loadChunk(full);
    if (!chunk) return;
    // Entries of ended effects go before their channels can be handed to the new sound.
    forgetFinished();
    // The mixer counts repeats here, so 0 plays once, whereas Mix_PlayMusic counts plays and takes
    // 1 for the same.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Only a mixer whose channels are all busy gets more, up to a limit; a sound the mixer
    // refuses for itself (a damaged file decodes to nothing playable) would fail on any channel.
    if (channel < 0 && Mix_Playing(-1) >= channelCount() && channelCount() < kMaxChannels) {
        allocateChannels(std::min(channelCount() * 2, kMaxChannels));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 && Mix_Playing(-1) >= channelCount()) {
        // Logged once per busy spell; the next effect that starts arms the message again.
        if (!reportedFull_)
            log("SoundPlayer: all %d channels are busy; effect '%s' dropped", channelCount(), full.c_str());
        reportedFull_ = true;
        return;
    }
    if (channel < 0 || channel >= channelCount()) {
        log("SoundPlayer: cannot play effect '%s': %s; not tried again", full.c_str(), Mix_GetError());
        unplayable_.insert(full);
        return;
    }
    reportedFull_ = false;
    // Overwriting the former owner is what makes an older id on this channel go dead in
    // liveChannel.
    channelOwner_[static_cast<size_t>(channel)] = id;
    effects_[id] = Effect{channel, chunk};
}

// Gives the channel an effect still holds, or -1. If id 5 ended on channel 3 and id 9 now plays
// there, the owner is 9, so stopping 5 finds -1 and leaves 9 alone.
int SdlSoundPlayer::liveChannel(unsigned id) const {
    if (state_ != DeviceState::Open) return -1;
    auto it = effects_.find(id);
    if (it == effects_.end()) return -1;
    int ch = it->second.channel;
    if (ch < 0 || ch >= channelCount() || channelOwner_[static_cast<size_t>(ch)] != id) return -1;
    // Mix_Playing is also true for a paused channel, so paused effects stay live and can be
    // resumed.
    if (!Mix_Playing(ch) || Mix_GetChunk(ch) != it->second.chunk) return -1;
    return ch;
}

void SdlSoundPlayer::forgetFinished() {
    for (auto it = effects_.begin(); it != effects_.end();) {
        it = liveChannel(it->first) < 0 ? effects_.erase(it) : std::next(it);
    }
}

void SdlSoundPlayer::pauseEffect(unsigned id) {
    finishOpening();
    // An effect is either queued or on a channel: while the device opens, liveChannel gives -1,
    // and after that the queue is empty.
    if (PendingEffect* e = pendingEffect(id)) e->paused = true;
    int ch = liveChannel(id);
    if (ch >= 0) Mix_Pause(ch);
}

void SdlSoundPlayer::resumeEffect(unsigned id) {
    finishOpening();
    if (PendingEffect* e = pendingEffect(id)) e->paused = false;
    int ch = liveChannel(id);
    if (ch >= 0) Mix_Resume(ch);
}

void SdlSoundPlayer::stopEffect(unsigned id) {
    finishOpening();
    std::erase_if(pendingEffects_, [id](const PendingEffect& e) { return e.id == id; });
    int ch = liveChannel(id);
    if (ch >= 0) Mix_HaltChannel(ch);
    // Erased even when the sound has already ended, since liveChannel does not remove stale
    // entries.
    effects_.erase(id);
}

bool SdlSoundPlayer::isEffectPlaying(unsigned id) const {
    if (const PendingEffect* e = pendingEffect(id)) return !e->paused;
    int ch = liveChannel(id);
    return ch >= 0 && !Mix_Paused(ch);
}

void SdlSoundPlayer::pauseAllEffects() {
    finishOpening();
    for (auto& e : pendingEffects_) e.paused = true;
    // Channel -1 addresses all channels at once.
    if (state_ == DeviceState::Open) Mix_Pause(-1);
}

void SdlSoundPlayer::resumeAllEffects() {
    finishOpening();
    for (auto& e : pendingEffects_) e.paused = false;
    if (state_ == DeviceState::Open) Mix_Resume(-1);
}

void SdlSoundPlayer::stopAllEffects() {
    finishOpening();
    pendingEffects_.clear();
    if (state_ == DeviceState::Open) Mix_HaltChannel(-1);
    effects_.clear();
}

void SdlSoundPlayer::unloadEffect(const std::string& path) {
    finishOpening();
    auto full = resolvePath(path);
    if (!full) return;
    std::erase_if(pendingEffects_, [&full](const PendingEffect& e) { return e.fullPath == *full; });
    // Gives a file that was marked unplayable another chance at its next play, for instance after
    // it has been replaced.
    unplayable_.erase(*full);
    auto it = chunks_.find(*full);
    if (it == chunks_.end()) return;
    Mix_Chunk* chunk = it->second;
    for (auto e = effects_.begin(); e != effects_.end();) {
        if (e->second.chunk == chunk) {
            // liveChannel looks the id up in effects_, so the halt has to come before the erase.
            int ch = liveChannel(e->first);
            if (ch >= 0) Mix_HaltChannel(ch);
            e = effects_.erase(e);
        } else {
            ++e;
        }
    }
    Mix_FreeChunk(chunk);  // also halts any channel still on it
    chunks_.erase(it);
}

void SdlSoundPlayer::setEffectsVolume(float volume) {
    // Stored in any state, so a volume set without a device takes effect when one opens.
    effectsVolume_ = clampVolume(volume);
    if (state_ == DeviceState::Open) Mix_Volume(-1, mixVolume(effectsVolume_));
}

}  // namespace mz
