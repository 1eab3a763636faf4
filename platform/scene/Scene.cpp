/*
 * Builds a scene in two steps, constructor then init, which gives it the director's window size as
 * content size.
 */
#include "platform/scene/Scene.h"

#include "platform/director/Director.h"

namespace mz {

RefPtr<Scene> Scene::create() {
    RefPtr<Scene> s(new Scene());
    if (!s->init()) return {};
    return s;
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().getWinSize());
    return true;
}

}  // namespace mz
