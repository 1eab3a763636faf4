#include "host/common/HostEntry.h"

#include <ctime>
#include <optional>
#include <random>

#include "Classes/game/AppDelegate.h"
#include "platform/app/Application.h"
#include "platform/base/Random.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/director/NotificationCenter.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Scene.h"

namespace mazegame {

namespace {

bool g_started = false;
bool g_prepared = false;
bool g_clockAndSeedSet = false;
bool g_ownClockAndSeed = false;
std::optional<std::uint64_t> g_seed;

AppDelegate& delegate() {
    // One per process, never destroyed; it holds no state.
    static AppDelegate* instance = new AppDelegate();
    return *instance;
}

void recoverGraphicsContext() {
    // The renderer rebuilds its programs and forgets its cached GL state; textures upload again
    // on their next use (pictures from files decode their file again).
    mz::Director::shared().renderer().recreateDeviceObjects();
    mz::TextureCache::shared().reloadAllTextures();
    mz::NotificationCenter::shared().postNotification("event_come_to_foreground");
}

std::uint64_t entropySeed() {
    std::random_device entropy;
    return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
}

// Once per launch, before anything of the game runs (the settings and the first scene's
// pictures in hostPrepare may already draw from the source).
void setClockAndSeed() {
    if (g_clockAndSeedSet) return;
    g_clockAndSeedSet = true;
    if (g_ownClockAndSeed) return;
    mz::Random& random = mz::Random::shared();
    random.seed(g_seed ? *g_seed : entropySeed());
    random.setClock(std::time(nullptr));
}

mz::Vec2 toCanvas(float x, float y) {
    return mz::Director::shared().convertToGL({x, y});
}

}  // namespace

void hostUseSeed(std::uint64_t seed) {
    g_seed = seed;
}

void hostKeepOwnClockAndSeed() {
    g_ownClockAndSeed = true;
}

void hostPrepare(int widthPixels, int heightPixels) {
    if (g_started || g_prepared) return;
    g_prepared = true;
    setClockAndSeed();
    mz::Director::shared().setFrameSize({static_cast<float>(widthPixels), static_cast<float>(heightPixels)});
    mz::Application& app = mz::Application::shared();
    app.setDelegate(&delegate());
    app.prepare();
}

void hostSurfaceCreated(int widthPixels, int heightPixels) {
    mz::Director& director = mz::Director::shared();
    // A re-created surface may have another size (rotation); the canvas stays fitted to it.
    director.setFrameSize({static_cast<float>(widthPixels), static_cast<float>(heightPixels)});
    if (g_started) {
        recoverGraphicsContext();
        return;
    }
    g_started = true;
    setClockAndSeed();
    mz::Application& app = mz::Application::shared();
    app.setDelegate(&delegate());
    app.run();
}

void hostEnterBackground() {
    mz::Application::shared().enterBackground();
    // A backgrounded app may be killed without another word: what is not on disk now is lost.
    mz::UserDefault::shared().flushIfChanged();
}

void hostEnterForeground() {
    mz::Application::shared().enterForeground();
}

void hostFrame(float dt) {
    if (!g_started) return;
    if (!g_ownClockAndSeed) mz::Random::shared().setClock(std::time(nullptr));
    mz::Director::shared().mainLoop(dt);
}

void hostTouchBegan(int id, float xPixels, float yPixels) {
    if (!g_started) return;
    mz::Director::shared().touchDispatcher().touchBegan(id, toCanvas(xPixels, yPixels));
}

void hostTouchMoved(int id, float xPixels, float yPixels) {
    if (!g_started) return;
    mz::Director::shared().touchDispatcher().touchMoved(id, toCanvas(xPixels, yPixels));
}

void hostTouchEnded(int id, float xPixels, float yPixels) {
    if (!g_started) return;
    mz::Director::shared().touchDispatcher().touchEnded(id, toCanvas(xPixels, yPixels));
}

void hostTouchCancelled(int id) {
    if (!g_started) return;
    mz::Director::shared().touchDispatcher().touchCancelled(id);
}

bool hostBackPressed() {
    if (!g_started) return false;
    mz::Scene* running = mz::Director::shared().getRunningScene();
    // Mid-transition neither screen takes input.
    if (!running || running->isTransition()) return false;
    mz::MenuItem* back = mz::Menu::backKeyItemIn(running);
    if (!back) return false;
    back->activate();
    return true;
}

void hostQuit() {
    // Scenes leave first: some store what they hold when they go. Then the store is written.
    mz::Director::shared().end();
    if (g_started) mz::UserDefault::shared().flushIfChanged();
}

bool hostIsStarted() {
    return g_started;
}

void hostResetForTesting() {
    g_started = false;
    g_prepared = false;
    g_clockAndSeedSet = false;
    g_ownClockAndSeed = false;
    g_seed.reset();
}

}  // namespace mazegame
