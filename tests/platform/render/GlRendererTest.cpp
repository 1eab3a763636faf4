// Screenshot tests of the GL back end on an off-screen context: expected pixels are computed
// from the scene's geometry, never taken from an earlier run.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/director/Director.h"
#include "platform/render/GpuReleaseQueue.h"
#include "platform/render/Image.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Layer.h"
#include "platform/scene/LayerGradient.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/platform/render/GlTestSupport.h"

namespace mz {
namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kYellow{255, 255, 0, 255};

// Clips its children to a canvas rectangle with the renderer's scissor, as a clipping node does.
class ScissorNode : public Node {
public:
    static RefPtr<ScissorNode> create(Rect r) {
        RefPtr<ScissorNode> n(new ScissorNode());
        n->rect_ = r;
        return n;
    }
    // Saves the current scissor and puts it back after the children, so siblings drawn later are
    // not clipped. The rectangle is in canvas coordinates and is not passed through parentToWorld:
    // moving this node moves its children but not the clip.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override {
        ScissorState saved = renderer.scissor();
        renderer.setScissor(renderer.scissorForCanvasRect(rect_));
        // Draws with the clip must be issued between the two setScissor calls, which is why the
        // whole subtree is visited here.
        Node::visit(renderer, parentToWorld);
        renderer.setScissor(saved);
    }

private:
    Rect rect_;
};

class GlRendererTest : public GlFixture {};

TEST_F(GlRendererTest, ColouredQuadLandsOnCanvasPixelsWithLetterbox) {
    // 40 x 16 canvas in a 100 x 32 frame: show-all scale 2, bars of 10 pixels left and right.
    useFrame(100, 32, 40, 16);
    // A blue clear colour under a green layer that fills the canvas makes the bars and the empty
    // canvas distinguishable.
    Director::shared().setClearColor({0, 0, 1, 1});
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({0, 255, 0, 255}, 40, 16).get());
    auto quad = LayerColor::create({255, 0, 0, 255}, 10, 5);
    // Canvas (5, 3) maps to pixel x 10 + 5 x 2 = 20 and y 3 x 2 = 6. The far corner (15, 8) maps
    // to (40, 16), which is already outside.
    quad->setPosition({5, 3});
    scene->addChild(quad.get());
    run(scene.get());
    Frame f = drawAndRead();
    // The size is asserted first because the lookups below depend on it.
    ASSERT_EQ(f.width, 100);
    ASSERT_EQ(f.height, 32);
    struct Case {
        int x, y;
        Rgba want;
    } cases[] = {
        {5, 16, kBlue},  {95, 16, kBlue},  {9, 0, kBlue},   {90, 31, kBlue},   // bars
        {10, 0, kGreen}, {89, 31, kGreen}, {19, 6, kGreen}, {20, 5, kGreen},   // canvas
        {20, 6, kRed},   {39, 15, kRed},   {40, 6, kGreen}, {20, 16, kGreen},  // the quad: x 20..39, y 6..15
    };
    // Solid colours without filtering or blending allow exact comparison, even on the pixels right
    // at an edge. y counts up from the bottom, like the canvas.
    for (const Case& c : cases) EXPECT_EQ(f.at(c.x, c.y), c.want) << "at " << c.x << "," << c.y;
}

TEST_F(GlRendererTest, RotatedScaledAnchoredSpriteMovesItsQuadrants) {
    useFrame(64, 64, 32, 32);  // 2 pixels per point
    // The colours are given as top-left, top-right, bottom-left, bottom-right.
    Texture2D* tex = quadrantTexture(8, 8, kRed, kGreen, kBlue, kYellow);
    // Nearest sampling keeps the borders between quadrants sharp; smoothing would mix the colours
    // near them.
    tex->setAliasTexParameters();
    auto scene = Scene::create();
    auto s = Sprite::createWithTexture(tex);
    s->setAnchorPoint({0, 0});
    s->setPosition({8, 24});
    s->setScale(2);
    // The sprite is 16 points wide and high after scaling. Relative to the anchor, its right
    // corner (16, 0) turns to (0, -16) and its top corner (0, 16) turns to (16, 0), so it ends up
    // to the right of and below (8, 24).
    s->setRotation(90);  // clockwise about the anchor: the picture now spans x 8..24, y 8..24
    scene->addChild(s.get());
    run(scene.get());
    Frame f = drawAndRead();
    // Turned a quarter clockwise: top-left goes to top-right, top-right to bottom-right, ...
    struct Case {
        int x, y;
        Rgba want;
    } cases[] = {
        {40, 40, kRed},    {40, 24, kGreen}, {24, 24, kYellow}, {24, 40, kBlue},
        {14, 30, kBlack},  {50, 30, kBlack}, {30, 14, kBlack},  {30, 50, kBlack},
        {17, 17, kYellow}, {46, 46, kRed},  // just inside the corners (x, y 16..47)
    };
    for (const Case& c : cases) EXPECT_EQ(f.at(c.x, c.y), c.want) << "at " << c.x << "," << c.y;
}

TEST_F(GlRendererTest, FlippedSpriteFromTextureRect) {
    useFrame(32, 32, 16, 16);
    Texture2D* tex = quadrantTexture(8, 8, kRed, kGreen, kBlue, kYellow);
    tex->setAliasTexParameters();
    auto scene = Scene::create();
    auto s = Sprite::createWithTexture(tex, Rect(0, 0, 8, 4));  // the top half: red | green
    s->setAnchorPoint({0, 0});
    // Mirrors within the chosen rectangle only, so green moves to the left and the lower half of
    // the picture must not appear.
    s->setFlipX(true);
    scene->addChild(s.get());
    run(scene.get());
    Frame f = drawAndRead();
    // Two pixels make a point: (2, 2) is point (1, 1) in the left half, (12, 6) is point (6, 3) in
    // the right half, and (4, 10) is point (2, 5), above the 4-point height.
    EXPECT_EQ(f.at(2, 2), kGreen);
    EXPECT_EQ(f.at(12, 6), kRed);
    EXPECT_EQ(f.at(4, 10), kBlack);
}

TEST_F(GlRendererTest, AlphaBlendingOfTexturesAndOpacity) {
    useFrame(32, 16, 32, 16);
    auto scene = Scene::create();
    // White covers only x 0..15, so the blue sprite at x 20 lies on the black background.
    scene->addChild(LayerColor::create({255, 255, 255, 255}, 16, 16).get());
    // Half-transparent red picture over white: premultiplied (128, 0, 0, 128) + white x 0.5.
    auto a = Sprite::createWithTexture(solidTexture(8, 8, {255, 0, 0, 128}));
    a->setAnchorPoint({0, 0});
    scene->addChild(a.get());
    // Opaque blue picture at opacity 128 over black.
    auto b = Sprite::createWithTexture(solidTexture(8, 8, kBlue));
    b->setAnchorPoint({0, 0});
    b->setPosition({20, 4});
    b->setOpacity(128);
    scene->addChild(b.get());
    // A colour layer at half opacity over white.
    auto c = LayerColor::create({0, 255, 0, 128}, 4, 4);
    c->setPosition({10, 10});
    scene->addChild(c.get());
    run(scene.get());
    Frame f = drawAndRead();
    // Red is 128 + 127 = 255, while green and blue keep 255 x 127 / 255 = 127. The comparison
    // allows for rounding of the halves.
    EXPECT_TRUE(f.near(4, 4, {255, 127, 127, 255})) << f.at(4, 4);
    EXPECT_TRUE(f.near(24, 8, {0, 0, 128, 255})) << f.at(24, 8);
    // The expected alpha of 255 is 0.5 + 1 x 0.5, the result of premultiplied factors. Straight
    // source-alpha factors would give 0.75, about 191.
    EXPECT_TRUE(f.near(12, 12, {127, 255, 127, 255})) << f.at(12, 12);
    // A spot right of the red sprite and below the green layer: white there shows that neither
    // spills over.
    EXPECT_EQ(f.at(12, 4), kWhite);
}

// Opaque pictures draw in a pass of their own, front to back: what they hide and what shows
// through a blended picture must be as if everything were drawn in scene order.
TEST_F(GlRendererTest, OpaquePicturesHideAndShowThroughInSceneOrder) {
    useFrame(40, 8, 40, 8);
    Director::shared().setClearColor({0, 0, 0, 1});
    auto scene = Scene::create();
    auto add = [&](Texture2D* t, float x0, float width) {
        auto s = Sprite::createWithTexture(t, Rect(0, 0, width, 8));
        s->setAnchorPoint({0, 0});
        s->setPosition({x0, 0});
        scene->addChild(s.get());
    };
    add(solidTexture(40, 8, kRed), 0, 20);                  // opaque, at the back
    add(solidTexture(40, 8, {0, 0, 255, 128}), 10, 20);     // half-transparent blue over it
    add(solidTexture(40, 8, kGreen), 25, 10);               // opaque, in front of the blue
    add(solidTexture(40, 8, {255, 255, 255, 128}), 33, 4);  // half-transparent white over the green
    run(scene.get());
    Frame f = drawAndRead();
    EXPECT_EQ(gl().lastFrameStats().opaqueQuads, 2u);
    EXPECT_EQ(f.at(5, 4), kRed);
    EXPECT_TRUE(f.near(15, 4, {127, 0, 128, 255})) << f.at(15, 4);    // blue over red
    EXPECT_TRUE(f.near(22, 4, {0, 0, 128, 255})) << f.at(22, 4);      // blue over the clear colour
    EXPECT_EQ(f.at(27, 4), kGreen);                                   // green hides the blue
    EXPECT_TRUE(f.near(34, 4, {128, 255, 128, 255})) << f.at(34, 4);  // white over green
    EXPECT_EQ(f.at(38, 4), kBlack);
}

TEST_F(GlRendererTest, GradientLayerShadesTopToBottom) {
    useFrame(16, 16, 16, 16);
    auto scene = Scene::create();
    scene->addChild(LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 255}).get());
    run(scene.get());
    Frame f = drawAndRead();
    // Pixel centres sit half a step inside the edges. Row 15 is at 15.5 / 16, so its red is about
    // 247 rather than 255, and row 8 is at 8.5 / 16, about 135; the limits leave room for both.
    Rgba top = f.at(8, 15), bottom = f.at(8, 0), mid = f.at(8, 8);
    EXPECT_GT(top.r, 230);
    EXPECT_LT(top.b, 25);
    EXPECT_GT(bottom.b, 230);
    EXPECT_LT(bottom.r, 25);
    EXPECT_NEAR(mid.r, 128, 12);
    EXPECT_NEAR(mid.b, 128, 12);
}

TEST_F(GlRendererTest, ScissorClipsOnlyTheNodesInside) {
    useFrame(80, 32, 32, 16);  // scale 2, bars of 8 pixels
    auto scene = Scene::create();
    auto clip = ScissorNode::create(Rect(4, 2, 8, 6));
    // The child fills the whole canvas, so the clip alone decides where red appears.
    clip->addChild(LayerColor::create({255, 0, 0, 255}, 32, 16).get());
    scene->addChild(clip.get());
    auto after = LayerColor::create({0, 0, 255, 255}, 4, 4);  // not clipped: the scissor is off again
    // Drawn after the clipped node and outside its rectangle: if the scissor were left on, this
    // square would vanish. It covers pixels x 64..71, y 24..31.
    after->setPosition({28, 12});
    scene->addChild(after.get());
    run(scene.get());
    Frame f = drawAndRead();
    // Canvas x 4..12, y 2..8 -> pixels x 16..31, y 4..15 (bars offset x by 8).
    EXPECT_EQ(f.at(16, 4), kRed);
    EXPECT_EQ(f.at(31, 15), kRed);
    EXPECT_EQ(f.at(15, 8), kBlack);
    EXPECT_EQ(f.at(32, 8), kBlack);
    EXPECT_EQ(f.at(20, 16), kBlack);
    EXPECT_EQ(f.at(20, 3), kBlack);
    EXPECT_EQ(f.at(70, 28), kBlue);
}

// The title's masked sky: sky with all channels, then the mask writing alpha only with
// (ZERO, ONE_MINUS_SRC_ALPHA); the result drawn with ordinary alpha blending over a stripe.
void drawMaskedSky(RenderTexture* rt, Renderer& r, Texture2D* sky, Texture2D* mask, Vec2 maskPos) {
    auto skySprite = Sprite::createWithTexture(sky);
    skySprite->setAnchorPoint({0, 0});
    auto maskSprite = Sprite::createWithTexture(mask);
    maskSprite->setPosition(maskPos);
    maskSprite->setBlendFunc({blend::kZero, blend::kOneMinusSrcAlpha});
    // Clearing to transparent also removes the hole of an earlier call, so the function can be
    // repeated with another position.
    rt->beginWithClear(r, 0, 0, 0, 0);
    skySprite->visit(r, AffineTransform::identity());
    // With a source factor of zero the mask would also darken the sky's colours; limiting the
    // write to alpha prevents that.
    r.setColorMask({false, false, false, true});
    maskSprite->visit(r, AffineTransform::identity());
    // Restores writing to all channels before the target is left, since the setting belongs to the
    // renderer and would affect later draws.
    r.setColorMask({});
    rt->end();
}

TEST_F(GlRendererTest, RenderTextureAlphaMaskShowsSkyTimesOneMinusMaskAlpha) {
    useFrame(64, 32, 32, 16);  // scale 2; the render texture is canvas-sized at scale 2
    // 64 x 32 pixels at scale 2 are 32 x 16 points, so the sky fills the render texture exactly.
    Texture2D* sky = solidTexture(64, 32, kGreen, 2);
    // Mask of 8 x 8 points: opaque left half, half-transparent right half (any colour: only alpha counts).
    Texture2D* mask = quadrantTexture(16, 16, kWhite, {255, 255, 255, 128}, kWhite, {255, 255, 255, 128}, 2);
    auto scene = Scene::create();
    auto stripe = LayerColor::create({255, 0, 0, 255}, 32, 16);
    scene->addChild(stripe.get(), -2);
    auto rt = RenderTexture::create(32, 16, 2);
    ASSERT_TRUE(rt);
    rt->setPosition({16, 8});
    // The mask lowered alpha without scaling the colours, so the result is a straight-alpha
    // picture. Premultiplied factors would add full green to the red stripe and show yellow in the
    // hole.
    rt->getSprite()->setBlendFunc(BlendFunc::alphaNonPremultiplied());
    scene->addChild(rt.get(), -1);
    run(scene.get());
    drawMaskedSky(rt.get(), gl(), sky, mask, {16, 8});  // once, outside a frame, as the title does
    Frame f = drawAndRead();
    // Mask spans canvas x 12..20, y 4..12: pixels x 24..39, y 8..23.
    EXPECT_EQ(f.at(4, 4), kGreen);
    EXPECT_EQ(f.at(60, 28), kGreen);
    EXPECT_TRUE(f.near(28, 16, kRed)) << f.at(28, 16);  // hole: the stripe shows
    // Half hole: half each (the screen's own alpha is blended too: 0.5 x 0.5 + 1 x 0.5).
    EXPECT_TRUE(f.near(36, 16, {127, 128, 0, 191}, 4)) << f.at(36, 16);
    EXPECT_EQ(f.at(22, 16), kGreen);
    // Not upside down: a mask placed in the upper half makes a hole in the upper half.
    drawMaskedSky(rt.get(), gl(), sky, mask, {16, 12});
    Frame g = drawAndRead();
    EXPECT_TRUE(g.near(28, 24, kRed)) << g.at(28, 24);
    EXPECT_EQ(g.at(28, 4), kGreen);
}

TEST_F(GlRendererTest, RenderTextureKeepsContentsAcrossFrames) {
    useFrame(16, 16, 16, 16);
    auto scene = Scene::create();
    auto rt = RenderTexture::create(8, 8, 1);
    // The target is placed by its centre, so it covers canvas x and y 0..8.
    rt->setPosition({4, 4});
    scene->addChild(rt.get());
    run(scene.get());
    auto dot = LayerColor::create({0, 0, 255, 255}, 4, 4);
    // Drawn once before the loop. Both frames must show the same picture, so drawing to the screen
    // must neither clear nor consume the target.
    rt->beginWithClear(gl(), 1, 0, 0, 1);
    dot->visit(gl(), AffineTransform::identity());
    rt->end();
    for (int i = 0; i < 2; ++i) {
        Frame f = drawAndRead();
        EXPECT_EQ(f.at(1, 1), kBlue);
        EXPECT_EQ(f.at(6, 6), kRed);
        EXPECT_EQ(f.at(10, 10), kBlack);
    }
    int w = 0, h = 0;
    // The pixels come back with the top row first, the reverse of the y used by at().
    auto px = gl().readTargetPixels(rt->target(), w, h);
    ASSERT_EQ(w, 8);
    // The indexing below reaches into the last row, so the length is asserted first.
    ASSERT_EQ(px.size(), 8u * 8 * 4);
    EXPECT_EQ(px[(7 * 8 + 0) * 4 + 2], 255);  // bottom-left pixel (last row) is blue
    EXPECT_EQ(px[0], 255);                    // top-left is red
}

// Paints u_level as red, scaled by the picture's alpha. v_fragmentColor is not used, so a node's
// colour and opacity have no effect with this program.
const char* kTintShader = R"(precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_level;
void main() {
    gl_FragColor = vec4(u_level, 0.0, 0.0, 1.0) * texture2D(u_texture, v_texCoord).a;
}
)";

TEST_F(GlRendererTest, CustomShaderUniformChangesOutput) {
    useFrame(16, 16, 16, 16);
    auto program = ShaderProgram::createWithSources(ShaderProgram::defaultVertexSource(), kTintShader);
    ASSERT_TRUE(program);
    auto scene = Scene::create();
    auto s = Sprite::createWithTexture(solidTexture(8, 8, kWhite));
    s->setAnchorPoint({0, 0});
    s->setShaderProgram(program.get());
    scene->addChild(s.get());
    run(scene.get());
    // The levels go up and then down, so a value stuck from an earlier frame would be noticed. The
    // expected red is rounded: 0.25 x 255 + 0.5 = 64.25 gives 64.
    for (float level : {0.25f, 1.0f, 0.5f}) {
        program->setUniformFloat("u_level", level);
        Frame f = drawAndRead();
        EXPECT_TRUE(f.near(4, 4, {static_cast<int>(level * 255 + 0.5f), 0, 0, 255}, 2))
            << level << " " << f.at(4, 4);
    }
}

TEST_F(GlRendererTest, WheatShaderBendsTheTopButNotTheRoots) {
    const char* src = std::getenv("MAZEGAME_SOURCE_DIR");
    // Building a path from a null pointer is undefined, so the test has to stop here if the
    // variable is not set.
    ASSERT_NE(src, nullptr);
    std::ifstream in(std::filesystem::path(src) / "assets/gamedata/CSEWheat.fsh");
    ASSERT_TRUE(in) << "wheat shader source missing";
    std::stringstream ss;
    ss << in.rdbuf();
    useFrame(32, 32, 32, 32);
    auto program = ShaderProgram::createWithSources(ShaderProgram::defaultVertexSource(), ss.str());
    ASSERT_TRUE(program);
    // A 32 x 32 picture with one red column at x 8..11 on transparent black.
    std::vector<std::uint8_t> px(32 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 8; x < 12; ++x) {
            // Red and alpha are both full, so these texels are opaque; the others stay at zero.
            px[(y * 32 + x) * 4 + 0] = 255;
            px[(y * 32 + x) * 4 + 3] = 255;
        }
    Image img;
    img.initWithPixels(32, 32, std::move(px), true);
    auto tex = Texture2D::createWithImage(std::move(img), 1);
    // Nearest sampling keeps the column's edges exact, which the comparisons with 0 and 255 need.
    tex->setAliasTexParameters();
    auto scene = Scene::create();
    auto s = Sprite::createWithTexture(tex.get());
    s->setAnchorPoint({0, 0});
    s->setShaderProgram(program.get());
    scene->addChild(s.get());
    run(scene.get());
    // Without a bend the column must be straight, red at x 9 in both the top and the bottom row.
    // This is the reference for the bent frame.
    program->setUniformFloat("bend_offset", 0);
    Frame still = drawAndRead();
    EXPECT_EQ(still.at(9, 31).r, 255);
    EXPECT_EQ(still.at(9, 0).r, 255);
    // 0.25 of a width of 32 is 8 texels. In the top row pixel 9 then reads texel 17, which is
    // empty, and pixel 1 reads texel 9 inside the column.
    program->setUniformFloat("bend_offset", 0.25f);  // the top samples 8 texels to the right
    Frame bent = drawAndRead();
    EXPECT_EQ(bent.at(9, 31).r, 0) << "the top leans";
    EXPECT_EQ(bent.at(1, 31).r, 255) << "the column's top moved left by 8 pixels";
    EXPECT_EQ(bent.at(9, 0).r, 255) << "the roots stay";
}

TEST_F(GlRendererTest, BrokenShaderLogsAndDrawsWithTheBuiltInProgram) {
    useFrame(16, 16, 16, 16);
    auto program =
        ShaderProgram::createWithSources(ShaderProgram::defaultVertexSource(), "void main() { oops }");
    auto scene = Scene::create();
    auto s = Sprite::createWithTexture(solidTexture(8, 8, kGreen));
    s->setAnchorPoint({0, 0});
    s->setShaderProgram(program.get());
    scene->addChild(s.get());
    run(scene.get());
    Frame f = drawAndRead();
    // The fallback must draw the sprite's own texture, so the node stays visible in spite of its
    // shader.
    EXPECT_EQ(f.at(4, 4), kGreen);
    EXPECT_TRUE(logged("does not compile"));
    EXPECT_TRUE(logged("built-in program"));
    // Emptying the log between the two frames separates the first report from any repeat by the
    // second.
    clearLog();
    drawAndRead();
    EXPECT_FALSE(logged("does not compile")) << "a failed program is not retried every frame";
}

TEST_F(GlRendererTest, BrokenShaderFileIsNamedInTheLog) {
    useFrame(16, 16, 16, 16);
    auto file = (tempDir() / "broken_wheat.fsh").string();
    std::ofstream(file) << "void main() { gl_FragColor = oops; }";
    auto program = ShaderProgram::createWithFragmentFile(file);
    // Creation succeeds although the source cannot compile; the error shows up in the log once the
    // sprite has been drawn.
    ASSERT_TRUE(program);
    auto scene = Scene::create();
    auto s = Sprite::createWithTexture(solidTexture(8, 8, kGreen));
    s->setAnchorPoint({0, 0});
    s->setShaderProgram(program.get());
    scene->addChild(s.get());
    run(scene.get());
    Frame f = drawAndRead();
    EXPECT_EQ(f.at(4, 4), kGreen);
    // Both texts must occur in the same log line. A compile error on one line and the file name on
    // another would not tell which file failed.
    bool named = false;
    for (const auto& l : logLines())
        named = named || (l.find("does not compile") != l.npos && l.find("broken_wheat.fsh") != l.npos);
    EXPECT_TRUE(named);
}

TEST_F(GlRendererTest, AlphaTestProgramDiscardsTransparentTexels) {
    useFrame(16, 16, 16, 16);
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 255, 255}, 16, 16).get());
    // Alphas by quadrant: opaque top-left, 100 top-right, 200 bottom-left, opaque bottom-right.
    // The threshold of 0.5 lies between 100 / 255 = 0.39 and 200 / 255 = 0.78.
    Texture2D* tex = quadrantTexture(8, 8, kRed, {255, 0, 0, 100}, {255, 0, 0, 200}, kRed);
    tex->setAliasTexParameters();
    auto s = Sprite::createWithTexture(tex);
    s->setAnchorPoint({0, 0});
    // With blending off, a texel that is not discarded replaces what is below. Blue can survive
    // only by a discard; otherwise (100, 0, 0, 100) would be written there.
    s->setBlendFunc(BlendFunc::disabled());
    auto program = ShaderProgram::createAlphaTest(0.5f);
    s->setShaderProgram(program.get());
    scene->addChild(s.get());
    run(scene.get());
    Frame f = drawAndRead();
    EXPECT_EQ(f.at(6, 6), kBlue);  // alpha 100 of 255: discarded, the layer below stays
    EXPECT_EQ(f.at(2, 6), kRed);
    EXPECT_TRUE(f.near(2, 2, {200, 0, 0, 200})) << f.at(2, 2);  // kept, written without blending
}

TEST_F(GlRendererTest, NineSliceKeepsCornersWhenStretched) {
    useFrame(48, 16, 48, 16);
    // 12 x 12 picture: red 4-point border columns, green centre; centre rect (4, 0, 4, 12).
    std::vector<std::uint8_t> px(12 * 12 * 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Columns 0..3 and 8..11 are the borders. Blue is never set and stays at the zero the
            // vector starts with.
            bool edge = x < 4 || x >= 8;
            std::uint8_t* p = px.data() + (y * 12 + x) * 4;
            p[0] = edge ? 255 : 0;
            p[1] = edge ? 0 : 255;
            p[3] = 255;
        }
    Image img;
    img.initWithPixels(12, 12, std::move(px), true);
    auto tex = Texture2D::createWithImage(std::move(img), 1);
    tex->setAliasTexParameters();
    // The centre rectangle has the full height of 12, so there are no top or bottom borders and
    // only the width is divided into three.
    auto s = Scale9Sprite::createWithTexture(tex.get(), Rect(4, 0, 4, 12));
    s->setAnchorPoint({0, 0});
    // The borders keep 4 points each and the centre grows from 4 to 40 - 8 = 32, covering x 4..35.
    // Plain stretching would widen each border to about 13.
    s->setContentSize({40, 12});
    auto scene = Scene::create();
    scene->addChild(s.get());
    run(scene.get());
    Frame f = drawAndRead();
    EXPECT_EQ(f.at(3, 6), kRed);
    EXPECT_EQ(f.at(4, 6), kGreen);
    EXPECT_EQ(f.at(35, 6), kGreen);
    EXPECT_EQ(f.at(36, 6), kRed);
    EXPECT_EQ(f.at(39, 6), kRed);
    EXPECT_EQ(f.at(40, 6), kBlack);
}

TEST_F(GlRendererTest, ContextLossRebuildsTexturesProgramsAndTargets) {
    useFrame(32, 16, 32, 16);
    auto program = ShaderProgram::createWithSources(ShaderProgram::defaultVertexSource(), kTintShader);
    // Set only once, before the context is lost. A newly linked program starts with its uniforms
    // at zero, so the red after the rebuild shows that the value was applied again.
    program->setUniformFloat("u_level", 1.0f);
    auto scene = Scene::create();
    auto plain = Sprite::createWithTexture(solidTexture(8, 8, kGreen));
    plain->setAnchorPoint({0, 0});
    scene->addChild(plain.get());
    auto shaded = Sprite::createWithTexture(solidTexture(8, 8, kWhite));
    shaded->setAnchorPoint({0, 0});
    shaded->setPosition({8, 0});
    shaded->setShaderProgram(program.get());
    scene->addChild(shaded.get());
    auto rt = RenderTexture::create(8, 8, 1);
    rt->setPosition({20, 4});
    scene->addChild(rt.get());
    run(scene.get());
    // Puts blue into the target directly, outside a frame; no node draws it again later.
    rt->clear(0, 0, 1, 1);
    Frame before = drawAndRead();
    EXPECT_EQ(before.at(4, 4), kGreen);
    EXPECT_EQ(before.at(12, 4), kRed);
    EXPECT_EQ(before.at(20, 4), kBlue);

    // Destroy the GL context with everything in it, make a new one, and tell the renderer.
    ASSERT_TRUE(egl().recreate());
    // The old framebuffer name died with its context, so the renderer gets the new one before it
    // rebuilds its objects.
    gl().setScreenFramebuffer(egl().framebuffer());
    gl().recreateDeviceObjects();
    Frame after = drawAndRead();
    EXPECT_EQ(after.at(4, 4), kGreen);
    EXPECT_EQ(after.at(12, 4), kRed);
    EXPECT_EQ(after.at(20, 4), kBlack) << "the target's contents are lost, but it still draws";
    // Clearing to a new colour shows that the rebuilt target can be written as well as drawn.
    rt->clear(1, 1, 0, 1);
    Frame redrawn = drawAndRead();
    EXPECT_EQ(redrawn.at(20, 4), kYellow);
}

TEST_F(GlRendererTest, FilePicturesDrawFromTheFileAgainAfterContextLoss) {
    useFrame(16, 8, 16, 8);
    std::vector<std::uint8_t> px(8 * 8 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = 0;
        px[i + 1] = 255;
        px[i + 2] = 0;
        px[i + 3] = 255;
    }
    auto file = (tempDir() / "green.png").string();
    ASSERT_TRUE(Image::writePng(file, 8, 8, px.data()));
    Texture2D* tex = TextureCache::shared().addImage(file);
    ASSERT_NE(tex, nullptr);
    auto scene = Scene::create();
    auto sprite = Sprite::createWithTexture(tex);
    sprite->setAnchorPoint({0, 0});
    // At double size the 8-point picture covers the whole 16 x 8 canvas.
    sprite->setScale(2);
    scene->addChild(sprite.get());
    run(scene.get());
    EXPECT_EQ(drawAndRead().at(4, 4), kGreen);
    // From here on the pixels exist only on the GPU and in the file, which is the state the rest
    // of the test depends on.
    EXPECT_TRUE(tex->image().pixels().empty()) << "uploaded: the CPU copy is given up";
    // Sampling changes need no new pixels.
    tex->setAliasTexParameters();
    EXPECT_EQ(drawAndRead().at(4, 4), kGreen);

    ASSERT_TRUE(egl().recreate());
    gl().setScreenFramebuffer(egl().framebuffer());
    gl().recreateDeviceObjects();
    // Rebuilding the device objects cannot restore this texture, because no pixels are left in
    // memory. The cache has to read the file again, so the file must still exist.
    TextureCache::shared().reloadAllTextures();
    EXPECT_EQ(drawAndRead().at(4, 4), kGreen) << "decoded from its file again";
    // Reading it again must not leave a lasting copy in memory: it is dropped after this upload
    // too.
    EXPECT_TRUE(tex->image().pixels().empty());
}

TEST_F(GlRendererTest, ScreenshotRoundTripsThroughPng) {
    useFrame(24, 12, 24, 12);
    auto scene = Scene::create();
    auto q = LayerColor::create({10, 200, 30, 255}, 6, 6);
    q->setPosition({3, 3});
    scene->addChild(q.get());
    run(scene.get());
    Frame f = drawAndRead();
    auto file = (tempDir() / "shot.png").string();
    // The frame's pixels are passed on unchanged, so they must already be in the row order that
    // the PNG writer expects.
    ASSERT_TRUE(Image::writePng(file, f.width, f.height, f.px.data()));
    Image back;
    ASSERT_TRUE(back.initWithPngFile(file, false));
    EXPECT_EQ(back.width(), 24);
    EXPECT_EQ(back.height(), 12);
    EXPECT_EQ(back.pixels(), f.px);
    // Top row first: the quad (canvas y 3..8) sits in rows 3..8 from the top as well.
    EXPECT_EQ(back.pixels()[(4 * 24 + 4) * 4 + 1], 200);
}

TEST_F(GlRendererTest, DeletedTexturesAreReleasedOnTheNextFrame) {
    useFrame(16, 16, 16, 16);
    auto scene = Scene::create();
    run(scene.get());
    {
        Image img;
        img.initWithPixels(4, 4, std::vector<std::uint8_t>(64, 255), true);
        auto tex = Texture2D::createWithImage(std::move(img), 1);
        auto s = Sprite::createWithTexture(tex.get());
        scene->addChild(s.get());
        // This frame uploads the texture. Without it there would be no GPU name, and nothing to
        // release later.
        drawAndRead();
        ASSERT_NE(tex->gpu().name, 0u);
        // The scene gives up its reference here; the local ones to the sprite and the texture go
        // at the closing brace, which destroys both.
        scene->removeChild(s.get());
    }
    // The destroyed texture has only queued its GPU name. The name is released by the next frame,
    // so the count is 1 before it and 0 after it.
    EXPECT_EQ(GpuReleaseQueue::pendingCount(), 1u);
    drawAndRead();
    EXPECT_EQ(GpuReleaseQueue::pendingCount(), 0u);
}

}  // namespace
}  // namespace mz
