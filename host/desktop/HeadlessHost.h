#pragma once
// The headless host: runs the real game on a simulated clock (frames of 1/60 s), driven by a
// script, and reports what happens as JSON-lines events. Every input goes through the same
// host entry points a window or a phone uses, with canvas points turned into frame pixels first
// so letterboxing is exercised too.

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "host/desktop/CommandLine.h"
#include "host/desktop/EventStream.h"
#include "host/desktop/FrameStats.h"
#include "host/desktop/HeadlessScript.h"
#include "platform/base/Geometry.h"

namespace mz {
class EglContext;
class GlRenderer;
class Node;
class Scene;
}  // namespace mz

namespace mazegame {

class RecordingHostServices;

class HeadlessHost {
public:
    // Exit statuses besides 0.
    static constexpr int kRuntimeError = 1;
    static constexpr int kUsageError = 2;  // bad options or a script line that cannot be parsed
    static constexpr int kNoResources = 3;

    explicit HeadlessHost(CommandLine options);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // The whole run: start-up, the script, the stats line. Returns the exit status.
    int run();

    static constexpr double kFrameSeconds = 1.0 / 60.0;

private:
    bool loadScript(std::vector<ScriptCommand>& commands);
    bool setUpRenderer();
    mz::GlRenderer* glRenderer() const;
    void installHooks();
    void removeHooks();

    double now() const { return static_cast<double>(frames_) * kFrameSeconds; }
    // The wall clock the game reads: the simulated seconds from the date a script set (from
    // 1 January 1970 without one).
    std::time_t wallClock() const { return static_cast<std::time_t>(clockBase_ + now()); }
    void runFrame();
    void runFrames(long n);
    // Returns false when the run must stop: `quit` (status 0) or a failure (status set).
    bool execute(const ScriptCommand& c);

    void touchDown(mz::Vec2 canvas);
    void touchMove(mz::Vec2 canvas);
    void touchUp(mz::Vec2 canvas);
    void touchCancel();
    // Down at the first point, one move per frame along the polyline for `seconds`, up at the last.
    void dragAlong(const std::vector<mz::Vec2>& points, double seconds);
    void dragAlongHint();
    void replaceScene(const ScriptCommand& c);
    void changeSurface(int width, int height);
    void loseContext();
    bool screenshot(const std::string& file, int line);

    void emitScene(mz::Scene* scene);
    void emitTree();
    void emitStats();

    CommandLine options_;
    EventStream events_;
    FrameStats stats_;
    RecordingHostServices* hostServices_ = nullptr;  // owned by mz::HostServices
    std::unique_ptr<mz::EglContext> gl_;
    long frames_ = 0;
    double clockBase_ = 0;
    int touchId_ = 1;
    int surfaceWidth_, surfaceHeight_;
    int exitStatus_ = 0;
    // The scene the last `scene` command built, for its key when the scene cannot tell it.
    const mz::Scene* scriptScene_ = nullptr;
    std::string scriptSceneKey_;
};

}  // namespace mazegame
