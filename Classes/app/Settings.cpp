#include "Classes/app/Settings.h"

#include "Classes/app/Languages.h"
#include "Classes/app/ParentsOptions.h"
#include "platform/data/UserDefault.h"

int global_backgroundmusic = 1;
int global_voice = 1;
int global_hint = 1;
int global_language = 0;

namespace {

// A stored switch: -1 means never stored; any other value goes into the global as it is (the
// sound switches play only for 1, the hint button hides only for 0).
void loadSwitch(const char* key, int& global) {
    int v = mz::UserDefault::shared().getIntegerForKey(key, -1);
    if (v != -1) global = v;
}

}  // namespace

void loadGlobalSettings() {
    mz::UserDefault& store = mz::UserDefault::shared();
    loadSwitch(kKeyBackgroundMusic, global_backgroundmusic);

    int language = store.getIntegerForKey(kKeyLanguage, -1);
    // Only a never stored language is asked of the device. A stored index outside the table is
    // kept as it is: every path and text of it falls back to English.
    if (language == -1) {
        global_language = getCurrentDeviceLanguageCode();
        store.setIntegerForKey(kKeyLanguage, global_language);
    } else {
        global_language = language;
    }

    loadSwitch(kKeyVoice, global_voice);
    loadSwitch(kKeyHint, global_hint);
    ParentsOptions::load();
}

int toggledSwitch(int value) {
    // (value + 1) mod 2, taken as the non-negative remainder and without the overflow of
    // INT_MAX + 1: a stored -2 must not toggle to -1, which would read back as never stored.
    int parity = value % 2 != 0 ? 1 : 0;
    return 1 - parity;
}
