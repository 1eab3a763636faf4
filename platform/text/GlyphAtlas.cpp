/*
 * Rasterises glyphs on first use and packs them into shared texture pages. glyph looks in the
 * cache, renders through FreeType on a miss, asks place for a spot and writes the pixels to the
 * page's memory copy; commit later uploads the changed pages. When all pages are full the atlas is
 * emptied and its generation rises, which makes earlier placements invalid.
 */
#include "platform/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/text/FontFace.h"

namespace mz {

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding neighbours in
}

GlyphAtlas& GlyphAtlas::shared() {
    static GlyphAtlas atlas;
    return atlas;
}

Texture2D* GlyphAtlas::pageTexture(int page) const {
    if (page < 0 || page >= static_cast<int>(pages_.size())) return nullptr;
    return pages_[page].texture.get();
}

void GlyphAtlas::clear() {
    pages_.clear();
    glyphs_.clear();
    ++generation_;
}

void GlyphAtlas::addPage() {
    Page p;
    // The page keeps these pixels because commit uploads the whole page from them each time it
    // changes.
    p.rgba.assign(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
    Image img;
    img.initWithPixels(kPageSize, kPageSize, p.rgba, true);
    p.texture = Texture2D::createWithImage(std::move(img), Director::shared().getContentScaleFactor(),
                                           "<glyph atlas>");
    pages_.push_back(std::move(p));
}

bool GlyphAtlas::place(int w, int h, int& page, int& x, int& y) {
    // Glyphs fill rows from left to right. A 10 by 12 glyph on a new page lands at x 0 and takes
    // 11 by 13 with padding; an 8 by 14 one follows at x 11 and raises the row height to 15, so
    // the next row starts at y 15.
    int pw = w + kPadding, ph = h + kPadding;
    // Checked before a page is added, since a fresh page could not hold such a glyph either.
    if (pw > kPageSize || ph > kPageSize) return false;
    if (pages_.empty()) addPage();
    Page* p = &pages_.back();
    if (p->shelfX + pw > kPageSize) {  // next shelf
        p->shelfY += p->shelfHeight;
        p->shelfX = 0;
        p->shelfHeight = 0;
    }
    if (p->shelfY + ph > kPageSize) {
        if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
        addPage();
        p = &pages_.back();
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = p->shelfX;
    y = p->shelfY;
    p->shelfX += pw;
    p->shelfHeight = std::max(p->shelfHeight, ph);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(FontFace* face, std::uint32_t glyphIndex) {
    static const Glyph kNone;
    if (!face) return kNone;
    // The face id fills the upper 32 bits and the glyph index the lower, so equal indices in
    // different faces or sizes stay apart.
    std::uint64_t key = (static_cast<std::uint64_t>(face->id()) << 32) | glyphIndex;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    Glyph g;
    FT_Face ft = face->ftFace();
    if (FT_Load_Glyph(ft, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0 &&
        FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bm = ft->glyph->bitmap;
        int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
        g.left = ft->glyph->bitmap_left;
        g.top = ft->glyph->bitmap_top;
        // Glyphs without pixels, such as spaces, take no room but are still cached.
        if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            int page = -1, x = 0, y = 0;
            if (!place(w, h, page, x, y)) {
                // Full: start again. Labels notice the new generation and rebuild their glyphs.
                log("Glyph atlas full; starting a fresh atlas");
                clear();
                place(w, h, page, x, y);
            }
            if (page >= 0) {
                Page& p = pages_[page];
                for (int row = 0; row < h; ++row) {
                    // Source rows are stepped by pitch, as FreeType may pad them beyond the
                    // glyph's width.
                    const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
                    std::uint8_t* dst = &p.rgba[(static_cast<std::size_t>(y + row) * kPageSize + x) * 4];
                    for (int col = 0; col < w; ++col) {
                        // Coverage goes into all four channels, giving premultiplied white that a
                        // vertex colour can tint: 128 is stored as 128, 128, 128, 128.
                        std::uint8_t c = src[col];
                        dst[col * 4 + 0] = dst[col * 4 + 1] = dst[col * 4 + 2] = dst[col * 4 + 3] = c;
                    }
                }
                p.dirty = true;
                g.page = page;
                g.x = x;
                g.y = y;
                g.width = w;
                g.height = h;
            }
        }
    }
    // Inserted last because clear above may have emptied the map. Failed glyphs are remembered too
    // and not rendered again.
    return glyphs_.emplace(key, g).first->second;
}

// Call this after the glyphs are requested and before they are drawn; several new glyphs on a page
// then cost one upload.
void GlyphAtlas::commit() {
    for (Page& p : pages_) {
        if (!p.dirty) continue;
        Image img;
        img.initWithPixels(kPageSize, kPageSize, p.rgba, true);
        p.texture->updatePixels(std::move(img));
        p.dirty = false;
    }
}

}  // namespace mz
