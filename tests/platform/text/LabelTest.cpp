/*
 * Follows text from its bytes to drawn vertices. UTF-8 is decoded to code points, the font
 * registry picks a chain of faces for them, the layout places glyphs line by line, and the label
 * turns these into quads that point into atlas pages. Tests look in at different stages: face and
 * glyph index, line count, quad bounds, atlas pixels or the final draw call. The registry and the
 * atlas are shared by all labels, so a test that changes them has to restore them or use names of
 * its own. The results also depend on the fonts installed on the machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/director/Director.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Scene.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/Label.h"
#include "platform/text/TextLayout.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

// Keeps the vertices of every draw call, which the null renderer does not.
class CapturingRenderer : public Renderer {
public:
    // Vertices of successive calls are joined end to end. Beginning a frame clears neither list,
    // so a fresh renderer is needed for each measurement.
    std::vector<Vertex> vertices;
    std::vector<DrawState> calls;

protected:
    void submit(const DrawState& s, const Vertex* v, std::size_t n, const std::uint16_t*,
                std::size_t) override {
        calls.push_back(s);
        vertices.insert(vertices.end(), v, v + n);
    }
    void onBeginFrame(Color4F) override {}
    void onEndFrame() override {}
    void onPushTarget(RenderTarget*, bool, Color4F) override {}
    void onPopTarget(RenderTarget*) override {}
};

struct Bounds {
    // Starts inside out so the first vertex replaces all four limits. Without quads it stays that
    // way, and an upper limit on maxX or a lower one on minX would then hold without proving
    // anything.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

Bounds boundsOf(const std::vector<Quad>& quads) {
    Bounds b;
    for (const Quad& q : quads)
        for (const Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            b.minX = std::min(b.minX, v->x);
            b.maxX = std::max(b.maxX, v->x);
            b.minY = std::min(b.minY, v->y);
            b.maxY = std::max(b.maxY, v->y);
        }
    return b;
}

// Sum of the atlas coverage under the label's glyph quads.
long coverageUnder(Label& label) {
    long sum = 0;
    const auto& quads = label.glyphQuads();
    const auto& pages = label.glyphPages();
    // `pages` runs parallel to `quads`: entry i names the atlas page that holds the picture of
    // quad i.
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const Texture2D* tex = GlyphAtlas::shared().pageTexture(pages[i]);
        if (!tex) continue;
        const Image& img = tex->image();
        // Texture coordinates from 0 to 1 are scaled to pixels. Rows count downwards in the image,
        // so the top edge gives the first row and the bottom edge the end. The sum then takes the
        // fourth byte of each pixel, its alpha.
        int x0 = static_cast<int>(quads[i].tl.u * img.width()),
            x1 = static_cast<int>(quads[i].tr.u * img.width());
        int y0 = static_cast<int>(quads[i].tl.v * img.height()),
            y1 = static_cast<int>(quads[i].bl.v * img.height());
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                sum += img.pixels()[(static_cast<std::size_t>(y) * img.width() + x) * 4 + 3];
    }
    return sum;
}

class LabelTest : public DirectorFixture {};

struct ScriptCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    const char* text;
};

// One line in each script family of the game's languages.
const ScriptCase kScripts[] = {
    {"Thai", "ภาษาไทย สวัสดีครับ"},
    {"Japanese", "日本語のテキスト、カタカナ"},
    {"ChineseSimplified", "简体中文设置"},
    {"ChineseTraditional", "繁體中文設定"},
    {"Korean", "한국어 설정"},
    {"Vietnamese", "Tiếng Việt ở đâu, Ngôn ngữ"},
    {"VietnameseDecomposed", "Vie\xcc\x82\xcc\x81t"},  // e + combining circumflex + acute
    {"Greek", "Ελληνικά Μουσική"},
    {"Cyrillic", "Русский Музыка"},
    {"Latin", "Français Español Türkçe Dansk Ææ Øø Åå"},
};

class LabelScriptTest : public DirectorFixture, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(LabelScriptTest, EveryCharacterFindsAFaceAndDrawsCoverage) {
    const ScriptCase& c = GetParam();
    std::u32string text = TextLayout::decodeUtf8(c.text);
    // The text is part of the request because the chain has to contain faces that cover its
    // characters, not just the named font.
    std::vector<FontFace*> chain = FontRegistry::shared().facesFor("Arial", 44, text);
    ASSERT_FALSE(chain.empty());
    TextLayout layout;
    // A width of 0 turns wrapping off, hence the single line expected below.
    layout.layout(text, chain, 0);
    ASSERT_FALSE(layout.glyphs().empty());
    // Glyph index 0 is a font's placeholder for characters it lacks, so a non-zero index means the
    // character was really found.
    for (const auto& g : layout.glyphs())
        EXPECT_NE(g.glyphIndex, 0u) << c.name << ": a character has no glyph";
    EXPECT_EQ(layout.lines().size(), 1u);

    RefPtr<Label> label = Label::create(c.text, "Arial", 22);
    ASSERT_TRUE(label);
    EXPECT_GT(label->glyphQuads().size(), 2u);
    // An opaque pixel adds 255, so 1000 is just under four of them. That is enough to tell drawn
    // glyphs from blank quads without depending on the font's exact shapes.
    EXPECT_GT(coverageUnder(*label), 1000) << c.name;
    EXPECT_GT(label->getContentSize().width, 20);
    EXPECT_GT(label->getContentSize().height, 10);

    RefPtr<Scene> scene = Scene::create();
    label->setPosition(284, 160);
    scene->addChild(label);
    run(scene);
    frames(1);
    // The label is the only thing in the scene, so the frame's totals are the label's own.
    EXPECT_EQ(renderer().lastFrameStats().quads, label->glyphQuads().size());
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1u) << "a label is one batch";
}

INSTANTIATE_TEST_SUITE_P(Scripts, LabelScriptTest, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, ScriptsUseTheirOwnFaces) {
    // Sets the preferred language before asking for faces and clears it again, because the
    // registry is shared with later lookups. Returns the face of the last glyph, or null when
    // nothing was laid out.
    auto faceOf = [](const char* utf8, const std::string& language = "") {
        FontRegistry::shared().setPreferredLanguage(language);
        std::u32string t = TextLayout::decodeUtf8(utf8);
        TextLayout layout;
        layout.layout(t, FontRegistry::shared().facesFor("Arial", 40, t), 0);
        FontRegistry::shared().setPreferredLanguage("");
        return layout.glyphs().empty() ? nullptr : layout.glyphs().back().face;
    };
    FontFace* thai = faceOf("สวัสดี");
    ASSERT_TRUE(thai);
    std::string thaiPath = thai->path();
    // Either of two font sets may supply Thai on a given machine, so one of two path fragments is
    // enough.
    EXPECT_TRUE(thaiPath.find("Thai") != std::string::npos || thaiPath.find("tlwg") != std::string::npos)
        << thaiPath;

    FontFace* ja = faceOf("ひらがな");
    ASSERT_TRUE(ja);
    EXPECT_NE(ja->path().find("CJK"), std::string::npos);
    EXPECT_EQ(ja->faceIndex(), 0);  // Japanese face of the collection
    FontFace* ko = faceOf("한국어");
    ASSERT_TRUE(ko);
    EXPECT_EQ(ko->faceIndex(), 1);
    // Many Han characters are shared between Chinese and Japanese, so the characters alone do not
    // settle the face and the language must be given. Kana and Hangul above need no such hint.
    FontFace* hant = faceOf("繁體", "zh-Hant");
    ASSERT_TRUE(hant);
    EXPECT_EQ(hant->faceIndex(), 3);
    FontFace* hans = faceOf("简体", "zh-Hans");
    ASSERT_TRUE(hans);
    EXPECT_EQ(hans->faceIndex(), 2);

    // Latin next to Thai stays in the Latin face (runs split by font).
    std::u32string mixed = TextLayout::decodeUtf8("Music ดนตรี");
    TextLayout layout;
    layout.layout(mixed, FontRegistry::shared().facesFor("Arial", 40, mixed), 0);
    ASSERT_FALSE(layout.glyphs().empty());
    EXPECT_NE(layout.glyphs().front().face, layout.glyphs().back().face);
}

TEST_F(LabelTest, FontNamesMapToInstalledFiles) {
    for (const char* name :
         {"Marker Felt", "Arial", "Helvetica", "Times New Roman", "Courier", "NoSuchFamily"}) {
        // An unknown family such as the last one still gets a chain whose first file exists. The
        // request is logged, which is checked after the loop.
        auto chain = FontRegistry::shared().chainFor(name);
        ASSERT_FALSE(chain.empty()) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(chain.front().path)) << name;
    }
    EXPECT_NE(FontRegistry::shared().chainFor("Marker Felt").front().path,
              FontRegistry::shared().chainFor("Arial").front().path)
        << "Marker Felt takes the bold faces";
    EXPECT_TRUE(logged("NoSuchFamily"));
    RefPtr<Label> marker = Label::create("Bravo!", "Marker Felt", 30);
    ASSERT_TRUE(marker);
    EXPECT_GT(coverageUnder(*marker), 1000);
}

TEST_F(LabelTest, MissingChainEntryFallsBackToTheNextFile) {
    // The chain stays in the shared registry after the test, so it gets a name that no other test
    // asks for.
    FontRegistry::shared().setChain("Test Missing First", {{"NoSuchFont-Regular.ttf"}, {"DejaVuSans.ttf"}});
    auto chain = FontRegistry::shared().chainFor("Test Missing First");
    // Entries whose file is not installed are dropped: two go in and one comes out.
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(std::filesystem::path(chain[0].path).filename(), "DejaVuSans.ttf");
    EXPECT_TRUE(logged("NoSuchFont-Regular.ttf"));

    // A chain with nothing installed still gives some font rather than an empty label.
    FontRegistry::shared().setChain("Test Nothing", {{"NoSuchFont-A.ttf"}, {"NoSuchFont-B.ttf"}});
    RefPtr<Label> label = Label::create("Hello", "Test Nothing", 20);
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->glyphQuads().empty());

    // A font file that is missing falls back to the sans-serif chain.
    RefPtr<Label> file = Label::create("Hello", "fonts/missing.ttf", 20);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->glyphQuads().empty());
    EXPECT_TRUE(logged("missing.ttf"));
}

TEST_F(LabelTest, WrapsAtTheWidth) {
    struct Case {
        const char* name;
        const char* text;
        float width;
    };
    const Case cases[] = {
        {"spaces", "The quick brown fox jumps over the lazy dog again and again", 120},
        {"cjk without spaces", "日本語のテキストはスペースなしで折り返します", 100},
        {"thai at zero-width spaces", "ภาษา\u200bไทย\u200bสวัสดี\u200bครับ\u200bขอบคุณ", 60},
        {"one long word", "Supercalifragilisticexpialidocious", 80},
    };
    for (const Case& c : cases) {
        // Height 0 leaves the height to the text, so it grows with the number of lines.
        RefPtr<Label> label = Label::create(c.text, "Arial", 22, Size{c.width, 0});
        ASSERT_TRUE(label);
        EXPECT_GE(label->lineCount(), 2u) << c.name;
        Bounds b = boundsOf(label->glyphQuads());
        // The bounds come from the glyph quads, which may reach slightly past the measured text,
        // so two units are allowed on either side.
        EXPECT_LE(b.maxX, c.width + 2) << c.name;
        EXPECT_GE(b.minX, -2) << c.name;
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
        // The same text without a box is the one-line baseline. Two lines or more must be clearly
        // taller than it, and 1.5 times leaves room for line spacing.
        RefPtr<Label> single = Label::create(c.text, "Arial", 22);
        EXPECT_EQ(single->lineCount(), 1u) << c.name;
        EXPECT_GT(label->getContentSize().height, single->getContentSize().height * 1.5f) << c.name;
    }
    // Words stay whole when spaces allow it: "over" does not split.
    std::u32string t = TextLayout::decodeUtf8("aaaa bbbb cccc");
    TextLayout layout;
    auto chain = FontRegistry::shared().facesFor("Arial", 40, t);
    // The first pass does not wrap and only measures the full width, so the limit below fits
    // whichever font was found.
    layout.layout(t, chain, 0);
    float full = layout.maxLineWidth();
    // The same object is laid out again. Two lines, not three, show that the second pass replaced
    // the first instead of adding to it.
    layout.layout(t, chain, full * 0.7f);
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_EQ(layout.lines()[0].glyphCount, 10u);  // "aaaa bbbb " (the trailing space hangs)
    // The hanging space counts among the glyphs, 4 + 1 + 4 + 1 = 10, but it must not push the line
    // over the limit.
    EXPECT_LT(layout.lines()[0].width, full * 0.7f);
    // Newlines always break.
    RefPtr<Label> three = Label::create("one\ntwo\nthree", "Arial", 20);
    EXPECT_EQ(three->lineCount(), 3u);
}

TEST_F(LabelTest, AlignmentMovesGlyphs) {
    const float w = 300, h = 120;
    struct Case {
        TextHAlignment ha;
        TextVAlignment va;
    };
    std::vector<Bounds> got;
    // Three diagonal pairs cover each horizontal and each vertical setting once. Entry 0 is left
    // and top, 1 is centred both ways, 2 is right and bottom.
    for (Case c : {Case{TextHAlignment::Left, TextVAlignment::Top},
                   Case{TextHAlignment::Center, TextVAlignment::Center},
                   Case{TextHAlignment::Right, TextVAlignment::Bottom}}) {
        RefPtr<Label> label = Label::create("Hello", "Arial", 22, Size{w, h}, c.ha, c.va);
        // With both sides given, the content size is the box and not the text inside it.
        EXPECT_EQ(label->getContentSize(), (Size{w, h}));
        got.push_back(boundsOf(label->glyphQuads()));
    }
    float textW = got[0].maxX - got[0].minX;
    EXPECT_LT(got[0].minX, 5);
    EXPECT_NEAR((got[1].minX + got[1].maxX) / 2, w / 2, 3);
    EXPECT_NEAR(got[2].maxX, w, 5);
    EXPECT_NEAR(got[2].maxX - got[2].minX, textW, 1);
    // y grows upwards, so top alignment brings maxY near 120 and bottom alignment brings minY near
    // 0.
    EXPECT_GT(got[0].maxY, h - 12);  // top
    EXPECT_NEAR((got[1].minY + got[1].maxY) / 2, h / 2, 8);
    EXPECT_LT(got[2].minY, 12);  // bottom
}

TEST_F(LabelTest, DrawsPremultipliedColourAtItsWorldPosition) {
    RefPtr<Label> label = Label::create("Music", "Arial", 22);
    label->setColor({77, 197, 226});
    label->setOpacity(128);
    // An anchor x of 0 puts the label's left edge on its position, so the smallest vertex x must
    // be close to 100.
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(100, 50);
    CapturingRenderer r;
    r.beginFrame();
    // Visited directly with an identity transform and no scene, so the vertices carry the label's
    // own transform alone. The calls are read after endFrame(), when the frame has been submitted
    // in full.
    label->visit(r, AffineTransform::identity());
    r.endFrame();
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].blend, BlendFunc::premultiplied());
    EXPECT_TRUE(r.calls[0].texture && r.calls[0].texture->hasPremultipliedAlpha());
    ASSERT_FALSE(r.vertices.empty());
    // The colour is multiplied by the opacity beforehand, to suit the premultiplied blend. Integer
    // division cuts off the fraction: 77 * 128 / 255 is 38.65 and gives 38, and the others give 98
    // and 113.
    EXPECT_EQ(r.vertices[0].color, (Color4B{77 * 128 / 255, 197 * 128 / 255, 226 * 128 / 255, 128}));
    float minX = 1e9f;
    for (const Vertex& v : r.vertices) minX = std::min(minX, v.x);
    EXPECT_NEAR(minX, 100, 4);
}

TEST_F(LabelTest, SetStringLaysOutAgain) {
    RefPtr<Label> label = Label::create("Hi", "Arial", 22);
    float w = label->getContentSize().width;
    std::size_t quads = label->glyphQuads().size();
    label->setString("Hello there");
    EXPECT_GT(label->getContentSize().width, w * 2);
    EXPECT_GT(label->glyphQuads().size(), quads);
    label->setString("");
    EXPECT_TRUE(label->glyphQuads().empty());
    EXPECT_EQ(label->getContentSize(), (Size{0, 0}));
    // Size and font name are set while the label has no glyphs. The next text must still be laid
    // out, so these setters may not depend on existing quads.
    label->setFontSize(22);
    label->setFontName("Marker Felt");
    label->setString("Again");
    EXPECT_FALSE(label->glyphQuads().empty());
}

TEST_F(LabelTest, BadInputIsSafe) {
    // A size that is not a number is logged and replaced by 12, while one that is merely too large
    // is cut to the maximum.
    RefPtr<Label> nan = Label::create("abc", "Arial", std::nanf(""));
    ASSERT_TRUE(nan);
    EXPECT_TRUE(logged("font size"));
    EXPECT_FLOAT_EQ(nan->getFontSize(), 12);
    RefPtr<Label> huge = Label::create("abc", "Arial", 1e9f);
    EXPECT_FLOAT_EQ(huge->getFontSize(), Label::kMaxFontSize);
    // The explicit length 12 counts the bytes in the literal. 0xff and 0xfe never occur in UTF-8,
    // and 0xe0 0x80 does not begin a valid sequence, but the readable letters around them must
    // still give quads.
    RefPtr<Label> broken = Label::create(std::string("ok \xff\xfe \xe0\x80 end", 12), "Arial", 20);
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->glyphQuads().empty());
    // One side is not a number and the other is negative. The test asks only that a label is
    // created.
    RefPtr<Label> nanBox = Label::create("abc", "Arial", 20, Size{std::nanf(""), -5});
    ASSERT_TRUE(nanBox);
}

TEST_F(LabelTest, AtlasResetMakesLabelsLayOutAgain) {
    RefPtr<Label> label = Label::create("Reset", "Arial", 22);
    std::size_t n = label->glyphQuads().size();
    ASSERT_GT(n, 0u);
    GlyphAtlas::shared().clear();
    // The old quads point into pages that are gone, so asking for them after the reset must
    // trigger a new layout. An equal count alone would not show that, so the coverage check reads
    // the pixels in the atlas too.
    EXPECT_EQ(label->glyphQuads().size(), n);
    EXPECT_GT(coverageUnder(*label), 1000);
}

}  // namespace
}  // namespace mz
