#include "Classes/SceneLinks.h"

#include "Classes/SettingScene.h"
#include "Classes/StandInScene.h"
#include "Classes/TitleScreen.h"

mz::RefPtr<mz::Scene> SceneLinks::mapWithSceneName(const std::string& sceneKey) {
    return StandInScene::nodeWithSceneName("SelectionScene", sceneKey);
}

mz::RefPtr<mz::Scene> SceneLinks::title() { return TitleScreen::scene(); }

mz::RefPtr<mz::Scene> SceneLinks::map() { return StandInScene::nodeWithSceneName("SelectionScene", ""); }

mz::RefPtr<mz::Scene> SceneLinks::settings(int panel) { return SettingScene::scene(panel); }
