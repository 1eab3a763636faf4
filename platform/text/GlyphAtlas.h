#pragma once
// Rasterised glyphs of every label, packed into a few shared textures (pages), so a label draws
// as one quad batch. Glyph coverage is stored as white premultiplied texels (c, c, c, c); the
// vertex colour tints it. Pages are added as they fill; past a limit the atlas starts afresh and
// bumps its generation, which tells labels to lay themselves out again.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/render/Texture2D.h"

namespace mz {

class FontFace;

class GlyphAtlas {
public:
    static constexpr int kPageSize = 512;
    static constexpr int kMaxPages = 8;

    struct Glyph {
        int page = -1;     // -1: nothing to draw (spaces, failed glyphs)
        int x = 0, y = 0;  // top-left texel in the page
        int width = 0, height = 0;
        int left = 0, top = 0;  // bitmap offset from the pen position (top is up from the baseline)
    };

    static GlyphAtlas& shared();

    // The glyph, rasterising and packing it on first use. Call commit() before drawing.
    const Glyph& glyph(FontFace* face, std::uint32_t glyphIndex);
    // Sends changed pages to their textures.
    void commit();

    std::size_t pageCount() const { return pages_.size(); }
    Texture2D* pageTexture(int page) const;
    std::uint32_t generation() const { return generation_; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    // Drops every glyph and page (labels re-layout on their next draw).
    void clear();

private:
    struct Page {
        std::vector<std::uint8_t> rgba;
        RefPtr<Texture2D> texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        bool dirty = false;
    };
    bool place(int w, int h, int& page, int& x, int& y);
    void addPage();

    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::uint32_t generation_ = 1;
};

}  // namespace mz
