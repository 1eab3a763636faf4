/*
 * Forwards each link to the scene class that builds it, so callers need not include the screens'
 * headers. Every call returns what that class's builder gives.
 */
#include "Classes/framework/SceneLinks.h"

#include "Classes/screens/SelectionScene.h"
#include "Classes/screens/SettingScene.h"
#include "Classes/screens/TitleScreen.h"

mz::RefPtr<mz::Scene> SceneLinks::mapWithSceneName(const std::string& sceneKey) {
    return SelectionScene::nodeWithSceneName(sceneKey);
}

mz::RefPtr<mz::Scene> SceneLinks::title() {
    return TitleScreen::scene();
}

mz::RefPtr<mz::Scene> SceneLinks::map() {
    return SelectionScene::nodeWithScene();
}

mz::RefPtr<mz::Scene> SceneLinks::settings(int panel) {
    return SettingScene::scene(panel);
}
