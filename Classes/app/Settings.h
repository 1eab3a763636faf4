#pragma once
// The four stored settings: process-wide mirrors of the stored keys of the same names, their
// keys, loading them at start and toggling a switch.

// 1 = on, 0 = off; only 1 counts as on.
extern int global_backgroundmusic;
extern int global_voice;
extern int global_hint;
// Language index 0..21; 0 is English and the fallback.
extern int global_language;

inline constexpr const char* kKeyBackgroundMusic = "global_backgroundmusic";
inline constexpr const char* kKeyVoice = "global_voice";
inline constexpr const char* kKeyHint = "global_hint";
inline constexpr const char* kKeyLanguage = "global_language";

// Loads the four stored settings into the globals (what the title scene does at every set-up):
// stored values are taken as they are; absent switches keep their current value; an absent
// language is taken from the device and stored (not flushed).
void loadGlobalSettings();

// The switch value after one press, (value + 1) mod 2: odd values become 0, even ones 1.
int toggledSwitch(int value);
