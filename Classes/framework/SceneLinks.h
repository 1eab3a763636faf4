#pragma once
// Scenes the game's screens lead to but do not own, in one place: the map reached with a
// scene key (from a maze's back button or a congratulation) or without one (from the title),
// the settings scene and the title screen.

#include <string>

#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"

class SceneLinks {
public:
    // The map with the car at the exit of that place (SelectionScene::nodeWithSceneName).
    static mz::RefPtr<mz::Scene> mapWithSceneName(const std::string& sceneKey);
    // The map with the car at its start (SelectionScene::nodeWithScene), from the title.
    static mz::RefPtr<mz::Scene> map();
    // The settings scene showing a panel (SettingScene::scene(panel)).
    static mz::RefPtr<mz::Scene> settings(int panel);
    // The title screen (TitleScreen::scene()).
    static mz::RefPtr<mz::Scene> title();
};
