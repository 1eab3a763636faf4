// The ambulance place's frame under a dragging finger: timers (world sub-steps, sprite sync),
// actions and drawing, for 10 simulated seconds of scripted dragging along the maze's hint route
// and back, with the hint path showing and smoke from every chimney. Prints mean and p99 frame CPU time and
// the draw calls per frame, on the null renderer and, where an off-screen EGL context exists, on the GL
// renderer.
//
//   bench_maze [RESOURCES_DIR]   (default: the build's generated Resources)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "Classes/places/AmbulanceScene.h"
#include "platform/audio/SilentSoundPlayer.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/base/Log.h"
#include "platform/data/FileUtils.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Sprite.h"

#ifndef MAZEGAME_BENCH_RESOURCES
#define MAZEGAME_BENCH_RESOURCES ""
#endif

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 600;         // 10 s
constexpr float kFingerSpeed = 120;  // points per second

struct Figures {
    double meanMs = 0, p99Ms = 0, maxMs = 0;
    unsigned drawCallsMax = 0;
    double drawCallsMean = 0;
    bool finished = false;
    double travelled = 0;  // points the ambulance moved: the drag really drove it
};

// The finger's way: along the hint route to two thirds of it and back, again and again, so the
// ambulance keeps moving through walls and sensors without reaching the goal.
std::vector<mz::Vec2> fingerTrack(const std::vector<mz::Vec2>& route) {
    std::vector<mz::Vec2> half(route.begin(), route.begin() + static_cast<long>(route.size() * 2 / 3));
    std::vector<mz::Vec2> track;
    while (track.size() < static_cast<std::size_t>(kFrames)) {
        for (int dir = 0; dir < 2; ++dir) {
            std::vector<mz::Vec2> leg = half;
            if (dir) std::reverse(leg.begin(), leg.end());
            for (std::size_t i = 1; i < leg.size(); ++i) {
                int n = std::max(1, static_cast<int>(leg[i - 1].distance(leg[i]) / kFingerSpeed * 60));
                for (int k = 1; k <= n; ++k)
                    track.push_back(leg[i - 1] + (leg[i] - leg[i - 1]) * (float(k) / n));
            }
        }
    }
    track.resize(kFrames);
    return track;
}

Figures run(std::unique_ptr<mz::Renderer> renderer) {
    mz::Director& d = mz::Director::shared();
    d.end();
    d.setRenderer(std::move(renderer));
    d.setFrameSize({1136, 640});
    d.setDesignResolutionSize(568, 320, mz::ResolutionPolicy::ShowAll);
    d.setContentScaleFactor(2);

    AmbulanceScene::setKickDirection(false);
    auto scene = AmbulanceScene::nodeWithScene();
    d.runWithScene(scene.get());
    auto* place = dynamic_cast<AmbulanceScene*>(scene->getChildren().front());
    d.mainLoop(kFrame);

    Figures f;
    std::vector<mz::Vec2> route = place ? place->hintPointsForDrag() : std::vector<mz::Vec2>{};
    if (route.size() < 3) {
        std::printf("  no hint route: is the Resources tree generated?\n");
        d.end();
        return f;
    }
    std::vector<mz::Vec2> track = fingerTrack(route);
    // The busiest the place gets: hint path showing, every chimney smoking, the ball in the air.
    place->hintButtonClicked();
    for (int i = 0; i < 4; ++i) place->animationOfObject(place->getSmokeSpot(i)->getPosition());
    auto& touches = d.touchDispatcher();
    touches.touchBegan(1, route.front());

    std::vector<double> ms;
    ms.reserve(kFrames);
    mz::Vec2 last = place->getPlayerSprite()->getPosition();
    double drawCalls = 0;
    for (int i = 0; i < kFrames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        touches.touchMoved(1, track[static_cast<std::size_t>(i)]);
        d.mainLoop(kFrame);
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        unsigned calls = d.renderer().lastFrameStats().drawCalls;
        f.drawCallsMax = std::max(f.drawCallsMax, calls);
        drawCalls += calls;
        mz::Vec2 now = place->getPlayerSprite()->getPosition();
        f.travelled += now.distance(last);
        last = now;
    }
    touches.touchEnded(1, track.back());
    f.finished = place->isFinished();
    d.end();

    f.meanMs = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    f.drawCallsMean = drawCalls / kFrames;
    std::sort(ms.begin(), ms.end());
    f.p99Ms = ms[static_cast<std::size_t>(ms.size() * 99 / 100)];
    f.maxMs = ms.back();
    return f;
}

void print(const char* name, const Figures& f) {
    std::printf(
        "  %-22s mean %.3f ms  p99 %.3f ms  max %.3f ms  draw calls/frame mean %.1f max %u  driven %.0f "
        "pt%s\n",
        name, f.meanMs, f.p99Ms, f.maxMs, f.drawCallsMean, f.drawCallsMax, f.travelled,
        f.finished ? "  (reached the goal: track too long)" : "");
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources = argc > 1 ? argv[1] : MAZEGAME_BENCH_RESOURCES;
    if (resources.empty() || !std::filesystem::exists(std::filesystem::path(resources) / "iphone5")) {
        std::fprintf(stderr, "bench_maze: no generated Resources at '%s' (build the resources target)\n",
                     resources.c_str());
        return 1;
    }
    mz::setLogToStderr(false);
    mz::FileUtils::shared().setAssetRoot(resources);
    mz::FileUtils::shared().setResourceDirectory("iphone5");
    std::filesystem::path store = std::filesystem::temp_directory_path() / "bench_maze_store.xml";
    mz::UserDefault::setStoreFile(store.string());
    mz::SoundPlayer::install(std::make_unique<mz::SilentSoundPlayer>());

    std::printf("Ambulance place, %d frames (10 s) of dragging along the hint route:\n", kFrames);
    print("null renderer", run(std::make_unique<mz::NullRenderer>()));

    auto egl = mz::EglContext::createHeadless(1136, 640);
    if (egl) {
        auto gl = mz::GlRenderer::create(egl->framebuffer());
        if (gl) print(("GL (" + egl->rendererName() + ")").c_str(), run(std::move(gl)));
        mz::Director::shared().setRenderer(nullptr);  // the GL renderer goes before its context
    } else {
        std::printf("  GL renderer: no off-screen EGL context here\n");
    }
    mz::Director::shared().end();
    std::filesystem::remove(store);
    return 0;
}
