#pragma once
// One font file face opened at one pixel size: the FreeType face that rasterises its glyphs and
// the HarfBuzz font that shapes text with it. Faces are made and owned by the FontRegistry.

#include <cstdint>
#include <memory>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace mz {

class FontFace {
public:
    // Null (with a log line) when the file is missing or not a font FreeType can read.
    static std::unique_ptr<FontFace> open(FT_LibraryRec_* library, const std::string& path, int faceIndex,
                                          int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool hasGlyph(char32_t codepoint) const;
    FT_FaceRec_* ftFace() const { return face_; }
    hb_font_t* hbFont() const { return hbFont_; }

    const std::string& path() const { return path_; }
    int faceIndex() const { return faceIndex_; }
    int pixelSize() const { return pixelSize_; }
    // Distinguishes faces in the glyph atlas; never reused within a run.
    std::uint32_t id() const { return id_; }

    // Vertical metrics in pixels (descender negative, below the baseline).
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }

private:
    FontFace() = default;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    std::string path_;
    int faceIndex_ = 0;
    int pixelSize_ = 0;
    std::uint32_t id_ = 0;
    float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
};

}  // namespace mz
