#pragma once
// The game in a browser page: a WebGL (OpenGL ES 2) context on the page's canvas, which fills
// the window and shows the canvas letterboxed at the screen's pixel density; the mouse's left
// button and every finger on a touch screen as touches; frames from the browser's animation
// callback; sound through SDL2_mixer; the store in the browser's database (WebStore); a hidden
// tab is the app in the background. A lost WebGL context stops the frames until the browser
// gives it back; then every texture and program is rebuilt and the same scene goes on.

#include <emscripten/html5.h>

namespace mazegame {

class WebHost {
public:
    static WebHost& shared();

    // Opens the GL context, installs the services, then reads the store back and starts the
    // game once it is there. Returns false when the page cannot show the game.
    bool open();
    // Called when the stored files are readable: first frame and the frame loop.
    void begin();
    // Frames drawn so far.
    long frames() const { return frames_; }
    // True between the canvas' webglcontextlost and webglcontextrestored events.
    bool contextLost() const { return contextLost_; }

private:
    WebHost() = default;
    static void frameCallback(void* self);
    void frame();
    void updateFrameSize();
    void enterBackground();
    void enterForeground();
    void loseContext();
    void restoreContext();
    // Client (CSS) coordinates of the page to frame pixels of the canvas.
    void toPixels(double clientX, double clientY, float& px, float& py) const;
    void registerInput();

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* e, void* self);
    static EM_BOOL onContextLost(int type, const void* reserved, void* self);
    static EM_BOOL onContextRestored(int type, const void* reserved, void* self);

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    bool started_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    bool contextLost_ = false;
    double lastTime_ = 0;
    long frames_ = 0;
    // The game's language the page's title and lang show.
    int shownLanguage_ = -1;
};

}  // namespace mazegame
