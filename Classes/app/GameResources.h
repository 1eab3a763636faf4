#pragma once
// The game's shared services as free functions: device class and resource folders, paths of
// every kind of data file (with the English fallback), the language table, the host services,
// the sound helpers that obey the switches, and the keys kept in the user-defaults store.

#include <string>

// ---- process-wide settings (mirrors of the stored keys of the same names)

// Platform id read at start (the values of mz::TargetPlatform).
extern int targetPlatform;
// 1 = on, 0 = off; only 1 counts as on.
extern int global_backgroundmusic;
extern int global_voice;
extern int global_hint;
// Language index 0..21; 0 is English and the fallback.
extern int global_language;

// ---- device class and resource paths

// Chooses resource directory, design canvas, resolution policy and content scale from the
// platform id and the frame size. Runs once at start, before the first scene.
void setResourcesPath();

// All path functions return a relative path for a bare file name. The localised kinds test the
// current language's file and fall back to English with a log line.
std::string getVersionPath(const std::string& name);
std::string localise(const std::string& name);
std::string getTexturePath(const std::string& name);
std::string getTranslationPath(const std::string& name);
// Starts with "iphone5/": the sound player opens paths relative to the asset root.
std::string getVoiceOverPath(const std::string& name);
std::string getGameDataPath(const std::string& name);
// Starts with "iphone5/", like voice-overs.
std::string getSoundEffectPath(const std::string& name);
std::string getParticleEffectPath(const std::string& name);

// ---- languages

inline constexpr int kLanguageCount = 22;

// Folder code of a language index ("en", "zh-Hant", ...); "en" for any index outside 0..21.
std::string getLanguageInitial(int index);
// Index of an exact (case-sensitive) folder code; 0 for anything else.
int languageIndexForCode(const std::string& code);
// Asks the host for the device language and maps it; no answer or an unknown code gives 0.
int getCurrentDeviceLanguageCode();

// ---- host services (forwarded to the installed mz::HostServices)

// A null text is skipped without a call.
void sendEmail(const char* text);
void sendEmail(const std::string& text);
void openURL(const char* address);
void openURL(const std::string& address);
// Passes the build's ad account identifier with n.
void showAd(int n);
// The device's language code as the host tells it; empty when the host cannot tell.
std::string getCurrentLanguage();
// The ad account identifier of this build (15 characters).
const char* getAdAccountId();

// ---- sound (names are bare file names, found in the sound folder)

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

// ---- stored keys

inline constexpr const char* kKeyBackgroundMusic = "global_backgroundmusic";
inline constexpr const char* kKeyVoice = "global_voice";
inline constexpr const char* kKeyHint = "global_hint";
inline constexpr const char* kKeyLanguage = "global_language";

// "is_<scene key>_finished" (bool).
std::string finishedKey(const std::string& sceneKey);
// "is_played_auto_map_<region>" (bool), region 1..4.
std::string autoMapPlayedKey(int region);

bool isSceneFinished(const std::string& sceneKey);
// Sets the finish key to true and flushes at once, so a kill right after keeps it.
void setSceneFinished(const std::string& sceneKey);
bool isAutoMapPlayed(int region);
// Sets the drive key to true and flushes at once.
void setAutoMapPlayed(int region);

// Loads the four stored settings into the globals (what the title scene does at every set-up):
// stored values are taken as they are; absent switches keep their current value; an absent
// language is taken from the device and stored (not flushed).
void loadGlobalSettings();

// The switch value after one press, (value + 1) mod 2: odd values become 0, even ones 1.
int toggledSwitch(int value);
