/*
 * Turns batches of vertices and indices into OpenGL ES 2 draw calls. submit() finds the program
 * and texture, building them on first use, changes only the GL state that differs from its cached
 * copy, then uploads and draws. Programs, textures and render targets record the id of the context
 * that holds their GL objects, and a different id makes them build again. Objects whose owners are
 * gone arrive through GpuReleaseQueue and are deleted at the start of a frame. Code that changes
 * GL state directly must also update or invalidate the cached copy, or submit() will skip a change
 * it needs.
 */
#include "platform/render/GlRenderer.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstddef>

#include "platform/base/Log.h"
#include "platform/render/GpuReleaseQueue.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture2D.h"

namespace mz {

namespace {

// Indexes into builtins_; submit() chooses by whether the draw has a texture.
enum Builtin { kTextured = 0, kColour = 1 };

// Returns 0 after logging when the source does not compile. The failed shader is already deleted
// then, so the caller only has to delete a non-zero result.
GLuint compile(GLenum type, const std::string& source, const char* label) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof info - 1, nullptr, info);
        log("GlRenderer: %s %s shader does not compile: %s", label,
            type == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Column-major matrix that maps 0..w and 0..h to -1..1 with the origin at the bottom left. With w
// = 960, x = 480 becomes 480 * 2/960 - 1 = 0, the centre. A size of zero or less counts as 1,
// which avoids dividing by zero.
void ortho(float* m, float w, float h) {
    for (int i = 0; i < 16; ++i) m[i] = 0;
    m[0] = 2.f / (w > 0 ? w : 1);
    m[5] = 2.f / (h > 0 ? h : 1);
    m[10] = 1;  // vertex depth as given: later quads nearer (smaller)
    m[12] = -1;
    m[13] = -1;
    m[15] = 1;
}

// Reads the framebuffer bound at the time of the call. GL returns the bottom row first and the
// result has the top row first: with h = 3, output row 0 comes from row 2. An empty size returns
// before GL is asked to write through a null pointer.
std::vector<std::uint8_t> readFlipped(int w, int h) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
    if (rows.empty()) return rows;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<std::uint8_t> out(rows.size());
    std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(h - 1 - y) * stride, stride,
                    out.data() + static_cast<std::size_t>(y) * stride);
    return out;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(std::uint32_t screenFramebuffer) {
    // glGetString returns null when no context is current, which makes it a cheap test before the
    // constructor issues GL calls.
    if (!glGetString(GL_VERSION)) {
        log("GlRenderer: no current OpenGL ES context");
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(screenFramebuffer));
}

// The context must already be current, since resetDeviceState creates buffers and sets GL state.
GlRenderer::GlRenderer(std::uint32_t screenFbo) : screenFbo_(screenFbo) {
    context_ = GpuReleaseQueue::newContextId();
    GpuReleaseQueue::registerContext(context_);
    resetDeviceState();
}

GlRenderer::~GlRenderer() {
    // Emptying the queue first also removes dead programs from custom_, so the loop below does not
    // delete the same name a second time.
    releaseDeadObjects();
    for (Program& p : builtins_)
        if (p.name) glDeleteProgram(p.name);
    for (auto& [name, p] : custom_) glDeleteProgram(name);
    GLuint buffers[2] = {vbo_, ibo_};
    glDeleteBuffers(2, buffers);
    GpuReleaseQueue::unregisterContext(context_);
}

// Pending draws are flushed first so that they land in the old framebuffer. detectScreenDepth
// leaves the screen bound, so the current target is applied again at the end.
void GlRenderer::setScreenFramebuffer(std::uint32_t fbo) {
    flush();
    screenFbo_ = fbo;
    detectScreenDepth();
    applyTarget(currentTarget());
}

// Sets up what stays fixed for the life of a context. Both buffers stay bound and the attribute
// layout is given only here; submit() just refills the buffers. The attribute numbers 0 to 3 must
// agree with the names bound in link().
void GlRenderer::resetDeviceState() {
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    vbo_ = buffers[0];
    ibo_ = buffers[1];
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, z)));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    invalidateCachedState();
    detectScreenDepth();
}

void GlRenderer::detectScreenDepth() {
    // The opaque pass needs depth on the screen; render targets never have it.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    // GL_DEPTH_BITS describes the bound framebuffer, hence the bind above. The screen stays bound
    // afterwards, so a caller in the middle of a target must apply that target again.
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    screenDepth_ = bits > 0;
    setDepthOrdering(screenDepth_);
}

// Makes the next submit() set everything. The values ~0u and -1 match no state it compares with.
// The colour mask and scissor have no such spare value, so each has a flag instead.
void GlRenderer::invalidateCachedState() {
    boundProgram_ = ~0u;
    boundTexture_ = ~0u;
    blend_ = {~0u, ~0u};
    blendOn_ = -1;
    depth_ = -1;
    maskKnown_ = false;
    scissorKnown_ = false;
}

// To be called once the new context is current.
void GlRenderer::recreateDeviceObjects() {
    // Every name of the old context is gone with it; a fresh id makes textures, programs and
    // render targets rebuild from their sources when they are next used.
    GpuReleaseQueue::unregisterContext(context_);
    context_ = GpuReleaseQueue::newContextId();
    GpuReleaseQueue::registerContext(context_);
    // Dropped without glDeleteProgram: the old names mean nothing in the new context, where the
    // same number may come to stand for another object.
    for (Program& p : builtins_) p = {};
    custom_.clear();
    ++mvpSerial_;
    resetDeviceState();
    applyTarget(currentTarget());
}

// GL may hand a deleted name out again. The cached bindings are therefore forgotten along with the
// object, or submit() could take a new texture with the old number for one already bound and skip
// the bind. The custom_ entry goes too, because programs are looked up there by name.
void GlRenderer::releaseDeadObjects() {
    for (const auto& e : GpuReleaseQueue::take(context_)) {
        switch (e.kind) {
            case GpuReleaseQueue::Kind::Texture:
                glDeleteTextures(1, &e.name);
                if (boundTexture_ == e.name) boundTexture_ = ~0u;
                break;
            case GpuReleaseQueue::Kind::Program:
                glDeleteProgram(e.name);
                custom_.erase(e.name);
                if (boundProgram_ == e.name) boundProgram_ = ~0u;
                break;
            case GpuReleaseQueue::Kind::Framebuffer:
                glDeleteFramebuffers(1, &e.name);
                break;
        }
    }
}

// Fills out only on success and leaves the new program in use. On failure out keeps its old
// contents.
bool GlRenderer::link(Program& out, const std::string& vertex, const std::string& fragment,
                      const char* label) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, label);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment, label) : 0;
    // The fragment shader is compiled only if the vertex shader was, so here at most the vertex
    // shader is left to delete.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute locations take effect only at the next link, so they are bound before it. The
    // numbers are those of the layout in resetDeviceState.
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_color");
    glBindAttribLocation(p, 2, "a_texCoord");
    glBindAttribLocation(p, 3, "a_depth");
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[1024] = {};
        glGetProgramInfoLog(p, sizeof info - 1, nullptr, info);
        log("GlRenderer: %s shader program does not link: %s", label, info);
        glDeleteProgram(p);
        return false;
    }
    out = {};
    out.name = p;
    out.mvp = glGetUniformLocation(p, "u_mvp");
    out.texture = glGetUniformLocation(p, "u_texture");
    // glUniform1i writes to the program in use, so the program has to be made current first, and
    // the cached name follows. The sampler reads unit 0, the unit made active in resetDeviceState.
    glUseProgram(p);
    boundProgram_ = p;
    if (out.texture >= 0) glUniform1i(out.texture, 0);
    return true;
}

// Linked on first use. After a failure the name stays 0, so the next call tries again.
GlRenderer::Program* GlRenderer::builtin(int which) {
    Program& p = builtins_[which];
    if (p.name) return &p;
    const char* fragment = which == kTextured ? ShaderProgram::textureColorFragmentSource()
                                              : ShaderProgram::colorFragmentSource();
    if (!link(p, ShaderProgram::defaultVertexSource(), fragment, "built-in")) return nullptr;
    return &p;
}

// Null tells submit() to use a built-in program. The outcome is kept in the shader program's own
// record together with the context id, so a failing source is compiled and logged once per context
// and not at each draw.
GlRenderer::Program* GlRenderer::programFor(ShaderProgram* sp) {
    auto& g = sp->gpu();
    if (g.context == context_) {
        if (g.failed) return nullptr;
        auto it = custom_.find(g.program);
        return it == custom_.end() ? nullptr : &it->second;
    }
    g = {};
    g.context = context_;
    Program p;
    std::string label = sp->fileName().empty() ? std::string("custom") : "custom \"" + sp->fileName() + "\"";
    if (!link(p, sp->vertexSource(), sp->fragmentSource(), label.c_str())) {
        g.failed = true;
        log("GlRenderer: drawing with the built-in program instead");
        return nullptr;
    }
    g.program = p.name;
    return &(custom_[p.name] = std::move(p));
}

// Returns the GL name after bringing the texture up to date, or 0 when it is too large. revision()
// decides whether there is work at all, and pixelRevision() whether that work includes the pixels.
// The call may bind the texture and keeps boundTexture_ in step.
std::uint32_t GlRenderer::textureName(const Texture2D* t) {
    auto& g = t->gpu();
    bool fresh = g.context != context_ || g.name == 0;
    if (!fresh && g.revision == t->revision()) return g.name;
    if (fresh) {
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        if (t->pixelsWide() > maxSize || t->pixelsHigh() > maxSize) {
            // The record made here has name 0 but the current context id. A later call therefore
            // checks the size again and returns 0, but no longer logs.
            if (g.context != context_)
                log("GlRenderer: texture \"%s\" (%dx%d) exceeds the GL limit %d", t->sourcePath().c_str(),
                    t->pixelsWide(), t->pixelsHigh(), maxSize);
            g = {0, t->revision(), context_};
            return 0;
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        g.name = name;
        g.context = context_;
    }
    glBindTexture(GL_TEXTURE_2D, g.name);
    boundTexture_ = g.name;
    GLint filter = t->antialiased() ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A render target's pixels are drawn on the GPU; its CPU copy only seeds new storage. A
    // change of sampling alone needs no new pixels.
    if (fresh || (!t->hasGpuContents() && g.pixelRevision != t->pixelRevision())) {
        const auto& px = t->pixelsForUpload();
        std::size_t need = static_cast<std::size_t>(t->pixelsWide()) * t->pixelsHigh() * 4;
        std::vector<std::uint8_t> blank;
        const std::uint8_t* data = px.data();
        // glTexImage2D reads width * height * 4 bytes whatever the vector holds, so a short one
        // would be read past its end. A 64x32 texture needs 8192 bytes; with fewer, transparent
        // black is uploaded instead.
        if (px.size() < need) {
            log("GlRenderer: texture \"%s\" has too few pixels; uploaded blank", t->sourcePath().c_str());
            blank.assign(need, 0);
            data = blank.data();
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->pixelsWide(), t->pixelsHigh(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, data);
        g.pixelRevision = t->pixelRevision();
        // Only after the upload, which has copied the data by the time glTexImage2D returns.
        t->releaseCpuPixels();
    }
    g.revision = t->revision();
    return g.name;
}

// True only when this call created or updated the GL texture. False means it was already up to
// date, is a render target, or is too large.
bool GlRenderer::uploadAhead(const Texture2D& t) {
    const auto& g = t.gpu();
    if (g.context == context_ && g.name != 0 && g.revision == t.revision()) return false;
    // Render targets make their storage when they are first drawn into.
    if (t.hasGpuContents()) return false;
    return textureName(&t) != 0;
}

bool GlRenderer::bindTarget(RenderTarget* target) {
    // The texture comes first because its storage must exist before it can be attached to the
    // framebuffer.
    GLuint tex = textureName(target->texture());
    if (!tex) return false;
    auto& g = target->gpu();
    // A framebuffer name from another context is replaced and neither bound nor deleted, since the
    // number has no meaning here. When the new framebuffer is incomplete its name goes back to 0,
    // so the next call tries again.
    if (g.context != context_ || !g.framebuffer) {
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        g.framebuffer = fbo;
        g.context = context_;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            log("GlRenderer: render target %dx%d is incomplete (0x%x)", target->pixelsWide(),
                target->pixelsHigh(), status);
            glDeleteFramebuffers(1, &fbo);
            g.framebuffer = 0;
            return false;
        }
        return true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    return true;
}

// Binds the target and sets its viewport and projection; a null target, or one that cannot be
// bound, selects the screen. The new serial makes each program take the new matrix at its next
// draw. For a target the viewport is in pixels and the projection in points, so 200x100 points on
// 400x200 pixels draws two pixels per point.
void GlRenderer::applyTarget(RenderTarget* target) {
    ++mvpSerial_;
    if (target && bindTarget(target)) {
        glViewport(0, 0, target->pixelsWide(), target->pixelsHigh());
        Size pts = target->sizeInPoints();
        ortho(mvp_, pts.width, pts.height);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    Rect v = viewport();
    // The edges are rounded, not the size, so the far edge lands on its nearest pixel. From 10.4
    // to 20.6 gives 10 to 21, a width of 11, where rounding the width of 10.2 would stop at 20.
    long x0 = std::lround(v.minX()), y0 = std::lround(v.minY());
    long x1 = std::lround(v.maxX()), y1 = std::lround(v.maxY());
    glViewport(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(x1 - x0),
               static_cast<GLsizei>(y1 - y0));
    ortho(mvp_, canvasSize().width, canvasSize().height);
}

void GlRenderer::onBeginFrame(Color4F clearColor) {
    releaseDeadObjects();
    // GL state may have been changed by other code since the last frame, so nothing cached is
    // relied on. This also covers the direct state changes made below.
    invalidateCachedState();
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    Size fb = framebufferSize();
    glViewport(0, 0, static_cast<GLsizei>(std::lround(fb.width)),
               static_cast<GLsizei>(std::lround(fb.height)));
    // The whole framebuffer, so letterbox bars take the clear colour too.
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the colour mask, the depth mask and the scissor box, so what the last draw
    // left has to be lifted before clearing. Depth 1 is the far end, so with GL_LESS anything
    // nearer passes.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    if (screenDepth_) {
        glDepthMask(GL_TRUE);
        glClearDepthf(1);
    }
    glClear(GL_COLOR_BUFFER_BIT | (screenDepth_ ? GL_DEPTH_BUFFER_BIT : 0));
    applyTarget(nullptr);
}

void GlRenderer::onEndFrame() {
    // Hands the queued commands to the GPU without waiting for them; buffers are not swapped here.
    glFlush();
}

void GlRenderer::onPushTarget(RenderTarget* target, bool clear, Color4F clearColor) {
    applyTarget(target);
    if (clear) {
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT);
        // Mask and scissor were changed directly for the clear, so the next submit() must set its
        // own again.
        maskKnown_ = scissorKnown_ = false;
    }
}

void GlRenderer::onPopTarget(RenderTarget* restored) {
    applyTarget(restored);
}

// Program and texture are resolved before the cached bindings are compared, because building
// either one changes what is bound. The draw is dropped if no built-in program can be made or the
// texture has no GL name.
void GlRenderer::submit(const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                        const std::uint16_t* indices, std::size_t indexCount) {
    Program* prog = state.program ? programFor(state.program) : nullptr;
    bool custom = prog != nullptr;
    if (!prog) prog = builtin(state.texture ? kTextured : kColour);
    if (!prog) return;
    GLuint tex = 0;
    if (state.texture) {
        tex = textureName(state.texture);
        if (!tex) return;
    }

    if (boundProgram_ != prog->name) {
        glUseProgram(prog->name);
        boundProgram_ = prog->name;
    }
    // Uniforms belong to the program, so each one remembers the serial of the matrix it last
    // received. Two programs drawn in turn take the matrix once each, and again only after the
    // target has changed. This must follow glUseProgram, as glUniform calls act on the program in
    // use.
    if (prog->mvpSerial != mvpSerial_) {
        if (prog->mvp >= 0) glUniformMatrix4fv(prog->mvp, 1, GL_FALSE, mvp_);
        prog->mvpSerial = mvpSerial_;
    }
    if (custom) {
        std::uint32_t rev = state.program->uniformRevision();
        // uniformsApplied covers the first draw, when the stored revision could equal the current
        // one by chance.
        if (!prog->uniformsApplied || prog->uniformRevision != rev) {
            for (const auto& [name, u] : state.program->uniforms()) {
                auto it = prog->locations.find(name);
                // The location is looked up once per name. A result of -1, for a name the linked
                // program does not use, is remembered too and the value skipped.
                if (it == prog->locations.end())
                    it = prog->locations.emplace(name, glGetUniformLocation(prog->name, name.c_str())).first;
                if (it->second < 0) continue;
                switch (u.components) {
                    case 1:
                        glUniform1fv(it->second, 1, u.value.data());
                        break;
                    case 2:
                        glUniform2fv(it->second, 1, u.value.data());
                        break;
                    case 3:
                        glUniform3fv(it->second, 1, u.value.data());
                        break;
                    default:
                        glUniform4fv(it->second, 1, u.value.data());
                        break;
                }
            }
            prog->uniformRevision = rev;
            prog->uniformsApplied = true;
        }
    }
    // An untextured draw leaves the old binding in place, which costs nothing and may save a bind
    // later.
    if (tex && boundTexture_ != tex) {
        glBindTexture(GL_TEXTURE_2D, tex);
        boundTexture_ = tex;
    }
    // (ONE, ZERO) is no blending at all; saying so spares the rasterizer reading the target.
    int blendOn = state.blend == BlendFunc::disabled() ? 0 : 1;
    if (blendOn_ != blendOn) {
        if (blendOn)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        blendOn_ = blendOn;
    }
    // While blending is off the function is not touched, so blend_ still says what GL holds, and
    // returning to the same function needs no call.
    if (blendOn && !(blend_ == state.blend)) {
        glBlendFunc(state.blend.src, state.blend.dst);
        blend_ = state.blend;
    }
    if (depth_ != static_cast<int>(state.depth)) {
        // With the depth test off GL writes no depth either, so the depth mask can stay as it is.
        // Opaque draws test and write; the remaining pass only tests, so it is hidden behind
        // opaque draws without hiding later ones.
        if (state.depth == DepthPass::None) {
            glDisable(GL_DEPTH_TEST);
        } else {
            glEnable(GL_DEPTH_TEST);
            glDepthMask(state.depth == DepthPass::Opaque ? GL_TRUE : GL_FALSE);
        }
        depth_ = static_cast<int>(state.depth);
    }
    if (!maskKnown_ || !(mask_ == state.colorMask)) {
        const ColorMask& m = state.colorMask;
        glColorMask(m.r, m.g, m.b, m.a);
        mask_ = m;
        maskKnown_ = true;
    }
    if (!scissorKnown_ || !(scissor_ == state.scissor)) {
        const ScissorState& s = state.scissor;
        if (s.enabled) {
            glEnable(GL_SCISSOR_TEST);
            // GL rejects a negative size and would keep the previous box. With zero instead,
            // nothing is drawn.
            glScissor(s.x, s.y, s.width > 0 ? s.width : 0, s.height > 0 ? s.height : 0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        scissor_ = s;
        scissorKnown_ = true;
    }
    // Each draw replaces the whole contents of both buffers, so the driver can give out new
    // storage and need not wait for the GPU to finish with the last batch.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(Vertex)), vertices,
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint16_t)),
                 indices, GL_STREAM_DRAW);
    // The null pointer is offset 0 in the bound index buffer. With 16-bit indices one call can
    // address at most 65536 vertices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
}

// Reads the screen even while a render target is active. Pending draws are flushed first so that
// they are in the picture, and an active target is bound again afterwards.
std::vector<std::uint8_t> GlRenderer::readPixels(int& width, int& height) {
    flush();
    Size fb = framebufferSize();
    width = static_cast<int>(std::lround(fb.width));
    height = static_cast<int>(std::lround(fb.height));
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    std::vector<std::uint8_t> out = readFlipped(width, height);
    if (currentTarget()) applyTarget(currentTarget());
    return out;
}

std::vector<std::uint8_t> GlRenderer::readTargetPixels(RenderTarget* target, int& width, int& height) {
    width = height = 0;
    // A target without a framebuffer in this context has nothing to read, so the result is empty
    // and both sizes stay 0.
    if (!target || target->gpu().context != context_ || !target->gpu().framebuffer) return {};
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, target->gpu().framebuffer);
    width = target->pixelsWide();
    height = target->pixelsHigh();
    std::vector<std::uint8_t> out = readFlipped(width, height);
    // Reading has changed the framebuffer binding, so later draws need the current target, or the
    // screen, bound again.
    applyTarget(currentTarget());
    return out;
}

}  // namespace mz
