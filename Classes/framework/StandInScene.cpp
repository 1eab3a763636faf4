/*
 * Builds an otherwise empty layer that carries a class name and a scene key, and logs both when it
 * enters.
 */
#include "Classes/framework/StandInScene.h"

#include "platform/base/Log.h"
#include "platform/scene/Scene.h"

mz::RefPtr<StandInScene> StandInScene::createWithName(const std::string& standsFor, std::string key) {
    mz::RefPtr<StandInScene> layer(new StandInScene());
    if (!layer->init()) return {};
    // An empty name falls back to the layer's own, so className() is not blank.
    layer->standsFor_ = standsFor.empty() ? "StandInScene" : standsFor;
    layer->key_ = std::move(key);
    return layer;
}

mz::RefPtr<mz::Scene> StandInScene::nodeWithSceneName(const std::string& standsFor, std::string key) {
    mz::RefPtr<StandInScene> layer = createWithName(standsFor, std::move(key));
    mz::RefPtr<mz::Scene> scene = mz::Scene::create();
    // Either failure gives no scene, rather than one without its layer.
    if (!layer || !scene) return {};
    scene->addChild(layer.get());
    return scene;
}

void StandInScene::onEnter() {
    mz::Layer::onEnter();
    mz::log("StandInScene: %s is not built yet (scene key \"%s\")", standsFor_.c_str(), key_.c_str());
}
