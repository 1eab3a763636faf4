#include "host/web/WebHost.h"

#include <emscripten.h>

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Classes/app/Languages.h"
#include "Classes/app/Settings.h"
#include "host/common/HostEntry.h"
#include "host/web/WebHostServices.h"
#include "host/web/WebStore.h"
#include "platform/audio/SdlSoundPlayer.h"
#include "platform/base/Log.h"
#include "platform/data/FileUtils.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/render/GlRenderer.h"

namespace mazegame {

namespace {

constexpr const char* kCanvas = "#canvas";
// Where the page's preloaded app data sits in the virtual file system.
constexpr const char* kResources = "/Resources";
// A longer frame (a stall, a tab coming back) is cut to this, so physics does not leap.
constexpr double kMaxFrameSeconds = 0.1;
// Finger ids start one above this, so a browser identifier of 0 becomes 2 and cannot collide with
// the mouse.
constexpr int kMouseTouchId = 1;
// Fingers get their browser identifier above the mouse's.
constexpr int kFirstFingerId = 2;

// Fills four doubles in the order left, top, width, height. HEAPF64 is indexed in doubles, so the
// byte address is shifted by 3: address 64 is index 8. The buffer must therefore be 8-byte aligned
// and hold four values.
EM_JS(void, mz_canvas_rect, (double* out), {
    var canvas = document.getElementById("canvas");
    var r = canvas.getBoundingClientRect();
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});

// A restored context has none of the extensions the context was made with; the GL layer
// enables them again as it did when it made the context.
EM_JS(void, mz_enable_gl_extensions, (int handle), {
    var context = GL.getContext(handle);
    if (!context || !GL.initExtensions) return;
    context.initExtensionsDone = false;
    GL.initExtensions(context);
});

// The hook is optional; a page that defines no onGameStarted simply gets no notice.
EM_JS(void, mz_page_ready, (), {
    if (Module.onGameStarted) Module.onGameStarted();
});

}  // namespace

WebHost& WebHost::shared() {
    // Never deleted, so the raw pointer given to the browser's callbacks stays valid after main
    // returns.
    static WebHost* host = new WebHost();  // lives as long as the page
    return *host;
}

bool WebHost::open() {
    // The browser runtime starts with a umask of 0777, which would give every file the store
    // writes no permissions at all, so it could not be opened again after a reload.
    ::umask(022);

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_TRUE;
    attrs.antialias = EM_FALSE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    context_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context_ <= 0) {
        std::fprintf(stderr, "mazegame: this browser gave no WebGL context\n");
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    // Handled (so the browser may give the context back) from the start: a loss may come
    // while the store is still being read.
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, &WebHost::onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, &WebHost::onContextRestored);
    auto renderer = mz::GlRenderer::create(0);
    if (!renderer) {
        std::fprintf(stderr, "mazegame: the GL renderer could not be set up\n");
        return false;
    }
    mz::Director::shared().setRenderer(std::move(renderer));

    mz::FileUtils::shared().setAssetRoot(kResources);
    mz::UserDefault::setStoreFile(WebStore::storeFile());
    // SDL only plays sound here; the page owns the canvas and its events.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#nothing");
    auto sound = std::make_unique<mz::SdlSoundPlayer>();
    sound->setAssetRoot(kResources);
    mz::SoundPlayer::install(std::move(sound));
    mz::HostServices::install(std::make_unique<WebHostServices>(WebHostServices::browserLanguage()));

    WebStore::mount([] { WebHost::shared().begin(); });
    return true;
}

// The guard makes a second call harmless: the callbacks and the main loop are registered once.
// Flushes are watched only from here, after the read-back, so an early write-back cannot replace
// the database's contents with a folder that has not been filled yet.
void WebHost::begin() {
    if (started_) return;
    started_ = true;
    WebStore::watchFlushes();
    registerInput();
    // Sizes the drawing buffer first, because the size read back below is the one the game's
    // surface is created with.
    updateFrameSize();
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    hostSurfaceCreated(w, h);
    // Taken just before the loop starts, so the time spent loading does not count towards the
    // first frame.
    lastTime_ = emscripten_get_now();
    // A rate of 0 means the browser's animation callback sets the pace; EM_FALSE makes the call
    // return, so the page can be told that the game is ready.
    emscripten_set_main_loop_arg(&WebHost::frameCallback, this, 0, EM_FALSE);
    mz_page_ready();
}

void WebHost::frameCallback(void* self) {
    static_cast<WebHost*>(self)->frame();
}

void WebHost::frame() {
    double now = emscripten_get_now();
    double dt = std::clamp((now - lastTime_) / 1000.0, 0.0, kMaxFrameSeconds);
    lastTime_ = now;
    if (background_ || contextLost_) return;
    hostFrame(static_cast<float>(dt));
    WebStore::flushChanges();
    if (global_language != shownLanguage_) {
        shownLanguage_ = global_language;
        WebHostServices::showLanguage(getLanguageInitial(global_language));
    }
    ++frames_;
}

void WebHost::updateFrameSize() {
    // The drawing buffer follows the canvas' size on the page at the screen's pixel density.
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    double ratio = emscripten_get_device_pixel_ratio();
    // Adding 0.5 rounds to the nearest pixel: 800.4 CSS pixels at a ratio of 1.5 are 1200.6, which
    // becomes 1201. The minimum of 1 keeps a collapsed canvas from getting an empty buffer.
    int w = std::max(1, static_cast<int>(cssW * ratio + 0.5));
    int h = std::max(1, static_cast<int>(cssH * ratio + 0.5));
    int oldW = 0, oldH = 0;
    emscripten_get_canvas_element_size(kCanvas, &oldW, &oldH);
    // Setting a canvas' size clears it even when the value is the same, so it is set only on a
    // real change.
    if (w != oldW || h != oldH) emscripten_set_canvas_element_size(kCanvas, w, h);
    // Before the game has started there is nothing to tell the director; begin() passes the first
    // size through hostSurfaceCreated.
    if (started_ && hostIsStarted())
        mz::Director::shared().setFrameSize({static_cast<float>(w), static_cast<float>(h)});
}

// Scales by buffer size over displayed size: with the canvas at left 100, 400 wide on the page and
// 800 in the buffer, clientX 150 gives 50 * 800 / 400 = 100. Positions outside the canvas are not
// clamped, so a drag can yield negative values. The lower bound of 1 avoids dividing by zero.
void WebHost::toPixels(double clientX, double clientY, float& px, float& py) const {
    double rect[4] = {0, 0, 1, 1};
    mz_canvas_rect(rect);
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    px = static_cast<float>((clientX - rect[0]) * w / std::max(rect[2], 1.0));
    py = static_cast<float>((clientY - rect[1]) * h / std::max(rect[3], 1.0));
}

// A held mouse button is cancelled before the game is paused. With the flag cleared, a release
// that arrives after the return is ignored instead of ending a touch that no longer exists.
void WebHost::enterBackground() {
    if (background_) return;
    if (mouseDown_) hostTouchCancelled(kMouseTouchId);
    mouseDown_ = false;
    background_ = true;
    hostEnterBackground();
}

void WebHost::enterForeground() {
    if (!background_) return;
    background_ = false;
    // Restarts the frame clock, so the time away is not part of the next step.
    lastTime_ = emscripten_get_now();
    hostEnterForeground();
}

void WebHost::loseContext() {
    if (contextLost_) return;
    contextLost_ = true;
    // Nothing is drawn and no time passes until the context is back, so a drag cannot go on.
    if (mouseDown_) hostTouchCancelled(kMouseTouchId);
    mouseDown_ = false;
    mz::log("WebHost: the WebGL context was lost; the game waits for the browser to restore it");
}

void WebHost::restoreContext() {
    if (!contextLost_) return;
    contextLost_ = false;
    emscripten_webgl_make_context_current(context_);
    mz_enable_gl_extensions(static_cast<int>(context_));
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    // The same path as a mobile surface made anew: programs, buffers and textures are rebuilt
    // (pictures from files decode their file again); the running scene is not touched.
    if (hostIsStarted())
        hostSurfaceCreated(w, h);
    else
        mz::Director::shared().renderer().recreateDeviceObjects();
    lastTime_ = emscripten_get_now();
    mz::log("WebHost: the WebGL context was restored");
}

void WebHost::registerInput() {
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebHost::onMouse);
    // Moves and the release count anywhere on the page, so a drag may leave the canvas.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebHost::onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebHost::onMouse);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebHost::onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebHost::onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebHost::onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebHost::onTouch);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebHost::onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebHost::onResize);
}

EM_BOOL WebHost::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* host = static_cast<WebHost*>(self);
    if (host->background_ || host->contextLost_) return EM_FALSE;
    float px = 0, py = 0;
    host->toPixels(e->clientX, e->clientY, px, py);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button != 0 || host->mouseDown_) return EM_FALSE;
            host->mouseDown_ = true;
            hostTouchBegan(kMouseTouchId, px, py);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!host->mouseDown_) return EM_FALSE;
            hostTouchMoved(kMouseTouchId, px, py);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button != 0 || !host->mouseDown_) return EM_FALSE;
            host->mouseDown_ = false;
            hostTouchEnded(kMouseTouchId, px, py);
            return EM_TRUE;
        default:
            return EM_FALSE;
    }
}

EM_BOOL WebHost::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* host = static_cast<WebHost*>(self);
    if (host->background_ || host->contextLost_) return EM_TRUE;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        int id = kFirstFingerId + static_cast<int>(t.identifier);
        float px = 0, py = 0;
        host->toPixels(t.clientX, t.clientY, px, py);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                hostTouchBegan(id, px, py);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                hostTouchMoved(id, px, py);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                hostTouchEnded(id, px, py);
                break;
            default:
                hostTouchCancelled(id);
                break;
        }
    }
    // Handled: no scrolling, zooming or mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL WebHost::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto* host = static_cast<WebHost*>(self);
    if (e->hidden)
        host->enterBackground();
    else
        host->enterForeground();
    return EM_FALSE;
}

EM_BOOL WebHost::onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebHost*>(self)->updateFrameSize();
    return EM_FALSE;
}

EM_BOOL WebHost::onContextLost(int, const void*, void* self) {
    static_cast<WebHost*>(self)->loseContext();
    // Handled: the browser's default is to never give the context back.
    return EM_TRUE;
}

EM_BOOL WebHost::onContextRestored(int, const void*, void* self) {
    static_cast<WebHost*>(self)->restoreContext();
    return EM_TRUE;
}

}  // namespace mazegame
