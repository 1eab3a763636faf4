/*
 * Builds an OpenGL ES 2 context through EGL without a window and gives it a framebuffer object to
 * draw into. createHeadless chooses a display, then a config, then a tiny pbuffer surface where
 * one is needed, and createContext makes the context, makes it current and builds the framebuffer.
 * A step that fails goes through fail(), and the destructor frees whatever the half-built object
 * already holds. The GL calls act on the context that is current, so makeCurrent comes before
 * them. Recreating the context keeps the display, config and surface and repeats only the
 * createContext part.
 */
#include "platform/render/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "platform/base/Log.h"

namespace mz {

namespace {

// Shared by the whole process and not cleared by a success, so it is meaningful only right after
// createHeadless has returned null.
std::string g_lastError;

// Matches whole names in a space-separated list. Looking for "EGL_KHR_image" in
// "EGL_KHR_image_base" finds the text, but the next character is '_', so the search moves on past
// it. A null list, which EGL returns when the query is not supported, counts as having no
// extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

std::unique_ptr<EglContext> fail(const std::string& why) {
    g_lastError = why;
    log("EglContext: %s", why.c_str());
    return nullptr;
}

}  // namespace

const std::string& EglContext::lastError() {
    return g_lastError;
}

std::unique_ptr<EglContext> EglContext::createHeadless(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return fail("unsupported framebuffer size " + std::to_string(width) + "x" + std::to_string(height));
    std::unique_ptr<EglContext> ctx(new EglContext());
    ctx->width_ = width;
    ctx->height_ = height;

    // The surfaceless platform is tried first because it needs no display server. If its entry
    // point is missing or it does not initialise, dpy goes back to EGL_NO_DISPLAY, which sends
    // control to the default display below.
    EGLDisplay dpy = EGL_NO_DISPLAY;
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    bool surfaceless = false;
    if (hasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            EGLint major = 0, minor = 0;
            if (dpy != EGL_NO_DISPLAY && eglInitialize(dpy, &major, &minor))
                surfaceless = true;
            else
                dpy = EGL_NO_DISPLAY;
        }
    }
    if (dpy == EGL_NO_DISPLAY) {
        dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        EGLint major = 0, minor = 0;
        if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor))
            return fail("no EGL display (neither surfaceless nor default)");
    }
    // Stored before the later steps can fail, because the destructor needs the display to destroy
    // a surface or context made by then.
    ctx->display_ = dpy;
    ctx->platform_ = surfaceless ? "surfaceless" : "pbuffer";
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("EGL has no OpenGL ES");

    const EGLint pbufferAttribs[] = {EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES2_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_ALPHA_SIZE,
                                     8,
                                     EGL_NONE};
    const EGLint anyAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    // A pbuffer config with 8 bits per channel is preferred even on a surfaceless display. Only a
    // surfaceless display may fall back to a config without pbuffer support. eglChooseConfig can
    // succeed with no match, so the count is tested too.
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(dpy, pbufferAttribs, &config, 1, &count) || count == 0) {
        count = 0;
        if (!surfaceless || !eglChooseConfig(dpy, anyAttribs, &config, 1, &count) || count == 0)
            return fail("no EGL config for OpenGL ES 2");
    }
    ctx->config_ = config;
    const char* dpyExt = eglQueryString(dpy, EGL_EXTENSIONS);
    // Without this extension a context cannot be current without a surface. One pixel is enough,
    // since drawing goes to the framebuffer object and not to the surface. The platform then reads
    // "pbuffer" even if the display is surfaceless.
    if (!hasExtension(dpyExt, "EGL_KHR_surfaceless_context")) {
        const EGLint surfAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        ctx->surface_ = eglCreatePbufferSurface(dpy, config, surfAttribs);
        if (ctx->surface_ == EGL_NO_SURFACE) return fail("cannot create a pbuffer surface");
        ctx->platform_ = "pbuffer";
    }
    if (!ctx->createContext()) return fail("cannot create an OpenGL ES 2 context");
    return ctx;
}

// Used for the first context and by recreate(). If a step after eglCreateContext fails, context_
// stays set so that destroyContext can still free it.
bool EglContext::createContext() {
    const EGLint attribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, static_cast<EGLConfig>(config_), EGL_NO_CONTEXT, attribs);
    if (context_ == EGL_NO_CONTEXT) {
        context_ = nullptr;
        return false;
    }
    if (!makeCurrent()) return false;
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    rendererName_ = r ? r : "";
    return createFramebuffer();
}

bool EglContext::makeCurrent() {
    if (!context_) return false;
    EGLSurface s = surface_ ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
    return eglMakeCurrent(display_, s, s, static_cast<EGLContext>(context_)) == EGL_TRUE;
}

bool EglContext::isCurrent() const {
    return context_ && eglGetCurrentContext() == static_cast<EGLContext>(context_);
}

// Needs this context current. On success the new framebuffer is left bound, with the viewport
// covering it and its contents cleared to opaque black.
bool EglContext::createFramebuffer() {
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null pointer only reserves storage; the pixels are undefined until the clear at the end.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // A depth buffer as a window surface has one, for the renderer's opaque pass.
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("EglContext: off-screen framebuffer incomplete (0x%x)", status);
        return false;
    }
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

// makeCurrent is tested last, so a bad size changes nothing, and it must succeed before the
// deletions, which act on the current context. After a resize, framebuffer() has to be read again,
// as the name may differ.
bool EglContext::resize(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || !makeCurrent()) return false;
    width_ = width;
    height_ = height;
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &colorTexture_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    fbo_ = colorTexture_ = depthBuffer_ = 0;
    return createFramebuffer();
}

void EglContext::destroyContext() {
    if (!context_) return;
    // Released first, because EGL only marks a context for destruction while it is still current.
    // The GL names below are just zeroed, since their objects die with the context.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, static_cast<EGLContext>(context_));
    context_ = nullptr;
    fbo_ = colorTexture_ = depthBuffer_ = 0;
}

bool EglContext::recreate() {
    destroyContext();
    return createContext();
}

EglContext::~EglContext() {
    destroyContext();
    if (surface_) eglDestroySurface(display_, static_cast<EGLSurface>(surface_));
    // The display stays initialised for the process: it is shared by every context, and
    // terminating it unloads the driver, whose own leftovers then cannot be told from ours.
}

}  // namespace mz
