#pragma once
// The sound helpers that obey the switches; names are bare file names, found in the sound folder.

#include <string>

// The player's effect id, or -1 when the sound switch is off (nothing played).
int playSoundEffect(const std::string& name);
int playSoundEffect(const std::string& name, bool loop);
// Only when the music switch is on; replaces any music playing.
void playMusic(const std::string& name, bool loop);
void playMusic(const std::string& name);
// "bg_music.mp3", looping, whatever the switch says.
void playBackgroundMusic();
void stopMusic();
// A localised voice-over, played once whatever the switch says.
int playVoice(const std::string& name);
// Only when the sound switch is on; negative ids (from a switched-off play) are ignored.
void stopSound(int id);
void pauseEffect(int id);
void resumeEffect(int id);
bool isBackgroundMusicPlaying();
