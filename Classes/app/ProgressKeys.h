#pragma once
// The progress kept in the user-defaults store: a place's finish key and a region's drive key.
// Storing a finish also notes it in the play record: setSceneFinished is in PlayRecord.h.

#include <string>

// "is_<scene key>_finished" (bool).
std::string finishedKey(const std::string& sceneKey);
// "is_played_auto_map_<region>" (bool), region 1..4.
std::string autoMapPlayedKey(int region);

bool isSceneFinished(const std::string& sceneKey);
bool isAutoMapPlayed(int region);
// Sets the drive key to true and flushes at once.
void setAutoMapPlayed(int region);
