/*
 * Runs the game in an SDL window with an OpenGL ES 2 context. run() prepares the store, host
 * services and first pictures, opens the window, starts the sound, and then loops: events become
 * touches and key actions, one frame is drawn and shown, and the rest of the frame time is waited
 * out. Minimising sets background_, which stops frames while events are still read. frames_ counts
 * drawn frames and is the timetable for the smoke test, the start-up report and the collecting of
 * child processes. Teardown runs in a fixed order, since GL objects need their context and the
 * mixer needs SDL.
 */
#include "host/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Classes/framework/SceneRegistry.h"
#include "host/common/HostEntry.h"
#include "host/desktop/DesktopHostServices.h"
#include "host/desktop/HeadlessHost.h"
#include "host/desktop/HostProbeLayer.h"
#include "host/desktop/LocaleLanguage.h"
#include "platform/audio/SdlSoundPlayer.h"
#include "platform/base/Log.h"
#include "platform/data/FileUtils.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Scene.h"

namespace mazegame {

namespace {

constexpr int kWindowWidth = 1136;  // the 568 x 320 canvas at 2x
constexpr int kWindowHeight = 640;
// Target length of one pass, about 16.7 ms, for when the buffer swap does not hold the loop back.
constexpr double kFrameSeconds = 1.0 / 60.0;
// A longer frame (a stall, a dragged window) is cut to this, so physics does not leap.
constexpr double kMaxFrameSeconds = 0.1;
// The mouse acts as a single finger. mouseDown_ lets one touch exist at a time, so one fixed id is
// enough.
constexpr int kMouseTouchId = 1;
// The desktop's own setting, beside the game's keys in the same store.
constexpr const char* kFullscreenKey = "desktop_fullscreen";
// Start-up phases are timed from here: static initialisation, once the libraries are loaded.
const auto kProcessStart = std::chrono::steady_clock::now();

}  // namespace

DesktopWindow::DesktopWindow(CommandLine options) : options_(std::move(options)) {}

// run() has usually closed everything by now. close() checks each handle first, so a second call
// does nothing, and this call still cleans up after an early return from run().
DesktopWindow::~DesktopWindow() {
    close();
}

// On false, whatever was already made stays for close() to release. Needs fullscreen_ to be
// settled beforehand, because the window is created in that mode.
bool DesktopWindow::open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "mazegame: SDL could not start: %s\n", SDL_GetError());
        return false;
    }
    mark("sdl_video");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // An ES 2 context straight from GLX first; where that is missing, through EGL.
    for (int attempt = 0; attempt < 2 && !context_; ++attempt) {
        if (attempt == 1) {
            SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
            SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
            // Unloading the GL library makes the next window load it afresh, this time with the
            // two hints in force.
            SDL_GL_UnloadLibrary();
        }
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        int width = options_.windowWidth > 0 ? options_.windowWidth : kWindowWidth;
        int height = options_.windowHeight > 0 ? options_.windowHeight : kWindowHeight;
        window_ = SDL_CreateWindow("Mazegame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   flags | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            // The window belongs to the failed attempt's GL setup, so the second attempt starts
            // with a new one.
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }
    if (!window_ || !context_) {
        std::fprintf(stderr, "mazegame: no window with an OpenGL ES 2 context: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    mark("window_and_gl_context");
    // Interval 1 ties the swap to the display's refresh. If the driver refuses, swaps return at
    // once and the delay at the end of run()'s loop sets the speed.
    if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);  // the loop paces itself then

    auto renderer = mz::GlRenderer::create(0);
    if (!renderer) {
        std::fprintf(stderr, "mazegame: the GL renderer could not be set up\n");
        return false;
    }
    mz::Director::shared().setRenderer(std::move(renderer));
    mark("renderer");
    return true;
}

// Works on a window that is open, half open or already closed. The order matters: scenes,
// renderer, context, window, SDL.
void DesktopWindow::close() {
    if (context_) {
        // GL objects go while their context is still current.
        mz::Director::shared().end();
        // Replacing the renderer releases the GL one before its context is deleted, and leaves the
        // director with one that needs no context.
        mz::Director::shared().setRenderer(std::make_unique<mz::NullRenderer>());
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // With 0 SDL_WasInit reports every running subsystem, so SDL_Quit is skipped when none was
    // started.
    if (SDL_WasInit(0)) SDL_Quit();
}

// Mouse positions come in window points, but the host calls want drawable pixels, which differ on
// high-density screens. With a 1136x640 window and a 2272x1280 drawable, a click at (568, 320)
// becomes (1136, 640). The lower bound of 1 avoids a division by zero.
void DesktopWindow::toPixels(int x, int y, float& px, float& py) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    px = static_cast<float>(x) * static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
    py = static_cast<float>(y) * static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
}

void DesktopWindow::updateFrameSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // An empty drawable is skipped, so the director keeps its last usable size.
    if (w > 0 && h > 0) mz::Director::shared().setFrameSize({static_cast<float>(w), static_cast<float>(h)});
}

// The field and the stored setting change only after SDL has switched, so a refused switch leaves
// both as they were. The flush writes the choice at once instead of waiting for the app to close
// or go to the background.
void DesktopWindow::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        mz::log("fullscreen could not be %s: %s", on ? "entered" : "left", SDL_GetError());
        return;
    }
    fullscreen_ = on;
    mz::UserDefault::shared().setBoolForKey(kFullscreenKey, on);
    mz::UserDefault::shared().flush();
    updateFrameSize();
}

void DesktopWindow::handleKey(const SDL_KeyboardEvent& key) {
    // A held key sends repeats, and without this a held F11 would keep switching back and forth.
    if (key.repeat) return;
    switch (key.keysym.sym) {
        case SDLK_F11:
            setFullscreen(!fullscreen_);
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (!background_) hostBackPressed();
            break;
        default:
            break;
    }
}

// Called on every pass, but waits until the helper thread has finished opening, as the driver name
// says nothing final before that. The message comes at most once.
void DesktopWindow::reportSoundOnce() {
    if (soundReported_ || !sound_ || sound_->isOpening()) return;
    soundReported_ = true;
    std::string driver = sound_->driverName();
    if (driver.empty() || driver == "dummy")
        std::fprintf(stderr, "mazegame: no sound device could be opened; the game plays without sound\n");
}

// Routes one SDL event. A touch begins on a left press and ends with either a release or a cancel;
// mouseDown_ makes sure moves and releases are passed on only while a touch is open.
void DesktopWindow::handle(const SDL_Event& e) {
    float px = 0, py = 0;
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_KEYDOWN:
            handleKey(e.key);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateFrameSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!background_) {
                        // An open touch is cancelled before the game goes to the background. With
                        // mouseDown_ cleared, a release that arrives later is ignored and the
                        // touch is not ended twice.
                        if (mouseDown_) hostTouchCancelled(kMouseTouchId);
                        mouseDown_ = false;
                        background_ = true;
                        hostEnterBackground();
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Restored and shown can both arrive for one return, and shown also comes when
                    // the window first appears. The flag pairs each foreground call with an
                    // earlier background call.
                    if (background_) {
                        background_ = false;
                        hostEnterForeground();
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || mouseDown_ || background_) break;
            mouseDown_ = true;
            toPixels(e.button.x, e.button.y, px, py);
            hostTouchBegan(kMouseTouchId, px, py);
            break;
        case SDL_MOUSEMOTION:
            if (!mouseDown_) break;
            toPixels(e.motion.x, e.motion.y, px, py);
            hostTouchMoved(kMouseTouchId, px, py);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            toPixels(e.button.x, e.button.y, px, py);
            hostTouchEnded(kMouseTouchId, px, py);
            break;
        default:
            break;
    }
}

// Returns the process exit code. Several steps below depend on their order: the store file is set
// before the store is read, the seed before hostPrepare, and the GL context before the first
// scene.
int DesktopWindow::run() {
    if (options_.resources.empty()) options_.resources = MAZEGAME_DEFAULT_RESOURCES;
    std::error_code ec;
    if (!std::filesystem::is_directory(options_.resources, ec)) {
        std::fprintf(
            stderr,
            "mazegame: the resources folder %s does not exist (build the Resources or pass --resources)\n",
            options_.resources.c_str());
        return HeadlessHost::kNoResources;
    }
    // An absolute path keeps the folder valid even if the working directory changes later.
    options_.resources = std::filesystem::absolute(options_.resources, ec).string();
    mark("main");
    mz::FileUtils::shared().setAssetRoot(options_.resources);
    mz::UserDefault::setStoreFile(options_.store.empty()
                                      ? mz::FileUtils::shared().writableDataFolder() + "UserDefault.xml"
                                      : options_.store);
    auto services = std::make_unique<DesktopHostServices>(
        options_.language.empty() ? LocaleLanguage::fromEnvironment() : options_.language);
    // install takes over the object; services_ is a plain pointer to it for the loop and has to be
    // cleared when the services are removed.
    services_ = services.get();
    mz::HostServices::install(std::move(services));
    // The option wins over the stored choice. The next line stores it for later starts, and that
    // value reaches the disk with a later flush.
    fullscreen_ = options_.fullscreen || mz::UserDefault::shared().getBoolForKey(kFullscreenKey, false);
    if (options_.fullscreen) mz::UserDefault::shared().setBoolForKey(kFullscreenKey, true);
    // hostPrepare sets the random source once per launch, so a seed given after it would have no
    // effect.
    if (options_.hasSeed) hostUseSeed(options_.seed);
    // The title's pictures decode on helper threads while SDL makes the window and GL context.
    hostPrepare(options_.windowWidth > 0 ? options_.windowWidth : kWindowWidth,
                options_.windowHeight > 0 ? options_.windowHeight : kWindowHeight);
    mark("pictures_started");
    if (!open()) {
        mz::HostServices::install(nullptr);
        services_ = nullptr;
        return HeadlessHost::kRuntimeError;
    }

    // The sound device opens on a helper thread (a missing or slow device can take 100 ms);
    // sounds the title asks for meanwhile start once it is open.
    auto sound = std::make_unique<mz::SdlSoundPlayer>();
    sound->setAssetRoot(options_.resources);
    sound->openInBackground();
    // A plain pointer kept for polling, as the player itself passes to SoundPlayer on the next
    // line.
    sound_ = sound.get();
    mz::SoundPlayer::install(std::move(sound));
    HostProbeLayer::registerScene();

    mark("services");
    int w = 0, h = 0;
    // hostPrepare worked with the requested size. The real drawable can differ through fullscreen
    // or a high-density screen, so the game starts with the measured one.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    hostSurfaceCreated(w, h);
    mark("first_scene_built");

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Read after the first scene is built, so the time spent on start-up does not count towards
    // the first frame's dt.
    Uint64 last = SDL_GetPerformanceCounter();
    while (running_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (!running_) break;

        Uint64 now = SDL_GetPerformanceCounter();
        // After a stall of half a second the game moves on by 0.1 s, and the other 0.4 s are
        // dropped, not made up in later frames.
        double dt = std::min(static_cast<double>(now - last) / frequency, kMaxFrameSeconds);
        last = now;
        if (sound_) sound_->finishOpening();
        reportSoundOnce();
        if (!background_) {
            hostFrame(static_cast<float>(dt));
            ++frames_;
            // Runs between drawing and swapping, because smokeStep reads the frame's pixels from
            // the back buffer.
            if (options_.smokeTest && !smokeStep()) running_ = false;
            SDL_GL_SwapWindow(window_);
            if (frames_ == 1) mark("first_frame_shown");
        }
        if (options_.startupReport && !startupStep()) running_ = false;
        // About once a second at 60 frames per second. The call doesn't block, so it costs the
        // frame little.
        if (frames_ % 60 == 0) services_->reapChildren();

        // Without vsync (or while minimised) the loop waits out the rest of its 1/60 s itself.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        // With 4 ms spent, about 12.67 ms remain and SDL_Delay gets 12. The 1 ms margin means the
        // cut to whole milliseconds doesn't give 0. When the swap has already waited for the
        // display, there is normally nothing left to wait for.
        if (spent < kFrameSeconds - 0.001) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
    }

    // Scenes leave and the store is written; then the mixer closes before SDL does.
    hostQuit();
    // Cleared first, since the next line removes the player it points to.
    sound_ = nullptr;
    mz::SoundPlayer::install(nullptr);
    close();
    mz::HostServices::install(nullptr);
    services_ = nullptr;
    return options_.smokeTest ? (smokeStatus_ == 0 ? 0 : 1) : 0;
}

// Notes the milliseconds from kProcessStart to now under the phase's name. The values are
// collected here and printed together by startupStep, so printing doesn't add to the times.
void DesktopWindow::mark(const char* phase) {
    if (!options_.startupReport) return;
    phases_.emplace_back(
        phase,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count());
}

// Returns true to keep the loop going. The report waits for the first frame and then for the sound
// device, but after 300 frames, about 5 s at 60 per second, it is printed with the device still
// opening.
bool DesktopWindow::startupStep() {
    constexpr long kGiveUpFrame = 300;
    bool soundSettled = !sound_ || !sound_->isOpening();
    if (frames_ < 1 || (!soundSettled && frames_ < kGiveUpFrame)) return true;
    mark(sound_ && !sound_->isOpening() ? "sound_open" : "sound_still_opening");
    for (const auto& [phase, ms] : phases_) std::printf("startup: %s %.1f\n", phase.c_str(), ms);
    std::printf("startup: sound_driver %s\n",
                sound_ && !sound_->driverName().empty() ? sound_->driverName().c_str() : "none");
    std::fflush(stdout);
    return false;
}

// One step of the self-test, called once per drawn frame; false ends the loop. Frame 3 switches to
// the probe scene, frames 8 and 9 queue a press and a release at the window's centre, and checking
// starts at frame 12. If the click hasn't arrived, it looks again each frame and gives up at frame
// 600.
bool DesktopWindow::smokeStep() {
    constexpr long kProbeFrame = 3, kDownFrame = 8, kUpFrame = 9, kCheckFrame = 12, kGiveUpFrame = 600;
    mz::Director& director = mz::Director::shared();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (frames_ == kProbeFrame) director.replaceScene(SceneRegistry::create("HostProbeLayer", ""));
    if (frames_ == kDownFrame || frames_ == kUpFrame) {
        SDL_Event click{};
        click.type = frames_ == kDownFrame ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        click.button.windowID = SDL_GetWindowID(window_);
        click.button.button = SDL_BUTTON_LEFT;
        click.button.state = frames_ == kDownFrame ? SDL_PRESSED : SDL_RELEASED;
        click.button.clicks = 1;
        click.button.x = ww / 2;
        click.button.y = wh / 2;
        // The click goes through SDL's queue, so the next pass handles it like a real one,
        // including the conversion in toPixels. That is also why x and y are in window points.
        SDL_PushEvent(&click);
    }
    if (frames_ < kCheckFrame) return true;
    // A non-zero frame number means the click check has passed and an F11 press is under way.
    if (smokeKeyFrame_ > 0) return smokeKeysStep();

    mz::Scene* running = director.getRunningScene();
    HostProbeLayer* probe = nullptr;
    if (running)
        for (mz::Node* child : running->getChildren())
            if ((probe = dynamic_cast<HostProbeLayer*>(child))) break;
    if (!probe || probe->touchesBegan() == 0) {
        if (frames_ < kGiveUpFrame) return true;
        std::printf("smoke-test: failed: the click did not reach the canvas in %ld frames\n", frames_);
        smokeStatus_ = 1;
        return false;
    }
    // The frame just drawn (still in the back buffer): the probe's square at the canvas centre.
    int fw = 0, fh = 0;
    std::vector<std::uint8_t> pixels = director.renderer().readPixels(fw, fh);
    unsigned drawCalls = director.renderer().lastFrameStats().drawCalls;
    // With no pixels read these stay -1, which is outside each colour range below, so the check
    // fails.
    int r = -1, g = -1, b = -1;
    if (!pixels.empty()) {
        // Rows follow each other with 4 bytes per pixel. For 1136x640 the centre is (320 * 1136 +
        // 568) * 4 = byte 1456352.
        std::size_t i = (static_cast<std::size_t>(fh / 2) * static_cast<std::size_t>(fw) +
                         static_cast<std::size_t>(fw / 2)) *
                        4;
        r = pixels[i];
        g = pixels[i + 1];
        b = pixels[i + 2];
    }
    mz::Vec2 t = probe->lastTouch();
    mz::Vec2 centre{director.getWinSize().width / 2, director.getWinSize().height / 2};
    // The touch is compared in canvas points. The 1.5 leaves room for halving an odd window size
    // and for scaling.
    bool touchOk = std::fabs(t.x - centre.x) <= 1.5f && std::fabs(t.y - centre.y) <= 1.5f;
    bool drawOk = drawCalls > 0 && std::abs(r - 250) <= 8 && std::abs(g - 200) <= 8 && std::abs(b - 40) <= 8;
    std::printf(
        "smoke-test: click %s frames=%ld draw_calls=%u touch=(%.1f, %.1f) centre_pixel=(%d, %d, %d) "
        "window=%dx%d\n",
        touchOk && drawOk ? "ok" : "failed", frames_, drawCalls, t.x, t.y, r, g, b, fw, fh);
    if (!(touchOk && drawOk)) {
        smokeStatus_ = 1;
        return false;
    }
    // Remembered because the window may have started in either mode: the first F11 must leave it
    // and the second must return to it.
    smokeStartedFullscreen_ = fullscreen_;
    pushKey(SDLK_F11);
    smokeKeyFrame_ = frames_;
    return true;
}

// Queues a key press as if typed. The other fields are zero, so handleKey does not take it for a
// repeat.
void DesktopWindow::pushKey(int sym) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(window_);
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = sym;
    SDL_PushEvent(&key);
}

// Checks one F11 press after giving the window 20 frames to switch. SDL's window flag, the stored
// setting and fullscreen_ must all agree. Started windowed, the first press expects fullscreen and
// the second expects windowed again, which also puts the stored setting back.
bool DesktopWindow::smokeKeysStep() {
    constexpr long kKeySettle = 20;
    if (frames_ - smokeKeyFrame_ < kKeySettle) return true;
    // The desktop fullscreen flag is made of more than one bit, so the masked value is compared
    // with the whole flag and not just with zero.
    bool flagOn =
        (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    bool stored = mz::UserDefault::shared().getBoolForKey(kFullscreenKey, false);
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    bool expectOn = smokeSecondPress_ ? smokeStartedFullscreen_ : !smokeStartedFullscreen_;
    bool ok = flagOn == expectOn && stored == expectOn && fullscreen_ == expectOn;
    std::printf("smoke-test: F11 %s fullscreen=%d stored=%d drawable=%dx%d\n", ok ? "ok" : "failed", flagOn,
                stored, dw, dh);
    if (!ok) {
        smokeStatus_ = 1;
        return false;
    }
    if (!smokeSecondPress_) {
        smokeSecondPress_ = true;
        pushKey(SDLK_F11);
        // Restarts the settling time for the second press.
        smokeKeyFrame_ = frames_;
        return true;
    }
    std::printf("smoke-test: ok\n");
    smokeStatus_ = 0;
    return false;
}

}  // namespace mazegame
