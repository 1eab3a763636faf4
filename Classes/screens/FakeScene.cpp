#include "Classes/screens/FakeScene.h"

#include "Classes/framework/SceneLinks.h"
#include "Classes/framework/SceneRegistry.h"
#include "platform/director/Director.h"
#include "platform/scene/Scene.h"

mz::RefPtr<FakeScene> FakeScene::create() {
    mz::RefPtr<FakeScene> layer(new FakeScene());
    if (!layer->init()) return {};
    return layer;
}

mz::RefPtr<mz::Scene> FakeScene::scene() {
    mz::RefPtr<mz::Scene> scene = mz::Scene::create();
    mz::RefPtr<FakeScene> layer = FakeScene::create();
    if (!scene || !layer) return {};
    scene->addChild(layer.get());
    return scene;
}

bool FakeScene::init() {
    return mz::Layer::init();
}

void FakeScene::onEnter() {
    mz::Layer::onEnter();
    // The swap happens on the next frame: the director is in the middle of switching to us.
    mz::Director::shared().replaceScene(SceneLinks::title());
}

MZ_REGISTER_SCENE(FakeScene, [](const std::string&) { return FakeScene::scene(); });
