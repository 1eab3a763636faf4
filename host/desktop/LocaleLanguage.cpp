/*
 * Maps a POSIX-style locale name to a language code, either from a given string or from the first
 * usable environment variable. The name is split into language, territory and modifier, case is
 * normalised, and then special cases are applied.
 */
#include "host/desktop/LocaleLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace mazegame {

std::string LocaleLanguage::codeForLocale(const std::string& locale) {
    // language[_territory][.codeset][@modifier]
    std::string lang, territory, modifier;
    std::size_t at = locale.find('@');
    if (at != std::string::npos) modifier = locale.substr(at + 1);
    // npos is the largest size_t, so min picks whichever mark comes first, or the whole string if
    // neither is there.
    std::string base = locale.substr(0, std::min(at, locale.find('.')));
    std::size_t sep = base.find_first_of("_-");
    lang = base.substr(0, sep);
    if (sep != std::string::npos) territory = base.substr(sep + 1);
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : territory) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : modifier) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    if (lang.empty() || lang == "c" || lang == "posix") return "en";
    if (lang == "zh") {
        // rfind at position 0 is a prefix test, so "zh-Hant-TW", split into "zh" and "HANT-TW",
        // also matches.
        if (modifier == "hant" || territory.rfind("HANT", 0) == 0 || territory == "TW" || territory == "HK" ||
            territory == "MO")
            return "zh-Hant";
        return "zh-Hans";
    }
    if (lang == "no" || lang == "nn" || lang == "nb") return "nb";
    if (lang == "in") return "id";  // the old code of Indonesian
    return lang;
}

std::string LocaleLanguage::fromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // An empty variable falls through to the next, but "C" counts as set and gives "en" even
        // if LANG names another language.
        if (v && *v) return codeForLocale(v);
    }
    return "en";
}

}  // namespace mazegame
