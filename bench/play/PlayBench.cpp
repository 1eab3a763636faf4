// A whole play in one process, as a new player would go through it: the title, every place
// solved along its hint route (the race's second car along its own route), every
// congratulation, the map in between and the final celebration. Prints the resident memory
// after each place and at the end, the live texture bytes of every scene against the bytes of
// the pictures that scene requested itself, and the time of every scene switch; then opens
// every place again from the map for a few rounds and reports the switch times per place
// (median and 95th percentile). On the null renderer it also gives every scene's overdraw (the
// pixels its frames cover over the canvas's pixels: mean and worst frame, and the opaque pass's
// share), on either its peak RSS and the RSS after place 5 against the end.
//
//   bench_play                 both renderers, each in a fresh child process
//   bench_play null|gl [ROUNDS] [RESOURCES_DIR]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/app/PlaceRegistry.h"
#include "Classes/framework/SceneRegistry.h"
#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/HintDriver.h"
#include "Classes/maze/NewMazeSetting.h"
#include "Classes/maze/RuntimeMaze.h"
#include "Classes/places/RaceScene.h"
#include "host/common/HostEntry.h"
#include "host/desktop/RecordingHostServices.h"
#include "level/LevelLoader.h"
#include "level/LevelPath.h"
#include "level/MazeGenerator.h"
#include "platform/app/HostServices.h"
#include "platform/audio/SilentSoundPlayer.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/data/FileUtils.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/director/Transition.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/PngDecoder.h"
#include "platform/render/ResourceGeneration.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

#ifndef MAZEGAME_BENCH_RESOURCES
#define MAZEGAME_BENCH_RESOURCES ""
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 1136, kHeight = 640;
constexpr double kHintPointsPerSecond = 150.0;
// The map's fade into a place.
constexpr float kMapFade = 0.5f;

double rssMb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

double mb(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::min(v.size() - 1, rank == 0 ? 0 : rank - 1)];
}

// The class a scene is "about": its first child that is a layer (as the headless host reports it).
std::string sceneClass(mz::Scene* scene) {
    if (!scene) return "";
    for (mz::Node* child : scene->getChildren())
        if (dynamic_cast<mz::Layer*>(child)) return child->className();
    return scene->className();
}

mz::Node* mainLayer() {
    mz::Scene* s = mz::Director::shared().getRunningScene();
    if (!s) return nullptr;
    for (mz::Node* child : s->getChildren())
        if (dynamic_cast<mz::Layer*>(child)) return child;
    return nullptr;
}

class Play {
public:
    explicit Play(bool gl) : gl_(gl) {}

    bool setUp(const std::string& resources) {
        mz::setLogToStderr(false);
        mz::setLogSink([this](const std::string& line) {
            if (line.find("not found") != std::string::npos) ++notFound_;
        });
        store_ = std::filesystem::temp_directory_path() / ("bench_play_" + std::to_string(getpid()) + ".xml");
        std::filesystem::remove(store_);
        mz::FileUtils::shared().setAssetRoot(resources);
        mz::UserDefault::setStoreFile(store_.string());
        mz::SoundPlayer::install(std::make_unique<mz::SilentSoundPlayer>());
        mz::HostServices::install(std::make_unique<mazegame::RecordingHostServices>("en"));
        if (gl_) {
            egl_ = mz::EglContext::createHeadless(kWidth, kHeight);
            if (!egl_ || !egl_->makeCurrent()) return false;
            auto r = mz::GlRenderer::create(egl_->framebuffer());
            if (!r) return false;
            mz::Director::shared().setRenderer(std::move(r));
        } else {
            // As the GL screen does it, with a depth buffer: opaque quads in a pass of their own.
            auto null = std::make_unique<mz::NullRenderer>();
            null->setScreenDepth(true);
            mz::Director::shared().setRenderer(std::move(null));
        }
        mz::Director::shared().setSceneObserver([this](mz::Scene* s) { onScene(s); });
        mz::Random::shared().seed(1);
        mz::Random::shared().setClock(0);
        return true;
    }

    void tearDown() {
        mz::Director::shared().setSceneObserver({});
        mz::Director::shared().end();
        mz::HostServices::install(nullptr);
        mz::SoundPlayer::install(nullptr);
        std::filesystem::remove(store_);
    }

    std::string rendererName() const {
        return gl_ ? "GL (" + egl_->rendererName() + ", " + std::to_string(kWidth) + "x" +
                         std::to_string(kHeight) + " off screen)"
                   : "null";
    }

    // One frame. A switch is timed from the frame that requests it (or the build before it, for
    // a scene opened from outside) through the frame that installs it and the one after; with a
    // transition in between, the worst frame until the scene arrives is kept as well.
    void frame() {
        auto t0 = Clock::now();
        inFrame_ = true;
        mazegame::hostFrame(kFrame);
        inFrame_ = false;
        double d = ms(Clock::now() - t0) + pendingBuildMs_;
        lastFrameMs_ = d;
        pendingBuildMs_ = 0;
        ++frames_;
        if (auto* null = dynamic_cast<mz::NullRenderer*>(&mz::Director::shared().renderer());
            null && !runningClass_.empty()) {
            Overdraw& o = overdraw_[runningClass_];
            double f = null->lastFrameOverdraw();
            o.sum += f;
            o.opaqueSum += null->lastFrameCoveredPixels() > 0
                               ? null->lastFrameOpaquePixels() / null->lastFrameCoveredPixels()
                               : 0;
            o.worst = std::max(o.worst, f);
            ++o.frames;
        }
        mz::Scene* running = mz::Director::shared().getRunningScene();
        bool changed = running != lastRunning_;
        lastRunning_ = running;
        if (window_ > 0) {
            switchMs_ += d;
            worstMs_ = std::max(worstMs_, d);
            if (--window_ == 0) awaiting_ = true;
        } else if (awaiting_) {
            worstMs_ = std::max(worstMs_, d);
        } else if (changed || mz::Director::shared().getNextScene()) {
            // Built and installed in this frame (or requested for the next): time this frame and
            // the one after it.
            window_ = changed ? 1 : 2;
            switchMs_ = worstMs_ = d;
        }
        if (awaiting_ && installed_) recordSwitch();
        if (sampleAt_ == frames_) sampleScene();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames at the pace of a 60 Hz screen, so helper threads get the time a device gives them.
    void pacedFrames(int n) {
        for (int i = 0; i < n; ++i) {
            auto next = Clock::now() + std::chrono::microseconds(16667);
            frame();
            std::this_thread::sleep_until(next);
        }
    }

    // A scene opened the way the map opens a place: built, then switched to.
    void open(const char* cls, const char* key) {
        auto t0 = Clock::now();
        mz::RefPtr<mz::Scene> scene = SceneRegistry::create(cls, key);
        mz::Director::shared().replaceScene(scene);
        pendingBuildMs_ = ms(Clock::now() - t0);
        window_ = 2;
        switchMs_ = worstMs_ = 0;
        awaiting_ = installed_ = false;
    }

    void dragAlong(const std::vector<mz::Vec2>& pts) {
        if (pts.size() < 2) return;
        double length = 0;
        std::vector<double> cum{0};
        for (std::size_t i = 1; i < pts.size(); ++i) cum.push_back(length += pts[i - 1].distance(pts[i]));
        long n = std::max(30L, std::lround(length / kHintPointsPerSecond * 60));
        auto at = [&](double f) {
            double target = f * length;
            std::size_t i = 1;
            while (i < pts.size() - 1 && cum[i] < target) ++i;
            double seg = cum[i] - cum[i - 1];
            float t = seg > 0 ? static_cast<float>((target - cum[i - 1]) / seg) : 1.f;
            return pts[i - 1] + (pts[i] - pts[i - 1]) * t;
        };
        mz::Director& d = mz::Director::shared();
        mz::Vec2 p = d.convertToUI(pts.front());
        mazegame::hostTouchBegan(++touch_, p.x, p.y);
        for (long i = 1; i <= n; ++i) {
            p = d.convertToUI(at(static_cast<double>(i) / static_cast<double>(n)));
            mazegame::hostTouchMoved(touch_, p.x, p.y);
            frame();
        }
        mazegame::hostTouchEnded(touch_, p.x, p.y);
    }

    // Drives the running place to its goal: its hint route (again for the next character), the
    // race's second car along its own route.
    void solve(const std::string& cls) {
        for (int attempt = 0; attempt < 8 && runningClass_ == cls; ++attempt) {
            std::vector<mz::Vec2> pts;
            if (auto* race = dynamic_cast<RaceScene*>(mainLayer()); race && attempt > 0) {
                if (mz::LevelPath* p = race->getLevel()->pathWithUniqueName("hint_path_rabbit"))
                    pts = p->points();
            } else if (auto* driver = dynamic_cast<const HintDriver*>(mainLayer())) {
                pts = driver->hintPointsForDrag();
            }
            if (pts.size() < 2) break;
            dragAlong(pts);
            frames(30);
        }
    }

    // Runs until the map is back (or a time-out).
    bool waitFor(const std::string& cls, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && runningClass_ != cls; ++i) frame();
        return runningClass_ == cls;
    }

    void fullPlay() {
        mazegame::hostSurfaceCreated(kWidth, kHeight);
        frames(120);
        std::printf("  %-26s %8s %9s %9s\n", "after (back on the map)", "RSS MB", "tex MB", "CPU px MB");
        row("title");
        // The car drives off the title to the map.
        open("SelectionScene", "");
        frames(60);
        for (const PlaceEntry& p : PlaceRegistry::places()) {
            open(p.sceneClass, p.key);
            frames(2);
            solve(p.sceneClass);
            bool back = waitFor("SelectionScene", 15);
            frames(30);
            rssAfterPlace_.push_back(rssMb());
            char label[64];
            std::snprintf(label, sizeof label, "%s%s", p.key, back ? "" : " (not solved)");
            row(label);
        }
        bool party = waitFor("CelebrationScene", 20);
        frames(20 * 60);
        if (!party) std::printf("  (no final celebration)\n");
    }

    void report() {
        std::printf(
            "\n  Scenes (live texture bytes 0.5 s after the switch vs. the pictures it requested):\n");
        std::printf("  %-24s %9s %9s %9s %9s %5s\n", "scene", "switch ms", "worst ms", "live MB", "own MB",
                    "ok");
        bool allOk = true;
        for (const auto& s : scenes_) {
            bool ok = s.liveBytes <= s.ownBytes + s.noFileBytes;
            allOk = allOk && ok;
            std::printf("  %-24s %9.1f %9.1f %9.2f %9.2f %5s\n", s.cls.c_str(), s.switchMs, s.worstFrameMs,
                        mb(s.liveBytes), mb(s.ownBytes + s.noFileBytes), ok ? "yes" : "NO");
        }
        if (!overdraw_.empty()) {
            std::printf("\n  Overdraw (covered pixels / canvas pixels) per scene, every frame it ran:\n");
            std::printf("  %-24s %9s %9s %9s %7s\n", "scene", "mean", "worst", "opaque %", "frames");
            double worstAll = 0;
            for (const auto& [cls, o] : overdraw_) {
                std::printf("  %-24s %9.2f %9.2f %9.0f %7ld%s\n", cls.c_str(), o.sum / o.frames, o.worst,
                            100 * o.opaqueSum / o.frames, o.frames,
                            o.worst > 2.0 ? "  (goal <= 2.0 not met)" : "");
                worstAll = std::max(worstAll, o.worst);
            }
            std::printf("  worst frame of any scene: %.2f (goal <= 2.0: %s)\n", worstAll,
                        worstAll <= 2.0 ? "met" : "NOT met");
        }
        double after5 = rssAfterPlace_.size() >= 5 ? rssAfterPlace_[4] : 0;
        double end = rssMb();
        std::vector<double> switches;
        for (const auto& s : scenes_) switches.push_back(s.switchMs);
        std::printf(
            "\n  peak RSS %.1f MB (goal on null <= 60), RSS after place 5 %.1f MB, at the end %.1f MB "
            "(goal: at most 5 MB more: %s)\n",
            peakRssMb(), after5, end, end - after5 <= 5 ? "yes" : "NO");
        std::printf("  live texture bytes <= own + shared for every scene: %s; \"not found\" log lines: %d\n",
                    allOk ? "yes" : "NO", notFound_);
        std::vector<double> worst;
        for (const auto& s : scenes_) worst.push_back(s.worstFrameMs);
        std::printf(
            "  scene switches in the play: median %.1f ms, p95 %.1f ms, max %.1f ms; worst single frame "
            "of a switch %.1f ms\n",
            percentile(switches, 0.5), percentile(switches, 0.95), percentile(switches, 1.0),
            percentile(worst, 1.0));
    }

    // Opens a place the way the map does: built in a frame of the map, then the map's white fade
    // into it. Returns the longest frame from that one (with the build) through the place's
    // second frame, and in `buildFrame` the first of them.
    double openThroughFade(const PlaceEntry& p, double& buildFrame) {
        auto t0 = Clock::now();
        mz::RefPtr<mz::Scene> scene = SceneRegistry::create(p.sceneClass, p.key);
        mz::Director::shared().replaceScene(
            mz::TransitionFade::create(kMapFade, scene, mz::Color3B::white()));
        pendingBuildMs_ = ms(Clock::now() - t0);
        window_ = 0;
        awaiting_ = true;  // the place is recorded when it arrives
        installed_ = false;
        double worst = 0;
        int after = -1;
        for (int i = 0; i < 120 && after < 2; ++i) {
            auto next = Clock::now() + std::chrono::microseconds(16667);
            frame();
            // The frame itself (with the build), not the bench's own sampling after it.
            double d = lastFrameMs_;
            if (i == 0) buildFrame = d;
            worst = std::max(worst, d);
            if (after >= 0 || runningClass_ == sceneClass(scene.get())) ++after;
            std::this_thread::sleep_until(next);
        }
        return worst;
    }

    // Every place opened from the map, `rounds` times; the map is opened again in between. Each
    // place once through the map's fade, once switched to directly (what the fade hides).
    void switchRounds(int rounds) {
        std::map<std::string, std::vector<double>> direct, fade, buildFrames;
        std::vector<double> allDirect, allFade;
        for (int r = 0; r < rounds; ++r)
            for (const PlaceEntry& p : PlaceRegistry::places()) {
                open("SelectionScene", p.key);
                pacedFrames(30);
                std::size_t before = scenes_.size();
                open(p.sceneClass, p.key);
                pacedFrames(30);
                if (scenes_.size() > before) {
                    double t = scenes_[before].switchMs;
                    direct[p.key].push_back(t);
                    allDirect.push_back(t);
                }
                open("SelectionScene", p.key);
                pacedFrames(30);
                double buildFrame = 0;
                double worst = openThroughFade(p, buildFrame);
                fade[p.key].push_back(worst);
                buildFrames[p.key].push_back(buildFrame);
                allFade.push_back(worst);
                pacedFrames(10);
            }
        std::printf(
            "\n  Opening each place from the map at 60 frames a second, %d rounds. Through the map's fade: "
            "the "
            "frame that builds the place and starts the fade, and the longest frame from it through the "
            "place's second frame. Directly (no fade): build + first frame + the frame after:\n",
            rounds);
        std::printf("  %-14s %20s %20s %20s\n", "place", "build frame ms", "longest frame ms", "direct ms");
        std::printf("  %-14s %9s %10s %9s %10s %9s %10s\n", "", "median", "p95", "median", "p95", "median",
                    "p95");
        bool ok = true;
        for (const PlaceEntry& p : PlaceRegistry::places()) {
            double p95 = percentile(fade[p.key], 0.95);
            ok = ok && p95 <= 20;
            std::printf("  %-14s %9.1f %10.1f %9.1f %10.1f %9.1f %10.1f\n", p.key,
                        percentile(buildFrames[p.key], 0.5), percentile(buildFrames[p.key], 0.95),
                        percentile(fade[p.key], 0.5), p95, percentile(direct[p.key], 0.5),
                        percentile(direct[p.key], 0.95));
        }
        std::printf(
            "  all places through the fade: longest frame median %.1f ms, p95 %.1f ms; every place p95 <= 20 "
            "ms: "
            "%s\n",
            percentile(allFade, 0.5), percentile(allFade, 0.95), ok ? "yes" : "NO");
        std::printf("  all places directly: median %.1f ms, p95 %.1f ms\n", percentile(allDirect, 0.5),
                    percentile(allDirect, 0.95));
    }

    // Drawing a new maze at run time ("new mazes" on), for every place that draws them: the
    // generator alone, on the place's description and the picture boxes a real visit found,
    // three kinds x 20 seeds; then the whole set-up of the place (level, pictures, the maze laid
    // and drawn), opened directly with new mazes off and on, side by side in this run.
    void mazeGeneration(int rounds) {
        std::printf(
            "\n  New mazes at run time: the generator alone (3 kinds x 20 seeds), and the place opened "
            "directly (build + first frame + the frame after) with the fixed maze and with a new one, %d "
            "rounds:\n",
            rounds);
        std::printf("  %-14s %9s %9s %9s %6s %6s %12s %12s\n", "place", "gen med", "gen p95", "gen max",
                    "walls", "solved", "fixed ms", "new ms");
        std::vector<double> all;
        bool everySolved = true;
        for (const PlaceEntry& p : PlaceRegistry::places()) {
            if (NewMazeSetting::fixedReason(p.key)) continue;
            std::vector<double> fixedOpen, newOpen;
            const RuntimeMaze* laid = nullptr;
            for (int r = 0; r < rounds; ++r)
                for (int stored : {0, 2}) {
                    mz::UserDefault::shared().setIntegerForKey(NewMazeSetting::kKey, stored);
                    open("SelectionScene", p.key);
                    pacedFrames(10);
                    const std::size_t before = scenes_.size();
                    open(p.sceneClass, p.key);
                    pacedFrames(10);
                    if (scenes_.size() > before)
                        (stored ? newOpen : fixedOpen).push_back(scenes_[before].switchMs);
                    if (stored) {
                        auto* maze = dynamic_cast<BaseMaze*>(mainLayer());
                        laid = maze ? maze->getNewMaze() : nullptr;
                        if (!laid) everySolved = false;
                    }
                }
            if (!laid) {
                std::printf("  %-14s (no new maze: the fixed one was kept)\n", p.key);
                continue;
            }
            auto* maze = dynamic_cast<BaseMaze*>(mainLayer());
            std::vector<std::pair<std::string, mz::Vec2>> figures;
            for (mz::Sprite* s : maze->getLevel()->allSprites())
                if (s->getTag() >= 1 && s->getTag() <= 6)
                    figures.emplace_back(s->getName(), s->getPosition());
            std::vector<double> times;
            int solved = 0, runs = 0;
            std::size_t walls = 0;
            for (mz::MazeVariant v :
                 {mz::MazeVariant::small, mz::MazeVariant::designed, mz::MazeVariant::tricky})
                for (std::uint32_t seed = 1; seed <= 20; ++seed) {
                    std::string error;
                    auto t0 = Clock::now();
                    std::optional<mz::GeneratedMaze> m = mz::MazeGenerator::generate(
                        laid->description(), v, seed, figures, laid->clearBoxes(), error);
                    times.push_back(ms(Clock::now() - t0));
                    ++runs;
                    if (m && !m->routes.empty()) {
                        ++solved;
                        walls += m->walls.size();
                    }
                }
            all.insert(all.end(), times.begin(), times.end());
            everySolved = everySolved && solved == runs;
            std::printf("  %-14s %9.3f %9.3f %9.3f %6zu %3d/%-3d %12.1f %12.1f\n", p.key,
                        percentile(times, 0.5), percentile(times, 0.95),
                        *std::max_element(times.begin(), times.end()),
                        walls / static_cast<std::size_t>(std::max(1, solved)), solved, runs,
                        percentile(fixedOpen, 0.5), percentile(newOpen, 0.5));
        }
        mz::UserDefault::shared().setIntegerForKey(NewMazeSetting::kKey, 0);
        if (all.empty()) return;
        std::printf(
            "  generator over every place: median %.3f ms, p95 %.3f ms, max %.3f ms (goal <= 20 ms: %s); "
            "every visit drew its maze and every maze was solved: %s\n",
            percentile(all, 0.5), percentile(all, 0.95), *std::max_element(all.begin(), all.end()),
            *std::max_element(all.begin(), all.end()) <= 20 ? "yes" : "NO", everySolved ? "yes" : "NO");
    }

private:
    struct SceneFigures {
        std::string cls;
        double switchMs = 0, worstFrameMs = 0;
        std::size_t liveBytes = 0, ownBytes = 0, noFileBytes = 0;
    };

    void onScene(mz::Scene* s) {
        runningClass_ = sceneClass(s);
        installed_ = true;
        if (!inFrame_ && window_ == 0 && !awaiting_) {  // installed outside any frame (the first scene)
            switchMs_ = worstMs_ = 0;
            recordSwitch();
        }
    }

    void recordSwitch() {
        installed_ = awaiting_ = false;
        scenes_.push_back({runningClass_, switchMs_, worstMs_, 0, 0, 0});
        sampleAt_ = frames_ + 30;
    }

    struct Overdraw {
        double sum = 0, opaqueSum = 0, worst = 0;
        long frames = 0;
    };
    std::map<std::string, Overdraw> overdraw_;

    void sampleScene() {
        if (scenes_.empty()) return;
        // With the clock simulated, frames run faster than a screen shows them; the pictures a
        // device would have decoded by now are decoded before measuring.
        mz::PngDecoder::waitUntilIdle();
        SceneFigures& f = scenes_.back();
        f.liveBytes = mz::Texture2D::liveTextureBytes();
        // The pictures requested since the scene began to be built (its own and the shared ones;
        // the generation moved on when it was installed) are the only file pictures that may
        // stay; the rest alive has no file (glyph atlases, render targets).
        f.ownBytes = mz::TextureCache::shared().bytesRequestedSince(mz::ResourceGeneration::current() - 1);
        f.noFileBytes = f.liveBytes - mz::Texture2D::liveFileTextureBytes();
    }

    void row(const char* label) {
        mz::PngDecoder::waitUntilIdle();
        std::printf("  %-26s %8.1f %9.2f %9.2f\n", label, rssMb(), mb(mz::Texture2D::liveTextureBytes()),
                    mb(mz::Texture2D::cpuPixelBytes()));
        std::fflush(stdout);
    }

    bool gl_;
    std::unique_ptr<mz::EglContext> egl_;
    std::filesystem::path store_;
    long frames_ = 0, sampleAt_ = -1;
    int touch_ = 0, notFound_ = 0;
    int window_ = 0;  // frames of the switch still to time
    bool inFrame_ = false;
    mz::Scene* lastRunning_ = nullptr;
    bool awaiting_ = false, installed_ = false;
    double switchMs_ = 0, worstMs_ = 0, pendingBuildMs_ = 0, lastFrameMs_ = 0;
    std::string runningClass_;
    std::vector<SceneFigures> scenes_;
    std::vector<double> rssAfterPlace_;
};

int runOne(const std::string& renderer, int rounds, const std::string& resources) {
    Play play(renderer == "gl");
    if (!play.setUp(resources)) {
        std::printf("bench_play: no headless GL context (%s)\n", mz::EglContext::lastError().c_str());
        return 1;
    }
    std::printf("Full play on the %s renderer:\n", play.rendererName().c_str());
    play.fullPlay();
    play.report();
    play.switchRounds(rounds);
    play.mazeGeneration(rounds);
    play.tearDown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources = argc > 3 ? argv[3] : MAZEGAME_BENCH_RESOURCES;
    if (resources.empty() || !std::filesystem::is_directory(resources)) {
        std::fprintf(stderr, "bench_play: no Resources folder (%s)\n", resources.c_str());
        return 1;
    }
    if (argc > 1) return runOne(argv[1], argc > 2 ? std::atoi(argv[2]) : 5, resources);
    // Each renderer in a fresh process, so one run's memory does not show in the other's.
    int status = 0;
    for (const char* r : {"null", "gl"}) {
        std::fflush(stdout);
        pid_t pid = fork();
        if (pid == 0) {
            execl("/proc/self/exe", argv[0], r, "5", resources.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int st = 0;
        waitpid(pid, &st, 0);
        if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) status = 1;
        std::printf("\n");
    }
    return status;
}
