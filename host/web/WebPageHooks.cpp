/*
 * Turns the live scene into JSON text for callers outside the C++ code. Both C entry points at the
 * end forward to WebPageHooks and hand back a pointer into a static string. state() and route()
 * look up the running scene's first layer afresh on each call and use dynamic_cast to learn what
 * it is, so nothing is remembered between calls. Every position goes through writePoint, which
 * keeps all reported points in one coordinate system.
 */
#include "host/web/WebPageHooks.h"

#include <emscripten.h>

#include "Classes/app/PlaceRegistry.h"
#include "Classes/framework/SceneKeyHolder.h"
#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/HintDriver.h"
#include "Classes/screens/SelectionScene.h"
#include "Classes/screens/TitleScreen.h"
#include "host/desktop/JsonWriter.h"
#include "host/web/WebHost.h"
#include "level/LevelLoader.h"
#include "platform/director/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace mazegame {

namespace {

// Later layers are ignored: the first child that is a Layer stands for the whole scene. A null
// scene gives nullptr, so callers can pass getRunningScene() unchecked.
mz::Node* mainLayer(mz::Scene* scene) {
    if (!scene) return nullptr;
    for (mz::Node* child : scene->getChildren())
        if (dynamic_cast<mz::Layer*>(child)) return child;
    return nullptr;
}

void writePoint(JsonWriter& w, mz::Vec2 canvas) {
    mz::Vec2 p = mz::Director::shared().convertToUI(canvas);
    w.beginArray().value(static_cast<double>(p.x)).value(static_cast<double>(p.y)).endArray();
}

// The centre is taken in the node's own space, from (0, 0) to its content size, and then
// converted, so the transforms of its parents count as well.
mz::Vec2 worldCentre(const mz::Node* node) {
    const mz::Size s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

void writeMap(JsonWriter& w, SelectionScene* map) {
    if (mz::Sprite* car = map->getCarSprite()) {
        w.key("car");
        writePoint(w, worldCentre(car));
    }
    // The array is written even without a level, so a map always has "entrances", while "car" is
    // left out when there is no car sprite.
    w.key("entrances").beginArray();
    if (mz::LevelLoader* level = map->getLevel()) {
        for (const PlaceEntry& place : PlaceRegistry::places()) {
            auto sprites = level->spritesWithTag(place.entranceTag);
            // A place without an entrance sprite in this level is left out; with several sprites
            // under the tag, the first one gives the position.
            if (sprites.empty()) continue;
            w.beginObject().key("key").value(place.key).key("at");
            writePoint(w, worldCentre(sprites.front()));
            w.key("finished").value(map->finishStar(place.key) != nullptr).endObject();
        }
    }
    w.endArray();
}

// Every enabled menu item of the layer's menus, by tag: what a finger can press.
void writeButtons(JsonWriter& w, mz::Node* layer) {
    w.key("buttons").beginArray();
    for (mz::Node* child : layer->getChildren()) {
        // Only direct Menu children of the layer are searched, and only their direct items; a menu
        // nested deeper is not reported.
        if (!dynamic_cast<mz::Menu*>(child) || !child->isVisible()) continue;
        for (mz::Node* item : child->getChildren()) {
            auto* button = dynamic_cast<mz::MenuItem*>(item);
            if (!button || !button->isVisible() || !button->isEnabled()) continue;
            w.beginObject().key("tag").value(static_cast<std::int64_t>(button->getTag())).key("at");
            writePoint(w, worldCentre(button));
            w.endObject();
        }
    }
    w.endArray();
}

void writeTitle(JsonWriter& w, TitleScreen* title) {
    if (mz::Sprite* lion = title->getLionBody()) {
        w.key("lion");
        writePoint(w, worldCentre(lion));
    }
    if (mz::MenuItem* settings = title->getSettingButton()) {
        w.key("settingsButton");
        writePoint(w, worldCentre(settings));
    }
}

}  // namespace

std::string WebPageHooks::state() {
    JsonWriter w;
    w.beginObject().key("frames").value(static_cast<std::int64_t>(WebHost::shared().frames()));
    w.key("contextLost").value(WebHost::shared().contextLost());
    mz::Scene* scene = mz::Director::shared().getRunningScene();
    mz::Node* layer = mainLayer(scene);
    // Falls back from the layer to the scene and then to an empty string, so the key is present
    // even while nothing runs.
    w.key("scene").value(layer ? layer->className() : (scene ? scene->className() : ""));
    std::string key;
    if (auto* holder = dynamic_cast<const SceneKeyHolder*>(layer)) key = holder->sceneKey();
    w.key("key").value(key);
    // Canvas points to frame pixels is linear: where (0, 0) and (1, 1) land.
    w.key("origin");
    // A reader can place any canvas point from these two: with origin [10, 650] and unit [12,
    // 648], the point (100, 50) lies at 10 + 100 * 2 = 210 and 650 - 50 * 2 = 550.
    writePoint(w, {0, 0});
    w.key("unit");
    writePoint(w, {1, 1});
    if (auto* map = dynamic_cast<SelectionScene*>(layer)) writeMap(w, map);
    if (auto* title = dynamic_cast<TitleScreen*>(layer)) writeTitle(w, title);
    if (layer) writeButtons(w, layer);
    // "hint" appears only for layers that implement HintDriver; an empty array means such a layer
    // has no points now.
    if (auto* driver = dynamic_cast<const HintDriver*>(layer)) {
        w.key("hint").beginArray();
        for (mz::Vec2 p : driver->hintPointsForDrag()) writePoint(w, p);
        w.endArray();
    }
    w.endObject();
    return w.str();
}

// Each lookup that fails (no layer, not a maze, no level, no such path) leaves the array empty, so
// the result is valid JSON in every case.
std::string WebPageHooks::route(const std::string& pathName) {
    JsonWriter w;
    w.beginArray();
    mz::Node* layer = mainLayer(mz::Director::shared().getRunningScene());
    if (auto* maze = dynamic_cast<BaseMaze*>(layer))
        if (mz::LevelLoader* level = maze->getLevel())
            if (mz::LevelPath* path = level->pathWithUniqueName(pathName))
                for (mz::Vec2 p : path->points()) writePoint(w, p);
    w.endArray();
    return w.str();
}

}  // namespace mazegame

extern "C" EMSCRIPTEN_KEEPALIVE const char* mazegame_web_route(const char* pathName) {
    // Static, because the caller gets a bare pointer: the text lasts until the next call of this
    // function. The state text has its own string, so the two calls don't overwrite each other.
    static std::string text;
    text = mazegame::WebPageHooks::route(pathName ? pathName : "");
    return text.c_str();
}

// The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mazegame_web_state() {
    static std::string text;
    text = mazegame::WebPageHooks::state();
    return text.c_str();
}
