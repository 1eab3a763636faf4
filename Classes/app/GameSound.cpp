/*
 * Plays, stops and pauses sounds through the shared player, turning bare file names into paths
 * first. Each function that starts a sound applies the parents' volumes beforehand, and the effect
 * ids it returns feed stopSound, pauseEffect and resumeEffect.
 */
#include "Classes/app/GameSound.h"

#include "Classes/app/ParentsOptions.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/app/Settings.h"
#include "platform/audio/SoundPlayer.h"

int playSoundEffect(const std::string& name) {
    return playSoundEffect(name, false);
}

int playSoundEffect(const std::string& name, bool loop) {
    // Leaves before the player is touched; the later calls on an id ignore the -1.
    if (global_voice != 1) return -1;
    ParentsOptions::applyVolumes();  // the host may have installed another player since
    return static_cast<int>(mz::SoundPlayer::shared().playEffect(getSoundEffectPath(name), loop));
}

void playMusic(const std::string& name, bool loop) {
    if (global_backgroundmusic != 1) return;
    ParentsOptions::applyVolumes();
    mz::SoundPlayer::shared().playBackgroundMusic(getSoundEffectPath(name), loop);
}

void playMusic(const std::string& name) {
    playMusic(name, false);
}

// Starts the track without reading global_backgroundmusic, so testing the switch is up to the
// caller.
void playBackgroundMusic() {
    ParentsOptions::applyVolumes();
    mz::SoundPlayer::shared().playBackgroundMusic(getSoundEffectPath("bg_music.mp3"), true);
}

void stopMusic() {
    mz::SoundPlayer::shared().stopBackgroundMusic();
}

int playVoice(const std::string& name) {
    ParentsOptions::applyVolumes();
    return static_cast<int>(mz::SoundPlayer::shared().playEffect(getVoiceOverPath(name), false));
}

void stopSound(int id) {
    // With the switch off, even a valid id is left alone.
    if (global_voice != 1 || id < 0) return;
    mz::SoundPlayer::shared().stopEffect(static_cast<unsigned>(id));
}

void pauseEffect(int id) {
    if (global_voice != 1 || id < 0) return;
    mz::SoundPlayer::shared().pauseEffect(static_cast<unsigned>(id));
}

// Needs only a non-negative id, not the switch.
void resumeEffect(int id) {
    if (id < 0) return;
    mz::SoundPlayer::shared().resumeEffect(static_cast<unsigned>(id));
}

bool isBackgroundMusicPlaying() {
    return mz::SoundPlayer::shared().isBackgroundMusicPlaying();
}
