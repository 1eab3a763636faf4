// Sprite throughput, like for like: N moving, rotating sprites from one 256 x 256 sheet,
// premultiplied alpha blended (ONE, ONE_MINUS_SRC_ALPHA), linear filtering chosen before the
// texture is made, drawn into a 1136 x 640 off-screen target without vsync and finished with
// glFinish every frame, by our GL renderer and by SDL_Renderer's OpenGL ES 2 back end on the same
// GL driver (llvmpipe in CI). At each sprite count the two run in alternating rounds; a round is
// kFrames frames, a figure is the median of kRounds rounds. Besides the frame time it reports the
// CPU time of the main thread per frame and 1,000 sprites (what the batching controls; llvmpipe
// rasterizes on its own threads), the largest count within a 60 Hz frame for each, and, labelled
// as such, SDL's software renderer on the CPU alone.
//
//   bench_render [ROUNDS]     (SDL needs a video driver: a display, e.g. under `xvfb-run -a`)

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
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kFrames = 40, kWarmUp = 4;
int kRounds = 5;

// Premultiplied RGBA sheet of 16 coloured discs.
std::vector<std::uint8_t> makeSheet() {
    std::vector<std::uint8_t> px(kSheet * kSheet * 4);
    for (int y = 0; y < kSheet; ++y)
        for (int x = 0; x < kSheet; ++x) {
            int cell = (y / kCell) * 4 + x / kCell;
            float dx = static_cast<float>(x % kCell) - 31.5f, dy = static_cast<float>(y % kCell) - 31.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            std::uint8_t* p = px.data() + (y * kSheet + x) * 4;
            unsigned a = d < 30 ? 255 : (d < 32 ? 128 : 0);
            unsigned rgb[3] = {static_cast<unsigned>(60 + cell * 12), static_cast<unsigned>(255 - cell * 10),
                               static_cast<unsigned>((x % kCell) * 4)};
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(rgb[c] * a / 255);
            p[3] = static_cast<std::uint8_t>(a);
        }
    return px;
}

struct Mover {
    float x, y, vx, vy, angle, spin;
    int cell;
};

std::vector<Mover> makeMovers(int n) {
    std::vector<Mover> m(static_cast<std::size_t>(n));
    std::uint32_t seed = 12345;
    auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.f;
    };
    for (auto& s : m)
        s = {rnd() * kCanvasW,
             rnd() * kCanvasH,
             (rnd() - 0.5f) * 200,
             (rnd() - 0.5f) * 200,
             rnd() * 360,
             (rnd() - 0.5f) * 360,
             static_cast<int>(rnd() * 16) % 16};
    return m;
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
Sample measure(Scene& scene) {
    for (int i = 0; i < kWarmUp; ++i) scene.frame();
    double c0 = threadCpuMs();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) scene.frame();
    auto t1 = std::chrono::steady_clock::now();
    double c1 = threadCpuMs();
    return {std::chrono::duration<double, std::milli>(t1 - t0).count() / kFrames, (c1 - c0) / kFrames};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// ---------------------------------------------------------------- ours

struct GlScene {
    std::unique_ptr<mz::EglContext> egl;
    std::unique_ptr<mz::GlRenderer> renderer;
    mz::RefPtr<mz::Texture2D> sheet;
    mz::RefPtr<mz::Node> root;
    std::vector<mz::Sprite*> sprites;
    std::vector<Mover> movers;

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
            float cx = static_cast<float>(m.cell % 4) * 32, cy = static_cast<float>(m.cell / 4) * 32;
            auto s = mz::Sprite::createWithTexture(sheet.get(), mz::Rect(cx, cy, 32, 32));
            root->addChild(s.get());
            sprites.push_back(s.get());
        }
    }
    void frame() {
        egl->makeCurrent();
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
};

// ---------------------------------------------------------------- SDL_Renderer

struct SdlScene {
    bool software = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    SDL_Texture* sheet = nullptr;
    void (*finish)() = nullptr;
    std::vector<Mover> movers;
    std::string name;

    bool init(bool soft) {
        software = soft;
        // The filter is chosen before the texture is made (SDL reads it at creation).
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (software) {
            surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!surface) return false;
            renderer = SDL_CreateSoftwareRenderer(surface);
        } else {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
            SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
            window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            if (!window) return false;
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (!renderer) return false;
            context = SDL_GL_GetCurrentContext();
            finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
            // The same 1136 x 640 off-screen target as ours.
            target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kWidth,
                                       kHeight);
            if (!target || !finish) return false;
        }
        if (!renderer) return false;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        name = info.name;
        std::vector<std::uint8_t> px = makeSheet();
        sheet =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSheet, kSheet);
        if (!sheet) return false;
        SDL_UpdateTexture(sheet, nullptr, px.data(), kSheet * 4);
        SDL_SetTextureScaleMode(sheet, SDL_ScaleModeLinear);
        // Premultiplied blending, as ours.
        SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        if (SDL_SetTextureBlendMode(sheet, premultiplied) != 0)
            SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
        return true;
    }
    ~SdlScene() {
        if (sheet) SDL_DestroyTexture(sheet);
        if (target) SDL_DestroyTexture(target);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }
    void populate(int n) { movers = makeMovers(n); }
    void frame() {
        if (!software) {
            // Our context was current in between; SDL only rebinds its own when told.
            SDL_GL_MakeCurrent(window, context);
            SDL_SetRenderTarget(renderer, target);
        }
        step(movers, 1.f / 60);
        SDL_SetRenderDrawColor(renderer, 51, 77, 102, 255);
        SDL_RenderClear(renderer);
        for (const Mover& m : movers) {
            SDL_Rect src{(m.cell % 4) * kCell, (m.cell / 4) * kCell, kCell, kCell};
            // Canvas points (y up) to target pixels (y down), centred on the mover.
            SDL_FRect dst{m.x * 2 - kCell / 2.f, (kCanvasH - m.y) * 2 - kCell / 2.f, kCell, kCell};
            SDL_RenderCopyExF(renderer, sheet, &src, &dst, m.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer);
        if (finish) finish();
    }
};

// Largest count whose frame fits the budget, by linear interpolation between the measured points.
int capacityFrom(const std::vector<int>& counts, const std::vector<double>& ms) {
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (ms[i] <= kBudgetMs) continue;
        if (i == 0) return static_cast<int>(counts[0] * kBudgetMs / ms[0]);
        double f = (kBudgetMs - ms[i - 1]) / (ms[i] - ms[i - 1]);
        return static_cast<int>(counts[i - 1] + f * (counts[i] - counts[i - 1]));
    }
    return counts.back();  // fits at every count measured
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
    SdlScene peer, soft;
    if (!peer.init(false) || peer.name != "opengles2") {
        std::fprintf(stderr, "bench_render: no SDL_Renderer opengles2 back end (%s, got \"%s\")\n",
                     SDL_GetError(), peer.name.c_str());
        return 1;
    }
    bool haveSoft = soft.init(true);

    const std::vector<int> counts = {500, 1000, 2000, 3000, 4000, 6000};
    std::vector<double> oursMs, peerMs, softMs;
    std::vector<double> oursCpu, peerCpu;
    std::printf(
        "Sprites at %dx%d off screen, linear filter, premultiplied blend, no vsync, glFinish per frame;\n"
        "median of %d alternating rounds of %d frames (ours on %s):\n\n",
        kWidth, kHeight, kRounds, kFrames, gl.egl->rendererName().c_str());
    std::printf("  %7s | %10s %10s | %10s %10s | %12s\n", "sprites", "ours ms", "SDL ms", "ours CPU",
                "SDL CPU", "SDL soft ms");
    std::printf("  %7s | %10s %10s | %10s %10s | %12s\n", "", "per frame", "per frame", "ms/1000", "ms/1000",
                "");
    for (int n : counts) {
        gl.populate(n);
        peer.populate(n);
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
        double s = 0;
        if (haveSoft && n <= 4000) {
            soft.populate(n);
            s = measure(soft).frameMs;
        }
        oursMs.push_back(median(a));
        peerMs.push_back(median(b));
        oursCpu.push_back(median(ac) * 1000.0 / n);
        peerCpu.push_back(median(bc) * 1000.0 / n);
        softMs.push_back(s);
        std::printf("  %7d | %10.2f %10.2f | %10.3f %10.3f | %12s\n", n, oursMs.back(), peerMs.back(),
                    oursCpu.back(), peerCpu.back(), s > 0 ? std::to_string(s).substr(0, 6).c_str() : "-");
        std::fflush(stdout);
    }
    int ours = capacityFrom(counts, oursMs), sdl = capacityFrom(counts, peerMs);
    std::printf("\n  sprites within %.1f ms: ours %d, SDL_Renderer opengles2 %d: %.2fx (goal >= 1.3x)\n",
                kBudgetMs, ours, sdl, sdl > 0 ? static_cast<double>(ours) / sdl : 0.0);
    std::vector<double> cpuRatio;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (peerCpu[i] > 0) cpuRatio.push_back(oursCpu[i] / peerCpu[i]);
    std::printf("  main-thread CPU per sprite, ours / SDL: median %.2fx (goal <= 0.5x)\n", median(cpuRatio));
    if (haveSoft) {
        std::vector<int> sc;
        std::vector<double> sm;
        for (std::size_t i = 0; i < counts.size(); ++i)
            if (softMs[i] > 0) {
                sc.push_back(counts[i]);
                sm.push_back(softMs[i]);
            }
        std::printf("  (SDL_Renderer software, on the CPU alone, single-threaded: %d sprites)\n",
                    capacityFrom(sc, sm));
    }
    SDL_Quit();
    return 0;
}
