// Sprite throughput: N moving, rotating sprites from one sheet, drawn off screen at 1136 x 640
// with the GL renderer (on whatever EGL device there is, llvmpipe in CI) and, as the peer in
// the same run, with SDL2's software SDL_Renderer on a surface. Prints the largest N each one
// draws within a 60 Hz frame budget and the ratio of the two.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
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

// Straight-alpha RGBA sheet of 16 coloured discs.
std::vector<std::uint8_t> makeSheet() {
    std::vector<std::uint8_t> px(kSheet * kSheet * 4);
    for (int y = 0; y < kSheet; ++y)
        for (int x = 0; x < kSheet; ++x) {
            int cell = (y / kCell) * 4 + x / kCell;
            float dx = static_cast<float>(x % kCell) - 31.5f, dy = static_cast<float>(y % kCell) - 31.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            std::uint8_t* p = px.data() + (y * kSheet + x) * 4;
            p[0] = static_cast<std::uint8_t>(60 + cell * 12);
            p[1] = static_cast<std::uint8_t>(255 - cell * 10);
            p[2] = static_cast<std::uint8_t>((x % kCell) * 4);
            p[3] = d < 30 ? 255 : (d < 32 ? 128 : 0);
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

template <class DrawFrame>
double meanFrameMs(DrawFrame&& draw, int frames = 12) {
    for (int i = 0; i < 2; ++i) draw();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) draw();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / frames;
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
        std::vector<std::uint8_t> px = makeSheet();
        for (std::size_t i = 0; i < px.size(); i += 4)
            for (int c = 0; c < 3; ++c) px[i + c] = static_cast<std::uint8_t>(px[i + c] * px[i + 3] / 255);
        mz::Image img;
        img.initWithPixels(kSheet, kSheet, std::move(px), true);
        sheet = mz::Texture2D::createWithImage(std::move(img), 2);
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

// ---------------------------------------------------------------- peer

struct SdlScene {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* sheet = nullptr;
    std::vector<Mover> movers;

    bool init() {
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!target) return false;
        renderer = SDL_CreateSoftwareRenderer(target);
        if (!renderer) return false;
        std::vector<std::uint8_t> px = makeSheet();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kSheet, kSheet, 32, kSheet * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
        sheet = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (!sheet) return false;
        SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        return true;
    }
    ~SdlScene() {
        if (sheet) SDL_DestroyTexture(sheet);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
    }
    void populate(int n) { movers = makeMovers(n); }
    void frame() {
        step(movers, 1.f / 60);
        SDL_SetRenderDrawColor(renderer, 51, 77, 102, 255);
        SDL_RenderClear(renderer);
        for (const Mover& m : movers) {
            SDL_Rect src{(m.cell % 4) * kCell, (m.cell / 4) * kCell, kCell, kCell};
            // Canvas points (y up) to surface pixels (y down), centred on the mover.
            SDL_FRect dst{m.x * 2 - kCell / 2.f, (kCanvasH - m.y) * 2 - kCell / 2.f, kCell, kCell};
            SDL_RenderCopyExF(renderer, sheet, &src, &dst, m.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
    }
};

// Largest sprite count whose mean frame fits the budget: doubling, then bisection.
template <class Scene>
int capacity(Scene& scene, double* msAtCapacity) {
    auto ms = [&](int n) {
        scene.populate(n);
        return meanFrameMs([&] { scene.frame(); });
    };
    int lo = 0, hi = 64;
    double loMs = 0;
    while (hi <= 1 << 20) {
        double t = ms(hi);
        if (t > kBudgetMs) break;
        lo = hi;
        loMs = t;
        hi *= 2;
    }
    for (int i = 0; i < 7 && hi - lo > lo / 50 + 1; ++i) {
        int mid = (lo + hi) / 2;
        double t = ms(mid);
        if (t <= kBudgetMs) {
            lo = mid;
            loMs = t;
        } else {
            hi = mid;
        }
    }
    *msAtCapacity = loMs;
    return lo;
}

GlScene* g_gl = nullptr;
SdlScene* g_sdl = nullptr;

void BM_GlSprites(benchmark::State& state) {
    if (!g_gl) {
        state.SkipWithError("no headless GL context");
        return;
    }
    g_gl->populate(static_cast<int>(state.range(0)));
    for (auto _ : state) g_gl->frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SdlSoftwareSprites(benchmark::State& state) {
    g_sdl->populate(static_cast<int>(state.range(0)));
    for (auto _ : state) g_sdl->frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_GlSprites)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlSoftwareSprites)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    mz::setLogToStderr(true);
    GlScene gl;
    bool haveGl = gl.init();
    if (haveGl) g_gl = &gl;
    SdlScene sdl;
    if (!sdl.init()) {
        std::fprintf(stderr, "bench_render: SDL software renderer unavailable: %s\n", SDL_GetError());
        return 1;
    }
    g_sdl = &sdl;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nSprites per frame within %.1f ms at %dx%d (moving, rotating, one 256x256 sheet):\n",
                kBudgetMs, kWidth, kHeight);
    if (!haveGl) {
        std::printf("  GL renderer: no headless GL context (%s)\n", mz::EglContext::lastError().c_str());
        return 1;
    }
    double glMs = 0, sdlMs = 0;
    int ours = capacity(gl, &glMs);
    int peer = capacity(sdl, &sdlMs);
    std::printf("  GlRenderer on %-28s %7d sprites (%.2f ms/frame)\n", (gl.egl->rendererName() + ":").c_str(),
                ours, glMs);
    std::printf("  SDL_Renderer (software)             %7d sprites (%.2f ms/frame)\n", peer, sdlMs);
    std::printf("  ratio ours / peer: %.2fx (goal >= 1.5x)\n",
                peer > 0 ? static_cast<double>(ours) / peer : 0.0);
    return 0;
}
