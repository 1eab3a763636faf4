#pragma once
// Shapes text with HarfBuzz and breaks it into lines. The text is split into runs of one font
// of the fallback chain and one script (each character goes to the first face that has it;
// marks and punctuation stay with their neighbours), each run is shaped on its own, and lines
// break at spaces, zero-width spaces, after hyphens, and between CJK characters; a word longer
// than the line breaks between clusters. All lengths are in pixels of the faces' size.

#include <cstdint>
#include <string>
#include <vector>

namespace mz {

class FontFace;

class TextLayout {
public:
    struct PlacedGlyph {
        FontFace* face = nullptr;
        std::uint32_t glyphIndex = 0;
        float x = 0;  // pen position from the line start, offsets applied
        float y = 0;  // offset above the baseline
    };
    struct Line {
        std::size_t firstGlyph = 0, glyphCount = 0;
        float width = 0;  // without trailing spaces
    };

    // maxWidth <= 0: no wrapping.
    void layout(const std::u32string& text, const std::vector<FontFace*>& chain, float maxWidth);

    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    const std::vector<Line>& lines() const { return lines_; }
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }
    float maxLineWidth() const;

    static std::u32string decodeUtf8(const std::string& s);

private:
    struct Shaped {
        FontFace* face;
        std::uint32_t glyphIndex;
        std::uint32_t cluster;  // index of the first character of its cluster
        float advance, xOffset, yOffset;
    };
    void shapeParagraph(const std::u32string& text, std::size_t begin, std::size_t end,
                        const std::vector<FontFace*>& chain, std::vector<Shaped>& out);

    std::vector<PlacedGlyph> glyphs_;
    std::vector<Line> lines_;
    float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
};

}  // namespace mz
