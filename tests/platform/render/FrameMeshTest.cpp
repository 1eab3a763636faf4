// Sheet frames with a triangle mesh: what the frame cache takes from the sheet (and refuses),
// what a sprite submits for it, the pixels it covers, and on GL that the mesh draws exactly the
// picture the whole quad draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/director/Director.h"
#include "platform/render/Image.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/platform/render/GlTestSupport.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

// A 32 x 32 picture: a soft disc (radius 12 about the middle) on clear, premultiplied.
std::vector<std::uint8_t> discPixels() {
    std::vector<std::uint8_t> px(32 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float dx = static_cast<float>(x) + 0.5f - 16, dy = static_cast<float>(y) + 0.5f - 16;
            float d2 = dx * dx + dy * dy;
            int a = d2 < 64 ? 255 : (d2 < 144 ? 255 - static_cast<int>((d2 - 64) * 3) : 0);
            std::uint8_t* p = px.data() + (y * 32 + x) * 4;
            p[0] = static_cast<std::uint8_t>(a * (x % 5 == 0 ? 60 : 250) / 255);
            p[1] = static_cast<std::uint8_t>(a * (y * 8) / 255);
            p[2] = static_cast<std::uint8_t>(a * 90 / 255);
            p[3] = static_cast<std::uint8_t>(a);
        }
    return px;
}

// An octagon round the disc, its corners cut off (pixels from the frame's top-left corner),
// and its fan of six triangles.
const char* const kOctagon = "6 0 26 0 32 6 32 26 26 32 6 32 0 26 0 6";
const char* const kFan = "0 1 2 0 2 3 0 3 4 0 4 5 0 5 6 0 6 7";

// A sheet of one 32 x 32 frame at the picture's top-left corner, with the mesh keys given.
std::string sheetText(const std::string& name, const std::string& meshKeys) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
           "<key>" +
           name +
           "</key><dict><key>frame</key><string>{{0,0},{32,32}}</string>"
           "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{32,32}</string>" +
           meshKeys +
           "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>disc.png</string></dict></dict></plist>";
}

std::string meshKeys(const std::string& vertices, const std::string& triangles) {
    std::string out;
    if (!vertices.empty()) out += "<key>meshVertices</key><string>" + vertices + "</string>";
    if (!triangles.empty()) out += "<key>meshTriangles</key><string>" + triangles + "</string>";
    return out;
}

// Writes the disc picture and a sheet of one frame of it into `dir`, and loads the sheet.
void writeDiscSheet(const std::filesystem::path& dir, const std::string& frame, const std::string& keys) {
    std::vector<std::uint8_t> px = discPixels();
    // The file holds straight alpha; the loader premultiplies again, which leaves a clear pixel clear.
    ASSERT_TRUE(Image::writePng((dir / "disc.png").string(), 32, 32, px.data()));
    std::ofstream((dir / (frame + "-hd.plist")).string()) << sheetText(frame, keys);
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile((dir / (frame + "-hd.plist")).string()));
}

class FrameMeshTest : public DirectorFixture {};

TEST_F(FrameMeshTest, SheetMeshIsReadInPointsAndAMeshThatDoesNotFitIsRefused) {
    struct Case {
        const char* frame;
        std::string vertices, triangles;
        bool meshed;
    } cases[] = {
        {"octagon.png", kOctagon, kFan, true},
        {"plain.png", "", "", false},
        {"only_vertices.png", kOctagon, "", false},
        {"odd_coordinates.png", "0 0 32 0 32", "0 1 2", false},
        {"index_past_the_end.png", "0 0 32 0 32 32", "0 1 3", false},
        {"not_whole_triangles.png", "0 0 32 0 32 32 0 32", "0 1 2 0", false},
        {"outside_the_frame.png", "0 0 40 0 32 32", "0 1 2", false},
        {"negative.png", "0 -1 32 0 32 32", "0 1 2", false},
        {"not_numbers.png", "0 0 a b 32 32", "0 1 2", false},
        {"fractions.png", "0 0 31.5 0 32 32", "0 1 2", false},
    };
    for (const Case& c : cases) {
        clearLog();
        writeDiscSheet(tempDir(), c.frame, meshKeys(c.vertices, c.triangles));
        SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(c.frame);
        ASSERT_NE(frame, nullptr) << c.frame;
        EXPECT_EQ(!frame->getMesh().empty(), c.meshed) << c.frame;
        bool refused = !c.meshed && !(c.vertices.empty() && c.triangles.empty());
        EXPECT_EQ(logged("has a mesh that does not fit it; drawn whole"), refused) << c.frame;
    }
    // Points, as the frame's rectangle: pixels over the sheet's content scale.
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName("octagon.png");
    float k = frame->getRect().size.width / 32;
    ASSERT_EQ(frame->getMesh().vertices.size(), 8u);
    EXPECT_EQ(frame->getMesh().vertices[2], (Vec2{32 * k, 6 * k}));
    EXPECT_EQ(frame->getMesh().indices.size(), 18u);
}

TEST_F(FrameMeshTest, MeshedSpriteSubmitsItsTrianglesAndCoversOnlyThem) {
    struct Case {
        const char* frame;
        bool flipX;
        unsigned quads, triangles;
        double coveredShare;  // of the whole frame's pixels
        double leftShare;     // of those, on the screen's left of the sprite's middle
    } cases[] = {
        {"whole.png", false, 1, 0, 1.0, 0.5},
        {"octagon.png", false, 0, 6, 1.0 - 4 * 18.0 / 1024, 0.5},
        {"left_half.png", false, 0, 2, 0.5, 1.0},
        {"left_half.png", true, 0, 2, 0.5, 0.0},
    };
    double whole = 0;
    for (const Case& c : cases) {
        // The scene, drawn whole and then with a scissor over the screen left of the sprite's middle.
        double covered[2] = {0, 0};
        for (int clipped = 0; clipped < 2; ++clipped) {
            Director::shared().end();  // which empties the caches
            writeDiscSheet(tempDir(), "octagon.png", meshKeys(kOctagon, kFan));
            writeDiscSheet(tempDir(), "whole.png", "");
            // The left half of the frame only: flipped, the mesh covers the right half.
            writeDiscSheet(tempDir(), "left_half.png", meshKeys("0 0 16 0 16 32 0 32", "0 1 2 0 2 3"));
            auto scene = Scene::create();
            auto s = Sprite::createWithSpriteFrameName(c.frame);
            s->setFlipX(c.flipX);
            s->setScale(4);
            s->setPosition({200, 160});
            scene->addChild(s.get());
            run(scene.get());
            renderer().beginFrame();
            if (clipped) renderer().setScissor(renderer().scissorForCanvasRect(Rect(0, 0, 200, 320)));
            scene->visit(renderer(), AffineTransform::identity());
            renderer().endFrame();
            covered[clipped] = renderer().lastFrameCoveredPixels();
            const RenderStats& st = renderer().lastFrameStats();
            EXPECT_EQ(st.quads, c.quads) << c.frame;
            EXPECT_EQ(st.triangles, c.triangles) << c.frame;
        }
        if (whole == 0) whole = covered[0];
        ASSERT_GT(whole, 0);
        EXPECT_NEAR(covered[0] / whole, c.coveredShare, 1e-3) << c.frame;
        EXPECT_NEAR(covered[1] / covered[0], c.leftShare, 1e-3) << c.frame;
    }
}

class FrameMeshGlTest : public GlFixture {};

// Turned, scaled, flipped and at a fractional position: the octagon's triangles give the very
// pixels of the whole quad (the corners they leave out hold nothing linear filtering could reach).
TEST_F(FrameMeshGlTest, MeshDrawsThePixelsOfTheWholeQuad) {
    useFrame(200, 200, 200, 200);
    struct Pose {
        float rotation, scale;
        bool flipX, flipY;
        Vec2 position;
    } poses[] = {
        {0, 1, false, false, {100, 100}},
        {30, 2.7f, true, false, {100.3f, 99.6f}},
        {-75, 4.1f, false, true, {101.7f, 100.2f}},
        {200, 0.6f, true, true, {99.5f, 100.5f}},
    };
    for (const Pose& p : poses) {
        Frame frames[2];
        for (int meshed = 0; meshed < 2; ++meshed) {
            Director::shared().end();  // which empties the caches
            writeDiscSheet(tempDir(), "octagon.png", meshKeys(kOctagon, kFan));
            writeDiscSheet(tempDir(), "whole.png", "");
            auto scene = Scene::create();
            auto s = Sprite::createWithSpriteFrameName(meshed ? "octagon.png" : "whole.png");
            s->setRotation(p.rotation);
            s->setScale(p.scale);
            s->setFlipX(p.flipX);
            s->setFlipY(p.flipY);
            s->setPosition(p.position);
            scene->addChild(s.get());
            run(scene.get());
            frames[meshed] = drawAndRead();
            EXPECT_EQ(gl().lastFrameStats().triangles, meshed ? 6u : 0u);
        }
        ASSERT_EQ(frames[0].px.size(), frames[1].px.size());
        int worst = 0, shown = 0;
        for (std::size_t i = 0; i < frames[0].px.size(); ++i) {
            worst = std::max(worst, std::abs(frames[0].px[i] - frames[1].px[i]));
            shown += frames[0].px[i] != frames[0].px[i % 4];  // unlike the corner's background
        }
        EXPECT_LE(worst, 1) << "rotation " << p.rotation;
        EXPECT_GT(shown, 100) << "rotation " << p.rotation;
    }
}

}  // namespace
}  // namespace mz
