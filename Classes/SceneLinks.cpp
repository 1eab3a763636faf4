/*
 * Passes each request for a scene straight to the class that builds it, so callers need not
 * include those classes; whatever the builder returns comes back unchanged.
 */
#include "Classes/SceneLinks.h"

#include "Classes/SelectionScene.h"
#include "Classes/SettingScene.h"
#include "Classes/StandInScene.h"
#include "Classes/TitleScreen.h"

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
