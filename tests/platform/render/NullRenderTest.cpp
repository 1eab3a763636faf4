// Batching and the drawable nodes on the null back end (counts and geometry, no pixels), and
// bad picture and sheet files.

#include <filesystem>
#include <fstream>

#include "platform/director/Director.h"
#include "platform/render/Image.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/ParallaxNode.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteBatchNode.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

// The tests up to the bad-file section build small scenes or bare nodes from all-white textures
// made in memory. They compare the renderer's per-frame counts, its recorded draw call states and
// the nodes' own geometry with values worked out by hand. The bad-file tests write pictures and
// sheets into the temporary folder, load them through the shared caches, and check both the result
// and the logged message. Renderer, log, temporary folder and run() come from DirectorFixture. A
// scene has to be passed to run() before drawScene() can show it, and the statistics describe the
// last frame drawn.
RefPtr<Texture2D> makeTexture(int w, int h, float scale = 1) {
    Image img;
    img.initWithPixels(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255), true);
    return Texture2D::createWithImage(std::move(img), scale);
}

class NullRenderTest : public DirectorFixture {
protected:
    // Draws a whole new frame on each call. Checks of lastFrameStats() or drawCallStates() that
    // follow it therefore describe that frame, which is why the tests call this first and read the
    // other figures afterwards.
    unsigned drawCalls() {
        Director::shared().drawScene();
        return renderer().lastFrameStats().drawCalls;
    }
};

TEST_F(NullRenderTest, SpritesOfOneSheetMakeOneDrawCallAndSheetChangesSplitIt) {
    // Two textures of equal size and content: the expected splits can come only from their being
    // different objects.
    auto sheetA = makeTexture(64, 64), sheetB = makeTexture(64, 64);
    struct Case {
        const char* pattern;  // one letter per sprite: the sheet it comes from
        // Going back to an earlier sheet does not rejoin its batch, because that would change the
        // drawing order: AAABBBAAA needs 3 calls, not 2.
        unsigned calls;
    } cases[] = {
        {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", 1}, {"ABABAB", 6}, {"AAABBBAAA", 3}, {"B", 1}, {"", 0}};
    for (const Case& c : cases) {
        auto scene = Scene::create();
        // The batch node is in the scene for every pattern but is filled only when all sprites are
        // A. For the others it stays empty and must not add a call or break a batch.
        auto batch = SpriteBatchNode::createWithTexture(sheetA.get());
        scene->addChild(batch.get());
        for (const char* p = c.pattern; *p; ++p) {
            Texture2D* t = *p == 'A' ? sheetA.get() : sheetB.get();
            // The source cells repeat every four sprites (x = 0, 16, 32, 48, then 0 again), so
            // sprites of one call sample different parts of the 64 pixel sheet.
            auto s =
                Sprite::createWithTexture(t, Rect(static_cast<float>((p - c.pattern) % 4) * 16, 0, 16, 16));
            // Each sprite gets its own position and angle, yet the expected counts depend on the
            // order of the sheets alone: a differing transform must not split a batch.
            s->setPosition({static_cast<float>(p - c.pattern) * 10, 50});
            s->setRotation(static_cast<float>(p - c.pattern) * 7);
            // A run of sheet A sprites may just as well sit in the batch node.
            if (*p == 'A' && c.pattern[0] == 'A' && std::string(c.pattern).find('B') == std::string::npos)
                batch->addChild(s.get());
            else
                scene->addChild(s.get());
        }
        // Ends what the previous pass left running, so that each pattern starts with its own
        // scene.
        Director::shared().end();
        run(scene.get());
        EXPECT_EQ(drawCalls(), c.calls) << c.pattern;
        // Batching must merge calls without losing sprites: AAABBBAAA makes 3 calls but still 9
        // quads.
        EXPECT_EQ(renderer().lastFrameStats().quads, std::string(c.pattern).size()) << c.pattern;
    }
}

TEST_F(NullRenderTest, BlendShaderAndScissorChangesSplitBatches) {
    auto sheet = makeTexture(32, 32);
    auto scene = Scene::create();
    for (int i = 0; i < 4; ++i) {
        auto s = Sprite::createWithTexture(sheet.get());
        // The odd sprite sits in the middle on purpose. It has to close the batch before it, and
        // sprite 3 cannot rejoin sprites 0 and 1 although its state equals theirs.
        if (i == 2) s->setBlendFunc(BlendFunc::additive());
        scene->addChild(s.get());
    }
    run(scene.get());
    EXPECT_EQ(drawCalls(), 3u);  // [0 1] [2] [3]
    const auto& states = renderer().drawCallStates();
    // Stops the test here if the count is off, since the next line indexes the list. States are
    // listed in drawing order, so index 1 is the additive sprite.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[1].blend, BlendFunc::additive());
}

TEST_F(NullRenderTest, BatchNodeRefusesSpritesOfAnotherTexture) {
    auto a = makeTexture(8, 8), b = makeTexture(8, 8);
    auto batch = SpriteBatchNode::createWithTexture(a.get());
    auto own = Sprite::createWithTexture(a.get());
    auto other = Sprite::createWithTexture(b.get());
    other->setName("stranger");
    batch->addChild(own.get());
    // The refusal shows in two ways: the child count stays at 1, and the log names the node, which
    // is why the sprite was given a name above.
    batch->addChild(other.get(), 3);
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_TRUE(logged("\"stranger\" is not a sprite of the batch's texture"));
    // A sheet that cannot be loaded still yields a node, only without a texture, so callers get an
    // object back and must look at getTexture() to notice the failure.
    auto missing = SpriteBatchNode::create("no_such_sheet.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_TRUE(logged("no_such_sheet.png"));
}

TEST_F(NullRenderTest, RenderTextureCountsItsDrawsWithoutPixels) {
    auto scene = Scene::create();
    auto rt = RenderTexture::create(568, 320);
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->target()->pixelsWide(), 1136);  // points at the director's content scale 2
    EXPECT_EQ(rt->getContentSize(), Size(568, 320));
    rt->setPosition({284, 160});
    scene->addChild(rt.get());
    run(scene.get());
    auto tex = makeTexture(16, 16);
    auto a = Sprite::createWithTexture(tex.get()), b = Sprite::createWithTexture(tex.get());
    // These factors drop the source and keep destination x (1 - source alpha). Together with the
    // alpha-only mask set below, an opaque sprite cuts its shape out of the target's alpha and
    // leaves the colours alone.
    b->setBlendFunc({blend::kZero, blend::kOneMinusSrcAlpha});
    Renderer& r = renderer();
    // The frame is driven by hand instead of through drawScene(), because the drawing into the
    // target has to happen between beginFrame() and endFrame(), before the target itself is
    // visited.
    r.beginFrame();
    rt->beginWithClear(0, 0, 0, 0);
    EXPECT_EQ(r.currentTarget(), rt->target());
    a->visit(r, AffineTransform::identity());
    // The mask is renderer state that applies to what is drawn from here on. Sprite a, visited
    // before, must keep the full mask even if its quad is still waiting in a batch.
    r.setColorMask({false, false, false, true});
    b->visit(r, AffineTransform::identity());
    // Back to the default mask before the target's own picture is drawn; otherwise that third call
    // would write alpha only, and the check on calls[2] would fail.
    r.setColorMask({});
    rt->end();
    // No target on the stack reads as null, which stands for the screen.
    EXPECT_EQ(r.currentTarget(), nullptr);
    rt->visit(r, AffineTransform::identity());
    r.endFrame();
    const auto& calls = renderer().drawCallStates();
    // One call each, in order: a into the target, b into the target with its own blend and mask,
    // then the target's texture on the screen.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].colorMask, (ColorMask{false, false, false, true}));
    EXPECT_EQ(calls[2].texture, rt->getTexture());
    EXPECT_EQ(calls[2].colorMask, ColorMask{});
    // Misuse is logged, not fatal.
    rt->end();
    EXPECT_TRUE(logged("end without begin"));
    // Both a zero side and one far too large give null rather than a node without a target, so the
    // result of create() has to be checked.
    EXPECT_FALSE(RenderTexture::create(0, 10));
    EXPECT_FALSE(RenderTexture::create(100000, 10));
    EXPECT_TRUE(logged("unsupported size"));
}

TEST_F(NullRenderTest, ScissorForCanvasRectFollowsViewportAndTargets) {
    Renderer& r = renderer();
    // 1136 x 700 frame, 568 x 320 canvas: scale 2, bars of 30 pixels at top and bottom.
    Director::shared().setFrameSize({1136, 700});
    // The rectangle scales by 2, and y also moves up by the lower bar: x = 10 x 2 = 20, y = 20 x 2
    // + 30 = 70, size 200 x 100.
    ScissorState s = r.scissorForCanvasRect(Rect(10, 20, 100, 50));
    EXPECT_EQ(s, (ScissorState{true, 20, 70, 200, 100}));
    auto rt = RenderTexture::create(100, 100, 3);
    // While a target is bound its own scale of 3 applies and the screen's bars do not: (1, 2, 3,
    // 4) becomes (3, 6, 9, 12).
    r.pushRenderTarget(rt->target(), false, {});
    EXPECT_EQ(r.scissorForCanvasRect(Rect(1, 2, 3, 4)), (ScissorState{true, 3, 6, 9, 12}));
    // Takes the target off the renderer's stack before rt goes out of scope at the end of the
    // test.
    r.popRenderTarget();
}

TEST_F(NullRenderTest, NineSliceStretchesOnlyTheCentre) {
    auto tex = makeTexture(320, 265);
    // The rectangle is the stretching centre, in picture pixels. It leaves caps of 60 on the left
    // and 320 - 260 = 60 on the right.
    auto s = Scale9Sprite::createWithTexture(tex.get(), Rect(60, 0, 200, 265));
    EXPECT_EQ(s->getContentSize(), Size(320, 265));
    s->setContentSize({419, 265});
    std::vector<Quad> q = s->localQuads();
    // Quads run left to right. At width 419 the caps keep their 60 each and the centre takes 419 -
    // 120 = 299, from 60 to 359.
    ASSERT_EQ(q.size(), 3u);  // no top or bottom row: the centre spans the whole height
    EXPECT_FLOAT_EQ(q[0].br.x, 60);
    EXPECT_FLOAT_EQ(q[1].bl.x, 60);
    EXPECT_FLOAT_EQ(q[1].br.x, 359);
    EXPECT_FLOAT_EQ(q[2].br.x, 419);
    EXPECT_FLOAT_EQ(q[2].tr.y, 265);
    // Stretching changes positions only; the centre still samples pixels 60 to 260 of 320. v grows
    // downwards in the picture, so the bottom edge has 1 and the top edge 0.
    EXPECT_FLOAT_EQ(q[1].bl.u, 60.f / 320);
    EXPECT_FLOAT_EQ(q[1].br.u, 260.f / 320);
    EXPECT_FLOAT_EQ(q[1].bl.v, 1);
    EXPECT_FLOAT_EQ(q[1].tl.v, 0);
    // Narrower than both caps: caps shrink in proportion, no centre.
    s->setContentSize({60, 265});
    q = s->localQuads();
    // The caps together want 120 but only 60 is there, so both are halved to 30 and the centre
    // quad is left out rather than given a zero or negative width.
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FLOAT_EQ(q[0].br.x, 30);
    EXPECT_FLOAT_EQ(q[1].br.x, 60);
    // Insets beyond the picture are clamped; a missing frame gives an empty sprite.
    auto bad = Scale9Sprite::createWithTexture(tex.get(), Rect(300, -50, 500, 500));
    // Whatever the inset, no quad may sample beyond the picture, so every corner's u and v must
    // stay within 0 to 1.
    for (const Quad& k : bad->localQuads())
        for (const Vertex* v : {&k.bl, &k.br, &k.tl, &k.tr}) {
            EXPECT_GE(v->u, 0);
            EXPECT_LE(v->u, 1);
            EXPECT_GE(v->v, 0);
            EXPECT_LE(v->v, 1);
        }
    auto none = Scale9Sprite::createWithSpriteFrameName("cmp_nothing.png", Rect(1, 1, 1, 1));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->localQuads().empty());
}

TEST_F(NullRenderTest, NineSliceOfRotatedFrameSamplesTheTurnedArea) {
    auto tex = makeTexture(100, 100);
    // A 40 x 20 picture stored turned clockwise at (10, 10): its sheet area is 20 x 40.
    auto frame = SpriteFrame::create(tex.get(), Rect(10, 10, 40, 20), true);
    auto s = Scale9Sprite::createWithSpriteFrame(frame.get(), Rect(10, 5, 20, 10));
    std::vector<Quad> q = s->localQuads();
    // Insets on all four sides give the full 3 x 3 grid, listed row by row from the top: index 2
    // is the top-right piece and index 6 the bottom-left one.
    ASSERT_EQ(q.size(), 9u);
    // The picture's bottom-left corner is the sheet area's top-left.
    EXPECT_FLOAT_EQ(q[6].bl.u, 0.10f);
    EXPECT_FLOAT_EQ(q[6].bl.v, 0.10f);
    // Its top-right corner is the area's bottom-right (10 + 20, 10 + 40).
    EXPECT_FLOAT_EQ(q[2].tr.u, 0.30f);
    EXPECT_FLOAT_EQ(q[2].tr.v, 0.50f);
}

TEST_F(NullRenderTest, ParallaxScrollsByRatioAndWrapsChildrenThatLeaveTheScreen) {
    auto tex = makeTexture(100, 40);
    auto p = ParallaxNode::create();
    auto cloud = Sprite::createWithTexture(tex.get());
    // The arguments after the order are the scroll ratio, the start position and the offset by
    // which the child is moved when it leaves the screen.
    p->addChild(cloud.get(), 1, {0.5f, 0.1f}, {10, 200}, {1136, 0});
    // The node sets the anchor to the bottom-left corner, so a child's x is its left edge and x +
    // width its right edge in the wrap checks.
    EXPECT_EQ(cloud->getAnchorPoint(), Vec2(0, 0));
    // The step is velocity x ratio x time: 10 + (-10 x 0.5 x 1) = 5. y stays put because the
    // vertical velocity is 0.
    p->updateWithVelocity({-10, 0}, 1.0f);
    EXPECT_FLOAT_EQ(cloud->getPositionX(), 5);
    EXPECT_FLOAT_EQ(cloud->getPositionY(), 200);
    // Past the left edge (right side < 0): comes in again from the right.
    p->updateWithVelocity({-10, 0}, 22.0f);  // x = 5 - 110 = -105
    EXPECT_FLOAT_EQ(cloud->getPositionX(), -105 + 1136);
    // Travelling right and off the right edge: moved back by the offset.
    cloud->setPosition({560, 200});
    // Here the left edge decides: 560 + 20 x 0.5 = 570 lies past the canvas width of 568.
    p->updateWithVelocity({20, 0}, 1.0f);  // 570 > 568
    EXPECT_FLOAT_EQ(cloud->getPositionX(), 570 - 1136);

    // An endless strip of two pictures: side by side, each wrapping by the strip's width.
    auto a = Sprite::createWithTexture(tex.get()), b = Sprite::createWithTexture(tex.get());
    p->addInfiniteScrollX(0, {1, 1}, {0, 0}, {a.get(), b.get()});
    EXPECT_FLOAT_EQ(b->getPositionX(), 100);
    // With ratio 1 both move by -150 x 0.7 = -105. The right edge of a is then at -5, so it jumps
    // by the strip's 200 to 95, directly behind b, which ends there.
    p->updateWithVelocity({-150, 0}, 0.7f);  // -105: a has left, b still shows
    EXPECT_FLOAT_EQ(a->getPositionX(), -105 + 200);
    EXPECT_FLOAT_EQ(b->getPositionX(), -5);
    // A removed child no longer scrolls (and is not touched after it is gone).
    p->removeChild(b.get());
    // Still attached, b would move on by -15 to -20. The local reference keeps the sprite alive
    // after its removal, so its position can still be read.
    p->updateWithVelocity({-150, 0}, 0.1f);
    EXPECT_FLOAT_EQ(b->getPositionX(), -5);
}

TEST_F(NullRenderTest, DrawNodeBatchesItsShapes) {
    auto d = DrawNode::create();
    d->drawDot({10, 10}, 5, {1, 0, 0, 1});
    d->drawSegment({0, 0}, {50, 0}, 1, {0, 1, 0, 1});
    Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    d->drawPolygon(square, 4, {0, 0, 1, 0.5f}, 0, {});
    d->drawPolygon(square, 2, {0, 0, 1, 1}, 1, {1, 1, 1, 1});  // too few vertices: nothing
    // The dot takes 12 triangles, the segment 2 + 12 x 2 = 26, the square 4 - 2 = 2 with no border
    // at width 0, and the two-point polygon none: 40 in all.
    EXPECT_EQ(d->triangleCount(), 12u + (2 + 12 * 2) + 2);
    auto scene = Scene::create();
    scene->addChild(d.get());
    run(scene.get());
    EXPECT_EQ(drawCalls(), 1u);
    EXPECT_EQ(renderer().lastFrameStats().triangles, d->triangleCount());
    // Shapes carry colour but no texture, so the recorded state holds null.
    EXPECT_EQ(renderer().drawCallStates()[0].texture, nullptr);
    // The node stays in the scene; without triangles it must not cost even an empty call.
    d->clear();
    EXPECT_EQ(drawCalls(), 0u);
}

// ---------------------------------------------------------------- bad files

class BadPictureTest : public DirectorFixture {
protected:
    // The name may contain folders, but they must exist already, as the stream does not create
    // them. Binary mode keeps the bytes unchanged, and the unnamed stream closes at the end of its
    // statement, so the file is complete when the path is returned.
    std::string write(const std::string& name, const std::string& bytes) {
        auto path = (tempDir() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Goes through a real file to get encoded bytes that tests can cut short or store under
    // another name. It leaves valid.png behind in the temporary folder.
    std::string validPng() {
        std::vector<std::uint8_t> px(8 * 8 * 4, 200);
        auto path = (tempDir() / "valid.png").string();
        EXPECT_TRUE(Image::writePng(path, 8, 8, px.data()));
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(BadPictureTest, MissingCorruptAndTruncatedPicturesLogAndGiveNothing) {
    std::string good = validPng();
    // Each case fails at a different depth: the right signature followed by rubbish, no signature
    // at all, a picture cut in half, and the 8 signature bytes with nothing after them.
    struct Case {
        const char* name;
        std::string bytes;
        const char* logFragment;
    } cases[] = {
        {"corrupt.png", "\x89PNG\r\n\x1a\n this is not a picture at all", "corrupt"},
        {"text.png", "hello", "not a PNG"},
        {"truncated.png", good.substr(0, good.size() / 2), "corrupt"},
        {"headonly.png", good.substr(0, 8), "corrupt"},
    };
    for (const Case& c : cases) {
        // Several cases expect the same word in the log, so an earlier message must not satisfy a
        // later check.
        clearLog();
        std::string path = write(c.name, c.bytes);
        EXPECT_EQ(TextureCache::shared().addImage(path), nullptr) << c.name;
        EXPECT_TRUE(logged(c.logFragment)) << c.name;
        // The cache answers a bad file with null, but the sprite is still created, without a
        // texture. Callers can therefore place it without a null check.
        auto s = Sprite::create(path);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->getTexture(), nullptr);
    }
    clearLog();
    EXPECT_EQ(TextureCache::shared().addImage((tempDir() / "absent.png").string()), nullptr);
    EXPECT_TRUE(logged("absent.png"));
    // The same cache still accepts a good file after all the failures.
    EXPECT_NE(TextureCache::shared().addImage(write("ok.png", good)), nullptr);
    // An empty sprite draws nothing.
    auto scene = Scene::create();
    scene->addChild(Sprite::create((tempDir() / "absent.png").string()).get());
    run(scene.get());
    Director::shared().drawScene();
    EXPECT_EQ(renderer().lastFrameStats().quads, 0u);
}

TEST_F(BadPictureTest, SheetNamingAMissingPictureAddsNoFrames) {
    std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>cmp_a.png</key><dict>
    <key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string>
  </dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>missing_sheet.png</string></dict>
</dict></plist>
)";
    std::string path = write("sheet-hd.plist", plist);
    // Loading must be all or nothing: the frame entry itself is well formed, yet without its
    // picture it may not be registered.
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithFile(path));
    EXPECT_TRUE(logged("missing_sheet.png"));
    EXPECT_FALSE(SpriteFrameCache::shared().hasSpriteFrame("cmp_a.png"));
    auto s = Sprite::createWithSpriteFrameName("cmp_a.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getTexture(), nullptr);
    // With the picture beside it, the same sheet loads.
    write("missing_sheet.png", validPng());
    // The same path is loaded again, so the earlier failure must not be remembered for the sheet
    // or for its picture.
    EXPECT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(path));
    EXPECT_TRUE(SpriteFrameCache::shared().hasSpriteFrame("cmp_a.png"));
}

// A sheet frame's recorded visible rectangle is where the sprite's pixels are, flipped with the
// sprite; a value that does not fit its frame is ignored (the whole frame counts), an empty one
// means the picture shows nothing.
TEST_F(BadPictureTest, SpriteBoxIsTheFramesVisibleRectangle) {
    write("boxes.png", validPng());
    std::string frames;
    struct Case {
        const char* name;
        const char* opaque;
    };
    // The rectangles count rows from the top of the 4 x 4 frame. The second reaches to x = 3 + 2 =
    // 5 and so does not fit; the third cannot be parsed; the last is valid but empty.
    const Case cases[] = {{"cmp_margin.png", "{{0,1},{1,3}}"},
                          {"cmp_outside.png", "{{3,0},{2,3}}"},
                          {"cmp_text.png", "not a rect"},
                          {"cmp_clear.png", "{{0,0},{0,0}}"}};
    // All four frames share one area of the picture and differ only in opaqueRect, so any
    // difference between the boxes comes from that value.
    for (const Case& c : cases)
        frames += std::string("<key>") + c.name +
                  "</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>" +
                  "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{4,4}</string>" +
                  "<key>opaqueRect</key><string>" + c.opaque + "</string></dict>";
    std::string path = write("boxes-hd.plist",
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                             "<key>frames</key><dict>" +
                                 frames +
                                 "</dict><key>metadata</key><dict><key>format</key>"
                                 "<integer>2</integer><key>textureFileName</key>"
                                 "<string>boxes.png</string></dict></dict></plist>");
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(path));
    // The sprite stands at (10, 20) unscaled; k is the size of a sheet pixel in points.
    float k = 1;
    // Besides returning the box, the lambda sets k from the sprite's width in points over its 4
    // pixels, so the expected values hold at whatever scale the sheet is loaded.
    auto boxOf = [&k](const char* frame, bool flipX) {
        auto s = Sprite::createWithSpriteFrameName(frame);
        s->setAnchorPoint({0, 0});
        s->setPosition({10, 20});
        s->setFlipX(flipX);
        k = s->getContentSize().width / 4;
        EXPECT_EQ(s->frameName(), frame);
        return s->drawnBox(s->nodeToWorldTransform());
    };
    // The first pixel column and the lower three rows; flipped, the last column.
    std::optional<Rect> box = boxOf("cmp_margin.png", false);
    // The box was fetched in a statement of its own because that call sets k. Inside one EXPECT_EQ
    // the order of the arguments is unspecified, and the expected value could have used the
    // initial 1. The later checks may call boxOf in place, since k is the same for all frames.
    EXPECT_EQ(box, (Rect{10, 20, k, 3 * k}));
    // Mirroring within the 4 pixel width moves column 0 to column 3, so the box starts at 10 + 3k;
    // its height and y do not change.
    EXPECT_EQ(boxOf("cmp_margin.png", true), (Rect{10 + 3 * k, 20, k, 3 * k}));
    EXPECT_EQ(boxOf("cmp_outside.png", false), (Rect{10, 20, 4 * k, 4 * k}));
    EXPECT_EQ(boxOf("cmp_text.png", false), (Rect{10, 20, 4 * k, 4 * k}));
    // An empty rectangle gives no box at all, unlike a malformed one, which falls back to the
    // whole frame.
    EXPECT_EQ(boxOf("cmp_clear.png", false), std::nullopt);
}

// A sheet's picture name comes from the data file: it may name a picture beside the sheet (or
// in a folder below it), never one elsewhere on the disk.
TEST_F(BadPictureTest, SheetPictureNameMayNotLeaveTheSheetsFolder) {
    // Both folders are made first, as write() can only create files in folders that exist.
    std::filesystem::create_directories(tempDir() / "sheets" / "sub");
    std::string png = validPng();
    // A valid picture really lies at the forbidden place, so a refusal can only come from where it
    // is and not from a missing or broken file.
    write("outside.png", png);
    write("sheets/sub/inside.png", png);
    std::string outside = (tempDir() / "outside.png").string();
    struct Case {
        const char* sheet;
        std::string picture;
        bool loads;
    } cases[] = {
        {"up.plist", "../outside.png", false},
        {"deep.plist", "sub/../../outside.png", false},
        {"absolute.plist", outside, false},
        {"below.plist", "sub/inside.png", true},
        {"roundabout.plist", "sub/../sub/./inside.png", true},
    };
    int frame = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        // Each sheet gets a frame name of its own, because the shared cache keeps the frames of
        // sheets loaded earlier and would answer for a repeated name.
        std::string name = "frame_" + std::to_string(++frame) + ".png";
        std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict><key>)" +
                            name + R"(</key><dict>
  <key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>
  <key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict></dict>
<key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>)" +
                            c.picture + R"(</string></dict>
</dict></plist>
)";
        clearLog();
        std::string path = write(std::string("sheets/") + c.sheet, plist);
        EXPECT_EQ(SpriteFrameCache::shared().addSpriteFramesWithFile(path), c.loads);
        EXPECT_EQ(SpriteFrameCache::shared().hasSpriteFrame(name), c.loads);
        // Checked both ways: a refused sheet must give this reason, and an accepted one must not
        // log it.
        EXPECT_EQ(logged("outside its folder"), !c.loads);
    }
    // Refusing the sheet is not enough; the outside picture must not have been loaded into the
    // texture cache along the way either.
    EXPECT_EQ(TextureCache::shared().textureForKey(outside), nullptr);
}

}  // namespace
}  // namespace mz
