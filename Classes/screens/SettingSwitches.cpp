/*
 * Sends each press through one helper that updates the global, the pressed button and the store in
 * that order; only the music switch acts on the returned value.
 */
#include "Classes/screens/SettingSwitches.h"

#include "Classes/app/GameSound.h"
#include "Classes/app/Settings.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/MenuItemToggle.h"

unsigned SettingSwitches::stateOf(int value) {
    // Value and index run opposite ways: 1 gives index 0, 0 gives index 1.
    return value != 0 ? kStateOn : kStateOff;
}

int SettingSwitches::toggle(mz::Ref* sender, int& global, const char* key) {
    global = toggledSwitch(global);
    // A null sender or one of another type skips only the picture; the value is still stored.
    if (auto* button = dynamic_cast<mz::MenuItemToggle*>(sender)) button->setSelectedIndex(stateOf(global));
    mz::UserDefault::shared().setIntegerForKey(key, global);
    return global;
}

void SettingSwitches::toggleMusic(mz::Ref* sender) {
    // The global changes first: playMusic only plays while it is on.
    if (toggle(sender, global_backgroundmusic, kKeyBackgroundMusic) != 0)
        playMusic(kTitleMusic, true);
    else
        stopMusic();
}

void SettingSwitches::toggleVoice(mz::Ref* sender) {
    toggle(sender, global_voice, kKeyVoice);
}

void SettingSwitches::toggleHint(mz::Ref* sender) {
    toggle(sender, global_hint, kKeyHint);
}
