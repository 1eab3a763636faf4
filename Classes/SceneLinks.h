#pragma once
// Scenes the game's screens lead to but do not own, in one place: the map reached with a
// scene key (from a maze's back button or a congratulation).

#include <string>

#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"

class SceneLinks {
public:
    // The map with the car at the exit of that place (SelectionScene::nodeWithSceneName).
    // Until the map is built: a stand-in that logs "SelectionScene" and the key.
    static mz::RefPtr<mz::Scene> mapWithSceneName(const std::string& sceneKey);
};
