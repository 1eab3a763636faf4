#pragma once
// The device language of a desktop: the locale of the environment turned into the language
// codes the game knows ("en", "ja", "zh-Hans", "zh-Hant", "pt", "nb", ...).

#include <string>

namespace mazegame {

class LocaleLanguage {
public:
    // "de_DE.UTF-8" -> "de", "zh_TW" -> "zh-Hant", "pt_BR" -> "pt", "C" -> "en". Languages the game
    // does not know come back as their lower-case language part.
    static std::string codeForLocale(const std::string& locale);
    // From LC_ALL, then LC_MESSAGES, then LANG (the first that is set and not empty).
    static std::string fromEnvironment();
};

}  // namespace mazegame
