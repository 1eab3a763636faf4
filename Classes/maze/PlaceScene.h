#pragma once
// The two ways every place is built, written once: PlaceScene<PyramidScene, BaseMaze> gives
// PyramidScene::create() (the layer; empty if its set-up fails) and nodeWithScene() (the layer as
// the only child of a new scene). The place keeps its constructor protected and befriends
// SceneFactory.

#include "Classes/framework/SceneFactory.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"

template <typename Place, typename Base>
class PlaceScene : public Base {
public:
    using Base::Base;
    static mz::RefPtr<Place> create() { return SceneFactory::createLayer<Place>(); }
    static mz::RefPtr<mz::Scene> nodeWithScene() { return SceneFactory::wrap(create()); }
};
