/*
 * Builds the store keys for finished places and played regions, and reads or sets their flags; a
 * flag never stored reads as false.
 */
#include "Classes/app/ProgressKeys.h"

#include "platform/data/UserDefault.h"

std::string finishedKey(const std::string& sceneKey) {
    // Changing this text would orphan finishes already stored.
    return "is_" + sceneKey + "_finished";
}

std::string autoMapPlayedKey(int region) {
    return "is_played_auto_map_" + std::to_string(region);
}

bool isSceneFinished(const std::string& sceneKey) {
    return mz::UserDefault::shared().getBoolForKey(finishedKey(sceneKey), false);
}

bool isAutoMapPlayed(int region) {
    return mz::UserDefault::shared().getBoolForKey(autoMapPlayedKey(region), false);
}

void setAutoMapPlayed(int region) {
    mz::UserDefault& store = mz::UserDefault::shared();
    store.setBoolForKey(autoMapPlayedKey(region), true);
    store.flush();
}
