/*
 * Lays text out as textured quads, one per visible glyph, and draws them grouped by atlas page.
 * Setters store a property and call relayout, which shapes the text in pixels, fetches glyphs from
 * the shared atlas and stores quads in points, with a parallel list of page numbers. Those quads
 * are valid only for one atlas generation and one content scale, so the drawing and query methods
 * go through relayoutIfStale before reading them.
 */
#include "platform/text/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/render/Renderer.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

namespace mz {

RefPtr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size{}, TextHAlignment::Left, TextVAlignment::Top);
}

RefPtr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    RefPtr<Label> l(new Label());
    if (!l->initWithString(text, fontName, fontSize, dimensions, h, v)) return {};
    return l;
}

// Fields are assigned directly rather than through the setters, so the text is laid out once, by
// the last call, when everything is in place.
bool Label::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fontName_ = fontName;
    hAlignment_ = h;
    vAlignment_ = v;
    dimensions_ = dimensions;
    setFontSize(fontSize);  // lays out
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontName(const std::string& name) {
    fontName_ = name;
    relayout();
}

void Label::setFontSize(float size) {
    // Written as a negated comparison so that NaN is caught together with zero and negative sizes;
    // these become 12, while sizes that are too large are cut to the maximum.
    if (!(size > 0) || size > kMaxFontSize) {
        float fixed = size > kMaxFontSize ? kMaxFontSize : 12.f;
        log("Label: font size %g out of range; using %g", static_cast<double>(size),
            static_cast<double>(fixed));
        size = fixed;
    }
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(const Size& d) {
    // Negative, infinite and NaN sides become 0, which relayout reads as "no fixed size": the box
    // then takes the measured size of the text.
    Size fixed{std::isfinite(d.width) ? std::max(0.f, d.width) : 0.f,
               std::isfinite(d.height) ? std::max(0.f, d.height) : 0.f};
    dimensions_ = fixed;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    hAlignment_ = a;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment a) {
    vAlignment_ = a;
    relayout();
}

// Shaping and rounding happen in pixels, and results are divided by the scale to return to points.
// Also updates the content size, so a label without fixed dimensions changes size with its text.
void Label::relayout() {
    GlyphAtlas& atlas = GlyphAtlas::shared();
    float scale = Director::shared().getContentScaleFactor();
    if (!(scale > 0)) scale = 1;
    layoutScale_ = scale;
    quads_.clear();
    pages_.clear();
    lineCount_ = 0;

    std::u32string text = TextLayout::decodeUtf8(text_);
    // A 12 point font at scale 2 is opened at 24 pixels. The lower bound keeps tiny sizes from
    // rounding to 0.
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    std::vector<FontFace*> chain = FontRegistry::shared().facesFor(fontName_, pixelSize, text);
    TextLayout layout;
    layout.layout(text, chain, dimensions_.width * scale);
    lineCount_ = layout.lines().size();

    float lineH = layout.lineHeight() / scale;
    float textH = lineH * static_cast<float>(lineCount_);
    float textW = layout.maxLineWidth() / scale;
    Size box{dimensions_.width > 0 ? dimensions_.width : textW,
             dimensions_.height > 0 ? dimensions_.height : textH};
    setContentSize(box);

    // Top edge of the text block, with y pointing up. For a box 100 high and text 40 high, it is
    // 100 for top, 70 for centre and 40 for bottom alignment.
    float top = box.height;
    if (vAlignment_ == TextVAlignment::Center)
        top = (box.height + textH) / 2;
    else if (vAlignment_ == TextVAlignment::Bottom)
        top = textH;

    // Rasterising may start a fresh atlas part-way; then every glyph is fetched again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Remembered to detect a restart during the loop: quads made before it would point at
        // pages that no longer hold their glyphs.
        std::uint32_t generation = atlas.generation();
        quads_.clear();
        pages_.clear();
        for (std::size_t li = 0; li < layout.lines().size(); ++li) {
            const TextLayout::Line& line = layout.lines()[li];
            float lineW = line.width / scale;
            float x0 = 0;
            if (hAlignment_ == TextHAlignment::Center)
                x0 = (box.width - lineW) / 2;
            else if (hAlignment_ == TextHAlignment::Right)
                x0 = box.width - lineW;
            // Baselines on whole pixels keep the glyphs sharp.
            float baselinePx = std::round((top - static_cast<float>(li) * lineH) * scale - layout.ascender());
            // The line start and each glyph's offset are rounded in pixels too, before the
            // division by the scale.
            float linePx = std::round(x0 * scale);
            for (std::size_t gi = line.firstGlyph; gi < line.firstGlyph + line.glyphCount; ++gi) {
                const TextLayout::PlacedGlyph& pg = layout.glyphs()[gi];
                GlyphAtlas::Glyph g = atlas.glyph(pg.face, pg.glyphIndex);
                // Glyphs with nothing to draw, such as spaces, get neither quad nor page, which
                // keeps the two lists the same length.
                if (g.page < 0) continue;
                float gx = linePx + std::round(pg.x) + static_cast<float>(g.left);
                float gyTop = baselinePx + std::round(pg.y) + static_cast<float>(g.top);
                float x1 = gx / scale, x2 = (gx + static_cast<float>(g.width)) / scale;
                float y2 = gyTop / scale, y1 = (gyTop - static_cast<float>(g.height)) / scale;
                // Texel positions become fractions of the page: a glyph at x 128 and 64 wide spans
                // u 0.25 to 0.375. Rows count downwards in the page but y points up in the node,
                // so the top corners take v1.
                float inv = 1.f / static_cast<float>(GlyphAtlas::kPageSize);
                float u1 = static_cast<float>(g.x) * inv, u2 = static_cast<float>(g.x + g.width) * inv;
                float v1 = static_cast<float>(g.y) * inv, v2 = static_cast<float>(g.y + g.height) * inv;
                Quad q;
                q.bl = {x1, y1, {}, u1, v2};
                q.br = {x2, y1, {}, u2, v2};
                q.tl = {x1, y2, {}, u1, v1};
                q.tr = {x2, y2, {}, u2, v1};
                quads_.push_back(q);
                pages_.push_back(g.page);
            }
        }
        // Two passes at most, so a text that keeps restarting the atlas cannot loop forever.
        if (atlas.generation() == generation) break;
    }
    // Newly rasterised glyphs reach the page textures here, so this must follow the last glyph
    // fetch.
    atlas.commit();
    atlasGeneration_ = atlas.generation();
}

// The atlas is shared, so another label's text can restart it and invalidate the page numbers and
// texture coordinates stored here.
void Label::relayoutIfStale() {
    if (atlasGeneration_ != GlyphAtlas::shared().generation() ||
        layoutScale_ != Director::shared().getContentScaleFactor())
        relayout();
}

const std::vector<Quad>& Label::glyphQuads() {
    relayoutIfStale();
    return quads_;
}

const std::vector<int>& Label::glyphPages() {
    relayoutIfStale();
    return pages_;
}

// Lists each page texture once, in order of first use.
std::vector<Texture2D*> Label::textures() {
    relayoutIfStale();
    std::vector<Texture2D*> out;
    for (int p : pages_) {
        Texture2D* t = GlyphAtlas::shared().pageTexture(p);
        if (t && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    }
    return out;
}

// Union of the transformed glyph rectangles, which can differ from the content size. Empty when
// the label is fully transparent or has no visible glyph.
std::optional<Rect> Label::drawnBox(const AffineTransform& world) const {
    if (getDisplayedOpacity() == 0) return std::nullopt;
    // The glyph layout is a cache of the text: bringing it up to date changes nothing visible.
    const std::vector<Quad>& quads = const_cast<Label*>(this)->glyphQuads();
    std::optional<Rect> box;
    for (const Quad& q : quads) {
        float x0 = std::min(q.bl.x, q.tl.x), x1 = std::max(q.br.x, q.tr.x);
        float y0 = std::min(q.bl.y, q.br.y), y1 = std::max(q.tl.y, q.tr.y);
        Rect r = world.applyToRect({x0, y0, x1 - x0, y1 - y0});
        box = box ? box->unionWith(r) : r;
    }
    return box;
}

void Label::draw(Renderer& renderer, const AffineTransform& world) {
    relayoutIfStale();
    if (quads_.empty()) return;
    std::uint8_t a = getDisplayedOpacity();
    // With premultiplied blending, zero opacity leaves the target unchanged. Other blend functions
    // may still alter it, so they are drawn.
    if (a == 0 && blend_ == BlendFunc::premultiplied()) return;
    const Color3B& c = getDisplayedColor();
    // Colours are premultiplied to match the atlas texels: red 200 at opacity 128 gives 200 * 128
    // / 255 = 100. The product is computed as int, so it does not overflow a byte.
    Color4B col{static_cast<std::uint8_t>(c.r * a / 255), static_cast<std::uint8_t>(c.g * a / 255),
                static_cast<std::uint8_t>(c.b * a / 255), a};

    // One batch per atlas page in use (nearly always one).
    std::vector<Quad> batch;
    batch.reserve(quads_.size());
    for (Texture2D* tex : textures()) {
        batch.clear();
        for (std::size_t i = 0; i < quads_.size(); ++i) {
            if (GlyphAtlas::shared().pageTexture(pages_[i]) != tex) continue;
            // Works on a copy, since the stored quads must stay in label space for the next draw
            // with another transform.
            Quad q = quads_[i];
            for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                Vec2 p = world.apply({v->x, v->y});
                v->x = p.x;
                v->y = p.y;
                v->color = col;
            }
            batch.push_back(q);
        }
        DrawState st;
        st.texture = tex;
        st.blend = blend_;
        renderer.drawQuads(batch.data(), batch.size(), st);
    }
}

}  // namespace mz
