/*
 * Plays a script of commands against the game without a window, on simulated time, and reports
 * what happens as JSON events. The run loads and checks the script, opens the event output, sets
 * up a renderer, hooks itself into the game's shared services and then executes the commands in
 * order. Commands reach the game through the same host entry calls for touches, frames and surface
 * changes, and time passes only in commands that run frames. The hooks call back into this object,
 * so they must be in place before the surface is created and gone before the object is.
 */
#include "host/desktop/HeadlessHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "Classes/framework/SceneKeyHolder.h"
#include "Classes/framework/SceneRegistry.h"
#include "Classes/maze/HintDriver.h"
#include "host/common/HostEntry.h"
#include "host/desktop/HostProbeLayer.h"
#include "host/desktop/RecordingHostServices.h"
#include "level/LevelContactListener.h"
#include "platform/audio/RecordingSoundPlayer.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/data/FileUtils.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/director/NotificationCenter.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/text/Label.h"

namespace mazegame {

namespace {

using Kind = ScriptCommand::Kind;

// Speed of the finger in `hint`: slow enough for a dragged character to keep up.
constexpr double kHintPointsPerSecond = 150.0;
// `hint` drags at most this many routes (a place has up to three characters).
constexpr int kMaxHintDrags = 8;

// Rounds to the nearest whole frame, halves upward for positive times. Less than half a frame
// gives 0, so a very short wait runs nothing; dragAlong raises its own count to at least 1.
long framesFor(double seconds) {
    return std::lround(seconds / HeadlessHost::kFrameSeconds);
}

// The layer a scene is "about": its first child that is a layer.
mz::Node* mainLayer(mz::Scene* scene) {
    // The scene observer may pass no scene, and emitScene relies on getting null back for that.
    if (!scene) return nullptr;
    for (mz::Node* child : scene->getChildren())
        if (dynamic_cast<mz::Layer*>(child)) return child;
    return nullptr;
}

// Writes the corners in the order left, bottom or top as minY comes first, right, maxY, rounded to
// hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35.
void writeBox(JsonWriter& w, const mz::Rect& r) {
    w.key("box").beginArray();
    for (float v : {r.minX(), r.minY(), r.maxX(), r.maxY()}) w.value(std::round(v * 100) / 100.0);
    w.endArray();
}

// parentToWorld maps the parent's space to canvas points; shown is false under a hidden ancestor,
// whose subtree draws nothing and so has no boxes.
void writeNode(JsonWriter& w, mz::Node* node, const mz::AffineTransform& parentToWorld, bool shown) {
    mz::AffineTransform world = parentToWorld.concat(node->nodeToParentTransform());
    // The parameter itself is narrowed so that the children inherit it. The "visible" field below
    // still gives the node's own flag, so a child of a hidden node can say visible true and yet
    // have no box.
    shown = shown && node->isVisible();
    w.beginObject();
    w.key("class").value(node->className());
    w.key("name").value(node->getName());
    w.key("tag").value(node->getTag());
    w.key("x").value(static_cast<double>(node->getPositionX()));
    w.key("y").value(static_cast<double>(node->getPositionY()));
    w.key("visible").value(node->isVisible());
    // What a text label says, so a script can read the screen's words (the parental gate's task).
    if (auto* label = dynamic_cast<mz::Label*>(node)) w.key("text").value(label->getString());
    if (auto* sprite = dynamic_cast<mz::Sprite*>(node)) w.key("frame").value(sprite->frameName());
    if (shown)
        if (std::optional<mz::Rect> box = node->drawnBox(world)) writeBox(w, *box);
    w.key("children").beginArray();
    // The children go into the same writer between beginArray and endArray, so the output nests as
    // the tree does; world becomes their parentToWorld and the transforms add up on the way down.
    for (mz::Node* child : node->getChildren()) writeNode(w, child, world, shown);
    w.endArray();
    w.endObject();
}

// Point at fraction f (0..1) of the polyline's length.
mz::Vec2 pointAlong(const std::vector<mz::Vec2>& pts, const std::vector<double>& cumulative, double f) {
    // cumulative runs parallel to pts: entry i is the length of the line from the start to point
    // i. Both must hold at least one entry.
    double total = cumulative.back();
    // A line of no length, such as a single point or the same point repeated, has nowhere to go
    // between its ends.
    if (total <= 0) return pts.back();
    double target = f * total;
    // Finds the first point at or beyond the target distance. With cumulative 0, 30, 100 and f =
    // 0.5 the target is 50, so i is 2, the segment is 70 long and t is 20/70, about 0.29 of the
    // way from point 1 to point 2.
    auto it = std::lower_bound(cumulative.begin(), cumulative.end(), target);
    std::size_t i = static_cast<std::size_t>(std::distance(cumulative.begin(), it));
    // A target at the very start has no earlier point, and the lines below read entry i - 1.
    if (i == 0) return pts.front();
    if (i >= pts.size()) return pts.back();
    double segment = cumulative[i] - cumulative[i - 1];
    double t = segment > 0 ? (target - cumulative[i - 1]) / segment : 1.0;
    return pts[i - 1] + (pts[i] - pts[i - 1]) * static_cast<float>(t);
}

// Gives the event's action for a recorded call, or null when the call is not about music. The
// sound listener then tries effectAction, and a call neither of them knows makes no event.
const char* musicAction(const std::string& call) {
    if (call == "playBackgroundMusic") return "play";
    if (call == "pauseBackgroundMusic") return "pause";
    if (call == "resumeBackgroundMusic") return "resume";
    if (call == "stopBackgroundMusic") return "stop";
    return nullptr;
}

const char* effectAction(const std::string& call) {
    if (call == "playEffect") return "play";
    if (call == "pauseEffect") return "pause";
    if (call == "resumeEffect") return "resume";
    if (call == "stopEffect") return "stop";
    // Calls on every effect at once carry no id.
    if (call == "pauseAllEffects") return "pauseAll";
    if (call == "resumeAllEffects") return "resumeAll";
    if (call == "stopAllEffects") return "stopAll";
    if (call == "unloadEffect") return "unload";
    return nullptr;
}

}  // namespace

// The sizes are read from options_ because the parameter has already been moved from. Members are
// initialised in the order of their declaration, so options_ has to be declared ahead of both
// sizes.
HeadlessHost::HeadlessHost(CommandLine options)
    : options_(std::move(options)),
      surfaceWidth_(options_.surfaceWidth),
      surfaceHeight_(options_.surfaceHeight) {}

// After a full run this is the second removal; after an early return from run() there may have
// been no hooks at all. removeHooks has to work in both cases.
HeadlessHost::~HeadlessHost() {
    removeHooks();
}

// Reads the script from standard input for "-", from a file otherwise, and parses an empty text
// when no script is named. On failure it prints the reason, sets exitStatus_ and returns false,
// and run() returns that status.
bool HeadlessHost::loadScript(std::vector<ScriptCommand>& commands) {
    std::string source;
    if (options_.script == "-") {
        source.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else if (!options_.script.empty()) {
        std::ifstream in(options_.script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "mazegame: cannot read the script %s\n", options_.script.c_str());
            exitStatus_ = kUsageError;
            return false;
        }
        source.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string error;
    if (!HeadlessScript::parse(source, commands, error)) {
        std::fprintf(stderr, "mazegame: script %s\n", error.c_str());
        exitStatus_ = kUsageError;
        return false;
    }
    // Commands that the chosen set-up cannot carry out are refused before anything runs.
    for (const auto& c : commands) {
        // The registry must be complete by now, which is why run() registers the probe scene
        // before it loads the script.
        if (c.kind == Kind::Scene && !SceneRegistry::has(c.text)) {
            std::fprintf(stderr, "mazegame: script line %d: unknown scene class '%s'\n", c.line,
                         c.text.c_str());
            exitStatus_ = kUsageError;
            return false;
        }
        if (c.kind == Kind::Screenshot && options_.renderer != "gl") {
            std::fprintf(stderr, "mazegame: script line %d: screenshot needs --renderer gl\n", c.line);
            exitStatus_ = kUsageError;
            return false;
        }
    }
    return true;
}

// Hands the Director the renderer it will own. For "gl" the off-screen context stays here in gl_,
// which also serves the other methods as the sign that GL is in use.
bool HeadlessHost::setUpRenderer() {
    mz::Director& director = mz::Director::shared();
    if (options_.renderer != "gl") {
        director.setRenderer(std::make_unique<mz::NullRenderer>());
        return true;
    }
    gl_ = mz::EglContext::createHeadless(surfaceWidth_, surfaceHeight_);
    if (!gl_ || !gl_->makeCurrent()) {
        std::fprintf(stderr, "mazegame: no OpenGL ES 2 context for --renderer gl: %s\n",
                     mz::EglContext::lastError().c_str());
        return false;
    }
    // The context has to be current before this, since GL calls act on the current context. The
    // framebuffer passed in is the off-screen one that stands for the screen.
    auto renderer = mz::GlRenderer::create(gl_->framebuffer());
    if (!renderer) {
        std::fprintf(stderr, "mazegame: the GL renderer could not be set up\n");
        return false;
    }
    director.setRenderer(std::move(renderer));
    return true;
}

// The cast holds because gl_ is filled only on the path that gives the Director a GlRenderer; a
// run whose GL set-up fails ends before anything draws. Null without GL.
mz::GlRenderer* HeadlessHost::glRenderer() const {
    return gl_ ? static_cast<mz::GlRenderer*>(&mz::Director::shared().renderer()) : nullptr;
}

void HeadlessHost::installHooks() {
    // Set before the other hooks, since an event stream without a clock stamps its events with
    // time 0.
    events_.setClock([this] { return now(); });

    // With the events open, log lines go out as "log" events instead. Without them standard error
    // stays on, or the messages would be lost.
    if (events_.isOpen()) mz::setLogToStderr(false);
    mz::setLogSink([this](const std::string& line) {
        JsonWriter w = events_.begin("log");
        w.key("text").value(line);
        events_.emit(w);
    });

    auto sound = std::make_unique<mz::RecordingSoundPlayer>();
    sound->setClock([this] { return now(); });
    sound->setListener([this](const mz::SoundCall& call) {
        if (const char* action = musicAction(call.call)) {
            JsonWriter w = events_.begin("music");
            w.key("action").value(action).key("path").value(call.path).key("loop").value(call.loop);
            // The volume it plays at (the parents' music volume); 1 unless a grown-up lowered it.
            if (call.call == "playBackgroundMusic")
                w.key("volume").value(
                    static_cast<double>(mz::SoundPlayer::shared().getBackgroundMusicVolume()));
            events_.emit(w);
        } else if (const char* action = effectAction(call.call)) {
            JsonWriter w = events_.begin("effect");
            w.key("action").value(action).key("path").value(call.path).key("loop").value(call.loop);
            w.key("id").value(call.id);
            if (call.call == "playEffect")
                w.key("volume").value(static_cast<double>(mz::SoundPlayer::shared().getEffectsVolume()));
            events_.emit(w);
        }
    });
    sound->setAssetRoot(options_.resources);
    // The listener, clock and asset root are set before this line because the move leaves the
    // local pointer empty.
    mz::SoundPlayer::install(std::move(sound));

    mz::UserDefault::setStoreFile(options_.store);
    mz::UserDefault::shared().setObserver(
        [this](const std::string& key, const mz::Value& v) {
            JsonWriter w = events_.begin("store");
            w.key("key").value(key).key("value").value(v);
            events_.emit(w);
        },
        [this] {
            JsonWriter w = events_.begin("flush");
            events_.emit(w);
        });

    mz::NotificationCenter::shared().setPostHook([this](const std::string& name) {
        JsonWriter w = events_.begin("notification");
        w.key("name").value(name);
        events_.emit(w);
    });

    mz::Director::shared().setSceneObserver([this](mz::Scene* scene) { emitScene(scene); });

    auto services =
        std::make_unique<RecordingHostServices>(options_.language.empty() ? "en" : options_.language);
    services->setListener([this](const RecordingHostServices::Call& call) {
        JsonWriter w = events_.begin("host");
        w.key("call").value(call.name).key("args").beginArray();
        for (const auto& t : call.texts) w.value(t);
        if (call.hasNumber) w.value(call.number);
        w.endArray();
        events_.emit(w);
    });
    // The plain pointer is taken before ownership moves away. It serves the language command and
    // is cleared in removeHooks, where the services are uninstalled.
    hostServices_ = services.get();
    mz::HostServices::install(std::move(services));

    mz::LevelContactListener::setBeginContactObserver([this](int tagA, int tagB) {
        JsonWriter w = events_.begin("contact");
        w.key("a").value(tagA).key("b").value(tagB);
        events_.emit(w);
    });

    // The simulated clock and the --seed (or the built-in series) are this host's own.
    hostKeepOwnClockAndSeed();
    mz::Random& random = mz::Random::shared();
    if (options_.hasSeed) random.seed(options_.seed);
    // The run starts from a fixed clock value rather than the machine's time; runFrame and the
    // date command set it again from wallClock().
    random.setClock(0);

    mz::FileUtils::shared().setAssetRoot(options_.resources);
}

// The callbacks hold this object's address, so each is replaced by an empty one before the object
// can go away. Logging returns to standard error, which installHooks may have turned off. Calling
// it again sets the same empty state.
void HeadlessHost::removeHooks() {
    mz::LevelContactListener::setBeginContactObserver({});
    mz::Director::shared().setSceneObserver({});
    mz::NotificationCenter::shared().setPostHook({});
    mz::UserDefault::shared().setObserver({}, {});
    mz::SoundPlayer::install(nullptr);
    mz::HostServices::install(nullptr);
    hostServices_ = nullptr;
    mz::setLogSink({});
    mz::setLogToStderr(true);
}

// Returns the exit status. The order matters: paths are settled before installHooks passes them
// on, the event output is open before installHooks asks about it, and the renderer exists before
// the surface is announced.
int HeadlessHost::run() {
    if (options_.resources.empty()) options_.resources = MAZEGAME_DEFAULT_RESOURCES;
    std::error_code ec;
    // The overload with an error code reports a path that cannot be examined as false instead of
    // throwing, so it ends in the same message.
    if (!std::filesystem::is_directory(options_.resources, ec)) {
        std::fprintf(
            stderr,
            "mazegame: the resources folder %s does not exist (build the Resources or pass --resources)\n",
            options_.resources.c_str());
        return kNoResources;
    }
    // From here on the path no longer depends on the working directory.
    options_.resources = std::filesystem::absolute(options_.resources, ec).string();

    HostProbeLayer::registerScene();
    std::vector<ScriptCommand> commands;
    if (!loadScript(commands)) return exitStatus_;

    if (options_.store.empty())
        options_.store = mz::FileUtils::shared().writableDataFolder() + "UserDefault.xml";
    if (!events_.open(options_.events)) {
        std::fprintf(stderr, "mazegame: cannot write the events to %s\n", options_.events.c_str());
        return kRuntimeError;
    }
    if (!setUpRenderer()) return kRuntimeError;
    installHooks();

    hostSurfaceCreated(surfaceWidth_, surfaceHeight_);
    // Execution stops early at a quit command or at a screenshot that fails. Either way the app
    // still quits in the normal manner below.
    for (const auto& c : commands)
        if (!execute(c)) break;
    // The app quits as on a device: the scenes leave and unsaved values are written, which the
    // events still report; the stats stay the last line.
    hostQuit();
    // A failed run has no stats line, so its absence from the events marks the failure as well as
    // the exit status does.
    if (exitStatus_ == 0) emitStats();
    removeHooks();
    return exitStatus_;
}

// ---------------------------------------------------------------- frames

void HeadlessHost::runFrame() {
    // The count and the game's clock move on before the frame is run, so code inside the frame
    // sees the new time.
    ++frames_;
    mz::Random::shared().setClock(wallClock());
    // The measurement uses the machine's steady clock, not simulated time, and covers hostFrame
    // alone. The game gets the same fixed step however long that takes, and nothing waits between
    // frames.
    auto start = std::chrono::steady_clock::now();
    hostFrame(static_cast<float>(kFrameSeconds));
    auto end = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(end - start).count();
    stats_.addFrame(ms, mz::Director::shared().renderer().lastFrameStats().drawCalls);
    // The events already went out through the listener; a long run should not hoard them.
    static_cast<mz::RecordingSoundPlayer&>(mz::SoundPlayer::shared()).clearCalls();
}

void HeadlessHost::runFrames(long n) {
    for (long i = 0; i < n; ++i) runFrame();
}

// ---------------------------------------------------------------- touches

void HeadlessHost::touchDown(mz::Vec2 canvas) {
    // Scripts give canvas points, while the host entry calls take the window coordinates that
    // convertToUI returns.
    mz::Vec2 p = mz::Director::shared().convertToUI(canvas);
    hostTouchBegan(touchId_, p.x, p.y);
}

void HeadlessHost::touchMove(mz::Vec2 canvas) {
    mz::Vec2 p = mz::Director::shared().convertToUI(canvas);
    hostTouchMoved(touchId_, p.x, p.y);
}

void HeadlessHost::touchUp(mz::Vec2 canvas) {
    mz::Vec2 p = mz::Director::shared().convertToUI(canvas);
    hostTouchEnded(touchId_, p.x, p.y);
    // A touch keeps one id from down through its moves to its end. The next one gets a new id,
    // here and in touchCancel.
    ++touchId_;
}

void HeadlessHost::touchCancel() {
    hostTouchCancelled(touchId_);
    ++touchId_;
}

// Moves one finger along the line at an even speed over the given time, one move and one frame per
// step. Spacing the steps by length keeps the speed the same on long and short segments.
void HeadlessHost::dragAlong(const std::vector<mz::Vec2>& points, double seconds) {
    if (points.empty()) return;
    std::vector<double> cumulative{0.0};
    for (std::size_t i = 1; i < points.size(); ++i) {
        mz::Vec2 d = points[i] - points[i - 1];
        cumulative.push_back(cumulative.back() + std::hypot(d.x, d.y));
    }
    touchDown(points.front());
    // At least one step is taken, so a drag of 0 seconds still moves to the end before the finger
    // lifts.
    long n = std::max(1L, framesFor(seconds));
    for (long i = 1; i <= n; ++i) {
        // Starts at i = 1 because touchDown already covered the start. With n = 4 the fractions
        // are 0.25, 0.5, 0.75 and 1, the last being the end point itself.
        touchMove(pointAlong(points, cumulative, static_cast<double>(i) / static_cast<double>(n)));
        runFrame();
    }
    // No frame follows the release here; it is left to the next command or the next hint drag to
    // run one.
    touchUp(points.back());
}

namespace {

// Looks at the direct children of the running scene and returns the first that can give a hint, or
// null. The pointer belongs to the scene, so it should not be kept across frames.
const HintDriver* runningHintDriver() {
    mz::Scene* running = mz::Director::shared().getRunningScene();
    if (running)
        for (mz::Node* child : running->getChildren())
            if (auto* driver = dynamic_cast<const HintDriver*>(child)) return driver;
    return nullptr;
}

}  // namespace

void HeadlessHost::dragAlongHint() {
    // One drag per character that still has a route, until none is left: the maze is asked
    // again after each drag (the scene may have moved on to its congratulation meanwhile).
    std::vector<mz::Vec2> previous;
    for (int drag = 0; drag < kMaxHintDrags; ++drag) {
        // Looked up anew for each drag, because the frames run by the last drag may have replaced
        // the scene and its driver.
        const HintDriver* driver = runningHintDriver();
        if (!driver) {
            // Logged only before the first drag. Later on, a missing driver or an empty route is
            // the normal end of the command.
            if (drag == 0) mz::log("hint: the running scene has no hint route");
            return;
        }
        std::vector<mz::Vec2> points = driver->hintPointsForDrag();
        if (points.size() < 2) {
            if (drag == 0) mz::log("hint: the running scene's hint route is empty");
            return;
        }
        // The same route again (its start aside, where the character was left): the last drag
        // did not bring the character in, and another would not either.
        if (!previous.empty() &&
            std::equal(points.begin() + 1, points.end(), previous.begin() + 1, previous.end())) {
            mz::log("hint: the character did not reach its goal along its route");
            return;
        }
        // The time follows from the route's length: 600 points at 150 per second take 4 seconds,
        // while 45 points would take 0.3 and are raised to the minimum of 0.5.
        double length = 0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            mz::Vec2 d = points[i] - points[i - 1];
            length += std::hypot(d.x, d.y);
        }
        dragAlong(points, std::max(0.5, length / kHintPointsPerSecond));
        previous = std::move(points);
    }
}

// ---------------------------------------------------------------- commands

bool HeadlessHost::execute(const ScriptCommand& c) {
    const auto& n = c.numbers;
    auto point = [&](std::size_t i) {
        return mz::Vec2{static_cast<float>(n[i]), static_cast<float>(n[i + 1])};
    };
    switch (c.kind) {
        case Kind::Wait:
            // A wait is given in seconds and rounded to frames, while the frames command below
            // gives the count directly.
            runFrames(framesFor(n[0]));
            break;
        case Kind::Frames:
            runFrames(static_cast<long>(n[0]));
            break;
        case Kind::Tap:
            // Both touches arrive before the same frame, so no simulated time passes between them.
            touchDown(point(0));
            touchUp(point(0));
            runFrame();
            break;
        case Kind::Down:
            // Down, move, up and cancel just deliver the touch. The script must add a wait or
            // frames for time to pass while the finger is held.
            touchDown(point(0));
            break;
        case Kind::Move:
            touchMove(point(0));
            break;
        case Kind::Up:
            touchUp(point(0));
            break;
        case Kind::Cancel:
            touchCancel();
            break;
        case Kind::Drag:
            // The numbers are the start x and y, the end x and y, and then the seconds.
            dragAlong({point(0), point(2)}, n[4]);
            break;
        case Kind::Path: {
            std::vector<mz::Vec2> pts;
            // Number 0 is the time and the pairs begin at 1: seven numbers give points at 1, 3 and
            // 5. The bound i + 1 keeps point() from reading past the end when the last pair is
            // incomplete.
            for (std::size_t i = 1; i + 1 < n.size(); i += 2) pts.push_back(point(i));
            dragAlong(pts, n[0]);
            break;
        }
        case Kind::Hint:
            dragAlongHint();
            break;
        case Kind::Scene:
            replaceScene(c);
            break;
        case Kind::Background:
            hostEnterBackground();
            break;
        case Kind::Key:
            hostBackPressed();
            break;
        case Kind::Foreground:
            hostEnterForeground();
            break;
        case Kind::ContextLost:
            loseContext();
            break;
        case Kind::Surface:
            changeSurface(static_cast<int>(n[0]), static_cast<int>(n[1]));
            break;
        case Kind::Language:
            if (hostServices_) hostServices_->setLanguage(c.text);
            break;
        case Kind::Date: {
            // Builds local noon of the given day. tm counts years from 1900 and months from 0, so
            // 2024 12 25 becomes 124, 11, 25. The -1 lets mktime work out whether daylight saving
            // applies.
            std::tm noon{};
            noon.tm_year = static_cast<int>(n[0]) - 1900;
            noon.tm_mon = static_cast<int>(n[1]) - 1;
            noon.tm_mday = static_cast<int>(n[2]);
            noon.tm_hour = 12;
            noon.tm_isdst = -1;
            // Simulated time already passed is taken off, so base plus now() is noon at this
            // moment: 10 seconds into a run, the base is noon less 10 seconds.
            clockBase_ = static_cast<double>(std::mktime(&noon)) - now();
            // Set at once, so that code called before the next frame already sees the new date.
            mz::Random::shared().setClock(wallClock());
            break;
        }
        case Kind::Tree:
            emitTree();
            break;
        case Kind::Screenshot:
            if (!screenshot(c.text, c.line)) return false;
            break;
        case Kind::Quit:
            // A quit ends the script without touching exitStatus_, so the stats are still written.
            return false;
    }
    return true;
}

void HeadlessHost::replaceScene(const ScriptCommand& c) {
    // A scene that cannot be built is logged and the script goes on with the old one.
    mz::RefPtr<mz::Scene> scene = SceneRegistry::create(c.text, c.key);
    if (!scene) {
        mz::log("scene: %s could not be built", c.text.c_str());
        return;
    }
    // Noted before the Director gets the scene, because emitScene compares against it when the
    // scene is announced and takes the key from here if the layer has none.
    scriptScene_ = scene.get();
    scriptSceneKey_ = c.hasKey ? c.key : std::string();
    mz::Director& director = mz::Director::shared();
    if (director.getRunningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
}

void HeadlessHost::changeSurface(int width, int height) {
    surfaceWidth_ = width;
    surfaceHeight_ = height;
    if (gl_) {
        if (!gl_->resize(width, height)) mz::log("surface: the off-screen framebuffer could not be resized");
        // The renderer must be told which framebuffer now stands for the screen, as the resize may
        // have changed it. The Director learns the new size last, with or without GL.
        glRenderer()->setScreenFramebuffer(gl_->framebuffer());
    }
    mz::Director::shared().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
}

void HeadlessHost::loseContext() {
    // With GL the context really goes: every texture, program and buffer in it is gone.
    if (gl_) {
        if (!gl_->recreate()) mz::log("contextlost: no new GL context could be made");
        glRenderer()->setScreenFramebuffer(gl_->framebuffer());
    }
    // The context and framebuffer must be in place before the game hears of the new surface.
    // Without GL nothing is lost, but the game goes through the same two calls.
    hostSurfaceCreated(surfaceWidth_, surfaceHeight_);
    hostEnterForeground();
}

bool HeadlessHost::screenshot(const std::string& file, int line) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = mz::Director::shared().renderer().readPixels(w, h);
    // The checks run from left to right, so nothing is written when the renderer gave no pixels or
    // no size. A failure sets exitStatus_ and, through execute, ends the script.
    if (pixels.empty() || w <= 0 || h <= 0 || !mz::Image::writePng(file, w, h, pixels.data())) {
        std::fprintf(stderr, "mazegame: script line %d: the screenshot %s could not be written\n", line,
                     file.c_str());
        exitStatus_ = kRuntimeError;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- events

void HeadlessHost::emitScene(mz::Scene* scene) {
    mz::Node* layer = mainLayer(scene);
    JsonWriter w = events_.begin("scene");
    // Names the main layer if there is one, else the scene itself, else an empty string when there
    // is no scene.
    w.key("class").value(layer ? layer->className() : (scene ? scene->className() : ""));
    std::string key;
    // A dynamic_cast of a null layer gives null, so a scene without a layer simply has no key from
    // here.
    if (auto* holder = dynamic_cast<const SceneKeyHolder*>(layer)) key = holder->sceneKey();
    // The layer's own key wins; the script's key is used only for the very scene the script put
    // up.
    if (key.empty() && scene && scene == scriptScene_) key = scriptSceneKey_;
    w.key("key");
    if (key.empty())
        w.null();
    else
        w.value(key);
    events_.emit(w);
}

void HeadlessHost::emitTree() {
    JsonWriter w = events_.begin("tree");
    w.key("nodes").beginArray();
    // The array holds the running scene as its single root, or stays empty when none is running.
    if (mz::Scene* running = mz::Director::shared().getRunningScene())
        writeNode(w, running, mz::AffineTransform::identity(), true);
    w.endArray();
    events_.emit(w);
}

// The frame times and memory are real measurements and differ between runs of the same script,
// unlike the frame count, which follows from the simulated run.
void HeadlessHost::emitStats() {
    JsonWriter w = events_.begin("stats");
    w.key("frames").value(stats_.frames());
    w.key("frame_ms_mean").value(stats_.meanMs());
    w.key("frame_ms_p99").value(stats_.p99Ms());
    w.key("draw_calls_max").value(stats_.drawCallsMax());
    w.key("peak_rss_mb").value(FrameStats::peakRssMb());
    events_.emit(w);
}

}  // namespace mazegame
