/*
 * Puts the process-wide services into a known state before each test and drives them by hand
 * afterwards. SetUp builds a private folder, then the director, file lookup, settings store, sound
 * and random source on top of it; TearDown detaches them and deletes the folder. Time moves only
 * when a test asks for frames, so touches sent without frames happen at one simulated instant.
 */
#include "tests/support/DirectorFixture.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/audio/RecordingSoundPlayer.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/data/FileUtils.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/director/NotificationCenter.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"

namespace mz {

namespace {
// Shared by the down, move and up of one gesture, then raised when it ends or is cancelled, so the
// next gesture gets a fresh id. It runs on across tests.
int g_touchId = 1;
}

std::filesystem::path DirectorFixture::resourcesRoot() {
    if (const char* r = std::getenv("MAZEGAME_RESOURCES_DIR")) {
        std::filesystem::path p(r);
        // A root counts only if it holds "iphone5"; a variable naming a folder without it falls
        // through to the next candidate.
        if (std::filesystem::exists(p / "iphone5")) return p;
    }
    if (const char* b = std::getenv("MAZEGAME_BUILD_DIR")) {
        std::filesystem::path p = std::filesystem::path(b) / "Resources";
        if (std::filesystem::exists(p / "iphone5")) return p;
    }
    return {};
}

void DirectorFixture::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests have slashes in their names, which would nest folders:
    // "Sizes/Maze.Solves/0" becomes "Sizes_Maze.Solves_0".
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps test binaries running in parallel apart.
    tempDir_ =
        std::filesystem::temp_directory_path() / ("mazegame-test-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(tempDir_);
    std::filesystem::create_directories(tempDir_);

    setLogToStderr(false);
    // The sink captures this fixture, so TearDown must replace it before the object dies.
    setLogSink([this](const std::string& line) { logLines_.push_back(line); });

    Director& d = Director::shared();
    d.end();
    d.setRenderer(std::make_unique<NullRenderer>());
    // The frame is exactly twice the design size on both axes (1136/568 = 640/320 = 2), matching
    // the content scale.
    d.setFrameSize({1136, 640});
    d.setDesignResolutionSize(568, 320, ResolutionPolicy::ShowAll);
    d.setContentScaleFactor(2);
    d.setAnimationInterval(1.0 / 60);

    FileUtils::resetShared();
    std::filesystem::path res = resourcesRoot();
    FileUtils::shared().setAssetRoot(res.empty() ? tempDir_.string() : res.string());
    FileUtils::shared().setResourceDirectory("iphone5");
    FileUtils::shared().setWritableDataFolder((tempDir_ / "data").string());
    UserDefault::setStoreFile(storeFile().string());

    auto sound = std::make_unique<RecordingSoundPlayer>();
    sound->setClock([] { return Director::shared().getTotalTime(); });
    sound->setAssetRoot(res.empty() ? tempDir_.string() : res.string());
    // Ownership moves to SoundPlayer on the next line; this plain pointer stays for sound() until
    // TearDown clears it.
    sound_ = sound.get();
    SoundPlayer::install(std::move(sound));

    Random::shared().seed(1);
    Random::shared().setClock(0);
}

void DirectorFixture::TearDown() {
    Director::shared().end();
    Director::shared().setSceneObserver({});
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
    SoundPlayer::install(nullptr);
    sound_ = nullptr;
    NotificationCenter::shared().setPostHook({});
    setLogSink({});
    setLogToStderr(true);
    // With an error code, a failed delete does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
}

void DirectorFixture::advance(float seconds) {
    // Under half a frame runs nothing: 0.005 s is 0.3 frames, which rounds to 0.
    frames(static_cast<int>(std::lround(seconds / kFrame)));
}

void DirectorFixture::frames(int n) {
    for (int i = 0; i < n; ++i) Director::shared().mainLoop(kFrame);
}

void DirectorFixture::tap(Vec2 p) {
    touchDown(p);
    touchUp(p);
}

void DirectorFixture::touchDown(Vec2 p) {
    Director::shared().touchDispatcher().touchBegan(g_touchId, p);
}

void DirectorFixture::touchMove(Vec2 p) {
    Director::shared().touchDispatcher().touchMoved(g_touchId, p);
}

void DirectorFixture::touchUp(Vec2 p) {
    Director::shared().touchDispatcher().touchEnded(g_touchId, p);
    ++g_touchId;
}

void DirectorFixture::touchCancel() {
    Director::shared().touchDispatcher().touchCancelled(g_touchId);
    ++g_touchId;
}

void DirectorFixture::drag(Vec2 from, Vec2 to, float seconds) {
    touchDown(from);
    // At least one step, so a zero duration neither divides by zero nor skips the move. For 0.05
    // s, n is 3 and t is 1/3, 2/3, 1, so the last move lands on the end point.
    int n = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        touchMove(from + (to - from) * t);
        frames(1);
    }
    touchUp(to);
}

void DirectorFixture::run(Scene* scene) {
    Director::shared().runWithScene(scene);
}

NullRenderer& DirectorFixture::renderer() {
    // The unchecked cast holds only while the renderer set in SetUp is still installed.
    return static_cast<NullRenderer&>(Director::shared().renderer());
}

RecordingSoundPlayer& DirectorFixture::sound() {
    return *sound_;
}

bool DirectorFixture::logged(const std::string& fragment) const {
    for (const auto& l : logLines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace mz
