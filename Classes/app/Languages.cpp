/*
 * Translates between language indices and folder codes, and finds the index for the device's
 * language by asking the host and searching the code table. Anything unrecognised ends as English,
 * index 0.
 */
#include "Classes/app/Languages.h"

#include <array>
#include <optional>
#include <utility>

#include "platform/app/HostServices.h"
#include "platform/base/Log.h"

namespace {

// An entry's position is its language index, so the order must agree with the numbers in
// kDeviceCodes: "fr" stands at 4 here and is paired with 4 there.
constexpr std::array<const char*, kLanguageCount> kLanguageCodes = {
    "en", "ja", "es", "sv", "fr", "de", "zh-Hans", "zh-Hant", "nl", "it", "pt",
    "da", "fi", "nb", "ko", "ru", "tr", "el",      "th",      "id", "ms", "vi",
};

// The order in which device codes are compared; every code maps back to its own index.
constexpr std::array<std::pair<const char*, int>, kLanguageCount> kDeviceCodes = {{
    {"en", 0}, {"de", 5},  {"zh-Hans", 6}, {"zh-Hant", 7}, {"fr", 4},  {"it", 9},  {"ja", 1},  {"es", 2},
    {"sv", 3}, {"da", 11}, {"el", 17},     {"fi", 12},     {"id", 19}, {"ko", 14}, {"ms", 20}, {"nb", 13},
    {"nl", 8}, {"pt", 10}, {"ru", 15},     {"th", 18},     {"tr", 16}, {"vi", 21},
}};

}  // namespace

std::string getLanguageInitial(int index) {
    // Index 22 is already past the last entry, 21.
    if (index < 0 || index >= kLanguageCount) return "en";
    return kLanguageCodes[static_cast<std::size_t>(index)];
}

int languageIndexForCode(const std::string& code) {
    // The match is exact: "de" gives 5, while "de-AT" finds nothing and gives 0.
    for (const auto& [c, index] : kDeviceCodes)
        if (code == c) return index;
    return 0;
}

int getCurrentDeviceLanguageCode() {
    std::optional<std::string> code = mz::HostServices::shared().getCurrentLanguage();
    mz::log("*****   getCurrentDeviceLanguageCode, current language is");
    if (!code) {
        // The host could not tell: English, the fallback everywhere.
        mz::log("(none)");
        return 0;
    }
    mz::log("%s", code->c_str());
    return languageIndexForCode(*code);
}
