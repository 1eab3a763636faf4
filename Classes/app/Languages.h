#pragma once
// The game's languages: the 22 folder codes and the device's language mapped onto them.

#include <string>

inline constexpr int kLanguageCount = 22;

// Folder code of a language index ("en", "zh-Hant", ...); "en" for any index outside 0..21.
std::string getLanguageInitial(int index);
// Index of an exact (case-sensitive) folder code; 0 for anything else.
int languageIndexForCode(const std::string& code);
// Asks the host for the device language and maps it; no answer or an unknown code gives 0.
int getCurrentDeviceLanguageCode();
