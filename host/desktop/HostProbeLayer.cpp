/*
 * Builds a simple test scene, a coloured background with a square in the middle, and records and
 * logs the touches that reach it. The registry entry calls scene(), which wraps a layer from
 * create(), which in turn relies on init(). A failure at any of these steps comes back as an empty
 * pointer instead of a half-built scene.
 */
#include "host/desktop/HostProbeLayer.h"

#include "Classes/framework/SceneRegistry.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"

namespace mazegame {

mz::RefPtr<HostProbeLayer> HostProbeLayer::create() {
    mz::RefPtr<HostProbeLayer> l(new HostProbeLayer());
    if (!l->init()) return {};
    return l;
}

mz::RefPtr<mz::Scene> HostProbeLayer::scene() {
    auto layer = create();
    auto s = mz::Scene::create();
    if (!layer || !s) return {};
    s->addChild(layer.get());
    return s;
}

void HostProbeLayer::registerScene() {
    // The string argument is ignored, so the same kind of scene is built whatever is passed.
    SceneRegistry::add("HostProbeLayer", [](const std::string&) { return scene(); });
}

bool HostProbeLayer::init() {
    if (!mz::Layer::init()) return false;
    mz::Size s = getContentSize();
    // A full background and a centred square, so a frame has something to draw and a
    // screenshot shows where the canvas lies inside the surface.
    auto background = mz::LayerColor::create({40, 90, 160, 255});
    auto square = mz::LayerColor::create({250, 200, 40, 255}, 40, 40);
    if (!background || !square) return false;
    // Half of the square's 40-point side is taken off each centre coordinate: a 480 by 320 layer
    // puts it at 220, 140.
    square->setPosition({s.width / 2 - 20, s.height / 2 - 20});
    addChild(background.get());
    addChild(square.get());
    setTouchEnabled(true);
    return true;
}

bool HostProbeLayer::touchBegan(mz::Touch* touch) {
    ++began_;
    last_ = touch->getLocation();
    mz::log("HostProbeLayer touchBegan %.2f %.2f", last_.x, last_.y);
    return true;
}

void HostProbeLayer::touchMoved(mz::Touch* touch) {
    last_ = touch->getLocation();
    mz::log("HostProbeLayer touchMoved %.2f %.2f", last_.x, last_.y);
}

void HostProbeLayer::touchEnded(mz::Touch* touch) {
    last_ = touch->getLocation();
    mz::log("HostProbeLayer touchEnded %.2f %.2f", last_.x, last_.y);
}

// Leaves last_ alone, so lastTouch() keeps the position of the latest began, moved or ended event.
void HostProbeLayer::touchCancelled(mz::Touch*) {
    mz::log("HostProbeLayer touchCancelled");
}

}  // namespace mazegame
