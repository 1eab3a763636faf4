#include "Classes/SceneLinks.h"

#include "Classes/StandInScene.h"

mz::RefPtr<mz::Scene> SceneLinks::mapWithSceneName(const std::string& sceneKey) {
    return StandInScene::nodeWithSceneName("SelectionScene", sceneKey);
}
