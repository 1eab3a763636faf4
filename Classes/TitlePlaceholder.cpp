/*
 * Builds a scene around one layer whose init loads the stored settings and then asks for an ad; a
 * failed init gives a null scene.
 */
#include "Classes/TitlePlaceholder.h"

#include "Classes/GameResources.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"

mz::RefPtr<TitlePlaceholder> TitlePlaceholder::create() {
    mz::RefPtr<TitlePlaceholder> layer(new TitlePlaceholder());
    if (!layer->init()) return {};
    return layer;
}

mz::RefPtr<mz::Scene> TitlePlaceholder::scene() {
    mz::RefPtr<mz::Scene> scene = mz::Scene::create();
    mz::RefPtr<TitlePlaceholder> layer = TitlePlaceholder::create();
    if (!scene || !layer) return {};
    // AppDelegate looks for tag 0 on return to the foreground to recognise a title.
    scene->addChild(layer.get(), 0, 0);
    return scene;
}

bool TitlePlaceholder::init() {
    if (!mz::Layer::init()) return false;
    loadGlobalSettings();
    showAd(1);
    return true;
}

void TitlePlaceholder::onEnter() {
    mz::Layer::onEnter();
    mz::log("TitlePlaceholder");
}
