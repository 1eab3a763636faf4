// Sprite throughput against the strongest SDL_Renderer peer, in one run, on the same GL driver.
//
// The scene is like the game's: N moving, rotating sprites from one 256 x 256 sheet, half of them
// opaque pictures and half discs with soft alpha edges, interleaved in drawing order, drawn into
// a 1136 x 640 off-screen target with premultiplied blending (ONE, ONE_MINUS_SRC_ALPHA), linear
// filtering chosen before the texture is made, no vsync, glFinish every frame. The peer is
// SDL_Renderer's OpenGL ES 2 back end drawing every sprite of a frame with one SDL_RenderGeometry
// call from the same sheet. The two take turns on this thread, each on its own GL context; every
// frame checks (through EGL itself) that the side drawing has its own context current, and the
// bench fails if it ever had not. In the same run it measures the machine's raw fill rate
// (full-screen textured quads, blending off) and gives the sprite pixels per second of each side
// as a share of it.
//
// At each sprite count the two run in alternating rounds; a round is kFrames frames, a figure is
// the median of kRounds rounds. Main-thread CPU per sprite is what the renderer controls
// (llvmpipe rasterizes on its own threads; vertex work and binning stay on this one).
//
//   bench_render [ROUNDS]     (SDL needs a video driver: a display, e.g. under `xvfb-run -a`)
//   MZ_BENCH_DUMP=DIR         also writes one frame of each side at 500 sprites as DIR/{ours,sdl}.ppm

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr int kWidth = 1136, kHeight = 640;  // pixels; the canvas is 568 x 320 points at 2x
constexpr float kCanvasW = 568, kCanvasH = 320;
constexpr int kSheet = 256, kCell = 64;  // 4 x 4 frames of 64 x 64 pixels (32 x 32 points)
constexpr int kOpaqueCells = 8;          // rows 0-1 opaque pictures, rows 2-3 soft-edged discs
constexpr int kInset = 1;                // opaque frames are drawn 1 px inside their cell
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kFrames = 40, kWarmUp = 4;
int kRounds = 5;

// Premultiplied RGBA sheet: eight opaque patterned squares, eight discs with a 2 px soft edge.
std::vector<std::uint8_t> makeSheet() {
    std::vector<std::uint8_t> px(kSheet * kSheet * 4);
    for (int y = 0; y < kSheet; ++y)
        for (int x = 0; x < kSheet; ++x) {
            int cell = (y / kCell) * 4 + x / kCell;
            int cx = x % kCell, cy = y % kCell;
            float dx = static_cast<float>(cx) - 31.5f, dy = static_cast<float>(cy) - 31.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            float alpha = cell < kOpaqueCells ? 1.f : std::clamp((31.f - d) / 2.f, 0.f, 1.f);
            auto a = static_cast<unsigned>(std::lround(alpha * 255));
            unsigned rgb[3] = {static_cast<unsigned>(60 + cell * 12), static_cast<unsigned>(255 - cell * 10),
                               static_cast<unsigned>(((cx / 8 + cy / 8) % 2) * 120 + cx)};
            std::uint8_t* p = px.data() + (y * kSheet + x) * 4;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(rgb[c] * a / 255);
            p[3] = static_cast<std::uint8_t>(a);
        }
    return px;
}

// A cell's frame in sheet pixels.
struct Frame {
    int x, y, w, h;
};
Frame frameOf(int cell) {
    int x = (cell % 4) * kCell, y = (cell / 4) * kCell;
    if (cell < kOpaqueCells) return {x + kInset, y + kInset, kCell - 2 * kInset, kCell - 2 * kInset};
    return {x, y, kCell, kCell};
}
mz::Rect pointsOf(const Frame& f) {
    return {static_cast<float>(f.x) / 2, static_cast<float>(f.y) / 2, static_cast<float>(f.w) / 2,
            static_cast<float>(f.h) / 2};
}

struct Mover {
    float x, y, vx, vy, angle, spin;
    int cell;
};

// Even movers are opaque pictures, odd ones discs, so the two kinds interleave in drawing order.
std::vector<Mover> makeMovers(int n) {
    std::vector<Mover> m(static_cast<std::size_t>(n));
    std::uint32_t seed = 12345;
    auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.f;
    };
    for (std::size_t i = 0; i < m.size(); ++i) {
        int pick = static_cast<int>(rnd() * 8) % 8;
        m[i] = {rnd() * kCanvasW,
                rnd() * kCanvasH,
                (rnd() - 0.5f) * 200,
                (rnd() - 0.5f) * 200,
                rnd() * 360,
                (rnd() - 0.5f) * 360,
                i % 2 == 0 ? pick : kOpaqueCells + pick};
    }
    return m;
}

// Pixels one frame of the movers covers (every sprite's whole quad).
double coveredPixels(const std::vector<Mover>& movers) {
    double sum = 0;
    for (const Mover& m : movers) {
        Frame f = frameOf(m.cell);
        sum += static_cast<double>(f.w) * f.h;
    }
    return sum;
}

void step(std::vector<Mover>& movers, float dt) {
    for (auto& s : movers) {
        s.x += s.vx * dt;
        s.y += s.vy * dt;
        if (s.x < 0 || s.x > kCanvasW) s.vx = -s.vx;
        if (s.y < 0 || s.y > kCanvasH) s.vy = -s.vy;
        s.angle += s.spin * dt;
    }
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Sample {
    double frameMs = 0, cpuMs = 0;  // per frame: wall, and CPU of this thread
};

template <class Scene>
Sample measure(Scene& scene, int frames = kFrames) {
    for (int i = 0; i < kWarmUp; ++i) scene.frame();
    double c0 = threadCpuMs();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) scene.frame();
    auto t1 = std::chrono::steady_clock::now();
    double c1 = threadCpuMs();
    return {std::chrono::duration<double, std::milli>(t1 - t0).count() / frames, (c1 - c0) / frames};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void writePpm(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) std::fwrite(rgba.data() + i, 1, 3, f);
    std::fclose(f);
}

// Frames drawn while the other side's context was current; any one voids the figures.
struct ContextCheck {
    const char* side;
    int wrong = 0, frames = 0;
    void frame(bool ownIsCurrent) {
        ++frames;
        if (!ownIsCurrent) ++wrong;
    }
};

// ---------------------------------------------------------------- ours

struct GlScene {
    std::unique_ptr<mz::EglContext> egl;
    std::unique_ptr<mz::GlRenderer> renderer;
    mz::RefPtr<mz::Texture2D> sheet;
    mz::RefPtr<mz::Node> root;
    std::vector<mz::Sprite*> sprites;
    std::vector<Mover> movers;
    ContextCheck check{"ours"};

    bool init() {
        egl = mz::EglContext::createHeadless(kWidth, kHeight);
        if (!egl) return false;
        renderer = mz::GlRenderer::create(egl->framebuffer());
        if (!renderer) return false;
        renderer->setCanvas({kCanvasW, kCanvasH}, {0, 0, kWidth, kHeight}, {kWidth, kHeight});
        mz::Image img;
        img.initWithPixels(kSheet, kSheet, makeSheet(), true);
        sheet = mz::Texture2D::createWithImage(std::move(img), 2);
        sheet->setAntiAliasTexParameters();  // linear, before the first upload
        return true;
    }
    void populate(int n) {
        root = mz::Node::create();
        sprites.clear();
        movers = makeMovers(n);
        for (const Mover& m : movers) {
            auto s = mz::Sprite::createWithTexture(sheet.get(), pointsOf(frameOf(m.cell)));
            root->addChild(s.get());
            sprites.push_back(s.get());
        }
    }
    void frame() {
        egl->makeCurrent();
        check.frame(egl->isCurrent());
        step(movers, 1.f / 60);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            sprites[i]->setPosition({movers[i].x, movers[i].y});
            sprites[i]->setRotation(movers[i].angle);
        }
        renderer->beginFrame({0.2f, 0.3f, 0.4f, 1});
        root->visit(*renderer, mz::AffineTransform::identity());
        renderer->endFrame();
        glFinish();  // count the rasterizer's work, not just the submission
    }
    std::vector<std::uint8_t> pixels(int& w, int& h) {
        egl->makeCurrent();
        return renderer->readPixels(w, h);
    }
};

// The machine's raw fill rate: full-screen quads of an opaque frame, blending off, on our
// context and shader. The marginal cost of extra quads is the fill; the frame's fixed costs
// (clear, finish, submission) drop out.
struct FillScene {
    GlScene& gl;
    mz::RefPtr<mz::Node> root;
    void populate(int quads) {
        root = mz::Node::create();
        mz::Rect r = pointsOf(frameOf(0));
        for (int i = 0; i < quads; ++i) {
            auto s = mz::Sprite::createWithTexture(gl.sheet.get(), r);
            s->setBlendFunc(mz::BlendFunc::disabled());
            s->setPosition({kCanvasW / 2, kCanvasH / 2});
            s->setScaleX(kCanvasW / r.size.width);
            s->setScaleY(kCanvasH / r.size.height);
            root->addChild(s.get());
        }
    }
    void frame() {
        gl.egl->makeCurrent();
        gl.check.frame(gl.egl->isCurrent());
        gl.renderer->beginFrame({0, 0, 0, 1});
        root->visit(*gl.renderer, mz::AffineTransform::identity());
        gl.renderer->endFrame();
        glFinish();
    }
};

// ---------------------------------------------------------------- SDL_Renderer, batched

struct SdlScene {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    SDL_Texture* sheet = nullptr;
    void (*finish)() = nullptr;
    std::vector<Mover> movers;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::string name;
    ContextCheck check{"SDL"};

    bool init() {
        // The filter is chosen before the texture is made (SDL reads it at creation).
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!window) return false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) return false;
        context = SDL_GL_GetCurrentContext();
        finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        // The same 1136 x 640 off-screen target as ours.
        target =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        if (!target || !finish || !context) return false;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        name = info.name;
        std::vector<std::uint8_t> px = makeSheet();
        sheet =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSheet, kSheet);
        if (!sheet) return false;
        SDL_UpdateTexture(sheet, nullptr, px.data(), kSheet * 4);
        SDL_SetTextureScaleMode(sheet, SDL_ScaleModeLinear);
        // Premultiplied blending, as ours; the bench fails rather than compare unlike blending.
        SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        return SDL_SetTextureBlendMode(sheet, premultiplied) == 0;
    }
    ~SdlScene() {
        if (sheet) SDL_DestroyTexture(sheet);
        if (target) SDL_DestroyTexture(target);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    void populate(int n) {
        movers = makeMovers(n);
        vertices.resize(movers.size() * 4);
        indices.resize(movers.size() * 6);
    }
    void makeCurrent() {
        // Our EGL context was made current behind SDL's back, so SDL's record of the current
        // context is stale and SDL_GL_MakeCurrent(window, context) alone would do nothing.
        // Releasing through SDL first makes the second call really bind SDL's context.
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_MakeCurrent(window, context);
        check.frame(eglGetCurrentContext() == static_cast<EGLContext>(context));
    }
    void frame() {
        makeCurrent();
        SDL_SetRenderTarget(renderer, target);
        step(movers, 1.f / 60);
        SDL_SetRenderDrawColor(renderer, 51, 77, 102, 255);
        SDL_RenderClear(renderer);
        const float inv = 1.f / kSheet;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const Mover& m = movers[i];
            Frame f = frameOf(m.cell);
            // Canvas points (y up) to target pixels (y down), centred on the mover, turned
            // clockwise on screen as our sprites are.
            float cx = m.x * 2, cy = (kCanvasH - m.y) * 2;
            float rad = m.angle * 3.14159265f / 180.f, c = std::cos(rad), s = std::sin(rad);
            float hw = static_cast<float>(f.w) / 2, hh = static_cast<float>(f.h) / 2;
            float x0 = static_cast<float>(f.x) * inv, x1 = static_cast<float>(f.x + f.w) * inv;
            float y0 = static_cast<float>(f.y) * inv, y1 = static_cast<float>(f.y + f.h) * inv;
            const float corner[4][4] = {
                {-hw, -hh, x0, y0}, {hw, -hh, x1, y0}, {-hw, hh, x0, y1}, {hw, hh, x1, y1}};
            SDL_Vertex* v = &vertices[i * 4];
            for (int k = 0; k < 4; ++k) {
                v[k].position = {cx + corner[k][0] * c - corner[k][1] * s,
                                 cy + corner[k][0] * s + corner[k][1] * c};
                v[k].color = {255, 255, 255, 255};
                v[k].tex_coord = {corner[k][2], corner[k][3]};
            }
            int b = static_cast<int>(i * 4);
            int* idx = &indices[i * 6];
            idx[0] = b;
            idx[1] = b + 1;
            idx[2] = b + 2;
            idx[3] = b + 3;
            idx[4] = b + 2;
            idx[5] = b + 1;
        }
        SDL_RenderGeometry(renderer, sheet, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderFlush(renderer);
        finish();
    }
    std::vector<std::uint8_t> pixels() {
        makeCurrent();
        SDL_SetRenderTarget(renderer, target);
        std::vector<std::uint8_t> out(static_cast<std::size_t>(kWidth) * kHeight * 4);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, out.data(), kWidth * 4);
        return out;
    }
};

// Largest count whose frame fits the budget, by linear interpolation between the measured points.
double capacityFrom(const std::vector<int>& counts, const std::vector<double>& ms) {
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (ms[i] <= kBudgetMs) continue;
        if (i == 0) return counts[0] * kBudgetMs / ms[0];
        double f = (kBudgetMs - ms[i - 1]) / (ms[i] - ms[i - 1]);
        return counts[i - 1] + f * (counts[i] - counts[i - 1]);
    }
    return counts.back();  // fits at every count measured
}

// Mean absolute difference per channel of two frames (RGBA, the same size).
double meanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size() || a.empty()) return 255;
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
    return sum / static_cast<double>(a.size());
}

}  // namespace

int main(int argc, char** argv) {
    mz::setLogToStderr(true);
    if (argc > 1) kRounds = std::max(1, std::atoi(argv[1]));
    GlScene gl;
    if (!gl.init()) {
        std::fprintf(stderr, "bench_render: no headless GL context (%s)\n",
                     mz::EglContext::lastError().c_str());
        return 1;
    }
    // SDL's context through EGL as well, so the two contexts can take turns on this thread.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_render: SDL video unavailable (%s); run under xvfb-run -a\n",
                     SDL_GetError());
        return 1;
    }
    SdlScene peer;
    if (!peer.init() || peer.name != "opengles2") {
        std::fprintf(stderr,
                     "bench_render: no SDL_Renderer opengles2 back end with premultiplied blending (%s, got "
                     "\"%s\")\n",
                     SDL_GetError(), peer.name.c_str());
        return 1;
    }

    // Both sides must draw the same picture: one frame each at 500 sprites, compared.
    {
        gl.populate(500);
        peer.populate(500);
        gl.frame();
        peer.frame();
        int w = 0, h = 0;
        std::vector<std::uint8_t> ours = gl.pixels(w, h), theirs = peer.pixels();
        double diff = meanDifference(ours, theirs);
        std::printf("One frame of 500 sprites, ours vs SDL: mean difference %.2f of 255 per channel\n", diff);
        if (const char* dir = std::getenv("MZ_BENCH_DUMP")) {
            writePpm(std::string(dir) + "/ours.ppm", ours, w, h);
            writePpm(std::string(dir) + "/sdl.ppm", theirs, kWidth, kHeight);
        }
        if (diff > 2) {
            std::fprintf(stderr, "bench_render: the two sides draw different pictures\n");
            return 1;
        }
    }

    // Raw fill rate: the marginal cost of 8 more full-screen opaque quads (2 -> 10 per frame).
    FillScene fill{gl, nullptr};
    std::vector<double> fillMs;
    for (int r = 0; r < 2 * kRounds; ++r) {
        fill.populate(2);
        double few = measure(fill, 20).frameMs;
        fill.populate(10);
        double many = measure(fill, 20).frameMs;
        fillMs.push_back((many - few) / 8);
    }
    double msPerScreen = median(fillMs);
    double rawFill = msPerScreen > 0 ? kWidth * kHeight / msPerScreen * 1000 : 0;  // pixels per second
    std::printf(
        "Raw fill rate (full-screen textured quads, blending off): %.0f Mpixel/s (%.2f ms per screen)\n\n",
        rawFill / 1e6, msPerScreen);

    std::printf(
        "Mixed scene (half opaque, half soft-edged sprites, interleaved) at %dx%d off screen, linear\n"
        "filter, premultiplied blend, no vsync, glFinish per frame; median of %d alternating rounds of %d\n"
        "frames (on %s); peer: SDL_Renderer %s, one SDL_RenderGeometry call per frame:\n\n",
        kWidth, kHeight, kRounds, kFrames, gl.egl->rendererName().c_str(), peer.name.c_str());
    std::printf("  %7s | %9s %9s | %9s %9s | %9s %9s\n", "sprites", "ours ms", "SDL ms", "ours CPU",
                "SDL CPU", "ours fill", "SDL fill");
    std::printf("  %7s | %9s %9s | %9s %9s | %9s %9s\n", "", "/frame", "/frame", "us/sprite", "us/sprite",
                "% raw", "% raw");
    const std::vector<int> allCounts = {250, 500, 1000, 1500, 2000, 3000, 4000, 6000, 8000};
    std::vector<int> counts;
    std::vector<double> oursMs, peerMs, oursCpu, peerCpu;
    double pixelsPerSprite = 0;
    for (int n : allCounts) {
        gl.populate(n);
        peer.populate(n);
        pixelsPerSprite = coveredPixels(gl.movers) / n;
        std::vector<double> a, b, ac, bc;
        for (int r = 0; r < kRounds; ++r) {
            // Alternate which one goes first, so drift in the machine's load hits both alike.
            Sample x, y;
            if (r % 2 == 0) {
                x = measure(gl);
                y = measure(peer);
            } else {
                y = measure(peer);
                x = measure(gl);
            }
            a.push_back(x.frameMs);
            ac.push_back(x.cpuMs);
            b.push_back(y.frameMs);
            bc.push_back(y.cpuMs);
        }
        counts.push_back(n);
        oursMs.push_back(median(a));
        peerMs.push_back(median(b));
        oursCpu.push_back(median(ac) * 1000.0 / n);
        peerCpu.push_back(median(bc) * 1000.0 / n);
        auto share = [&](double ms) {
            return rawFill > 0 ? n * pixelsPerSprite / (ms / 1000) / rawFill * 100 : 0;
        };
        std::printf("  %7d | %9.2f %9.2f | %9.2f %9.2f | %9.0f %9.0f\n", n, oursMs.back(), peerMs.back(),
                    oursCpu.back(), peerCpu.back(), share(oursMs.back()), share(peerMs.back()));
        std::fflush(stdout);
        if (oursMs.back() > 2 * kBudgetMs && peerMs.back() > 2 * kBudgetMs) break;
    }
    double ours = capacityFrom(counts, oursMs), sdl = capacityFrom(counts, peerMs);
    std::vector<double> cpuRatio;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (peerCpu[i] > 0) cpuRatio.push_back(oursCpu[i] / peerCpu[i]);
    auto fillShare = [&](double capacity) {
        return rawFill > 0 ? capacity * pixelsPerSprite / (kBudgetMs / 1000) / rawFill * 100 : 0;
    };
    std::printf("\n  %-42s | %9s | %11s | %7s | %s\n", "", "ours", "SDL batched", "ratio", "goal");
    std::printf("  %-42s | %9.0f | %11.0f | %6.2fx | >= 1.3x\n", "sprites within 16.7 ms", ours, sdl,
                sdl > 0 ? ours / sdl : 0.0);
    std::printf("  %-42s | %9.2f | %11.2f | %6.2fx | <= 0.5x\n", "main-thread CPU per sprite, us (median)",
                median(oursCpu), median(peerCpu), median(cpuRatio));
    std::printf("  %-42s | %8.0f%% | %10.0f%% | %7s | >= 70%% (ours)\n",
                "sprite pixels/s at that count, of raw fill", fillShare(ours), fillShare(sdl), "");

    bool honest = true;
    for (const ContextCheck* c : {&gl.check, &peer.check}) {
        std::printf("  context check, %s: own context current in %d of %d frames\n", c->side,
                    c->frames - c->wrong, c->frames);
        if (c->wrong) honest = false;
    }
    SDL_Quit();
    if (!honest) {
        std::fprintf(stderr, "bench_render: a side drew with the other's GL context current; figures void\n");
        return 1;
    }
    return 0;
}
