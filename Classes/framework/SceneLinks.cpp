#include "Classes/framework/SceneLinks.h"

#include "Classes/framework/SceneRegistry.h"

// The screens sit above the code that leads to them; each registered itself by class name.

mz::RefPtr<mz::Scene> SceneLinks::mapWithSceneName(const std::string& sceneKey) {
    return SceneRegistry::create("SelectionScene", sceneKey);
}

mz::RefPtr<mz::Scene> SceneLinks::title() {
    return SceneRegistry::create("TitleScreen", "");
}

mz::RefPtr<mz::Scene> SceneLinks::map() {
    return SceneRegistry::create("SelectionScene", "");
}

mz::RefPtr<mz::Scene> SceneLinks::settings(int panel) {
    return SceneRegistry::create("SettingScene", std::to_string(panel));
}
