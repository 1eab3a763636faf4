#pragma once
// The construction pattern every scene class follows: create the layer (no object if its set-up
// fails) and, for the scene forms, wrap it as the only child of a new scene.

#include <string>
#include <utility>

#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"

class SceneFactory {
public:
    // Scene classes keep their constructors protected and befriend SceneFactory.

    // new T, then its set-up with the given arguments (init(args...), the platform's init()
    // without any); empty if that fails.
    template <typename T, typename... Args>
    static mz::RefPtr<T> createLayer(Args&&... args) {
        mz::RefPtr<T> layer(new T());
        if (!layer->init(std::forward<Args>(args)...)) return {};
        return layer;
    }

    // new T, then its set-up with a scene key (initWithSceneName); the key is taken by value.
    template <typename T>
    static mz::RefPtr<T> createLayerWithName(std::string key) {
        mz::RefPtr<T> layer(new T());
        if (!layer->initWithSceneName(std::move(key))) return {};
        return layer;
    }

    // createLayer<T>(args...) as the only child of a new scene; empty if either fails.
    template <typename T, typename... Args>
    static mz::RefPtr<mz::Scene> sceneWith(Args&&... args) {
        return wrap(createLayer<T>(std::forward<Args>(args)...));
    }

    // A new scene holding `layer` (no z-order, no tag); empty if there is no layer.
    template <typename T>
    static mz::RefPtr<mz::Scene> wrap(const mz::RefPtr<T>& layer, int tag = mz::kInvalidTag) {
        if (!layer) return {};
        auto scene = mz::Scene::create();
        if (!scene) return {};
        if (tag == mz::kInvalidTag)
            scene->addChild(layer.get());
        else
            scene->addChild(layer.get(), 0, tag);
        return scene;
    }
};
