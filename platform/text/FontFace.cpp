/*
 * Opens a font file at a fixed pixel size and pairs its FreeType face with a HarfBuzz font built
 * on it. A FontFace object is made only after opening and sizing have succeeded, so its handles
 * and metrics belong together.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>

#include <algorithm>

#include "platform/base/Log.h"

namespace mz {

namespace {
// Counting starts at 1, which leaves 0 for a face that was not opened.
std::uint32_t g_nextFaceId = 1;
}

std::unique_ptr<FontFace> FontFace::open(FT_LibraryRec_* library, const std::string& path, int faceIndex,
                                         int pixelSize) {
    if (!library) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), faceIndex, &face) != 0 || !face) {
        log("Font file \"%s\" (face %d) could not be opened", path.c_str(), faceIndex);
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        log("Font file \"%s\" has no scalable outlines at %d px", path.c_str(), pixelSize);
        // No FontFace owns the handle yet, so it has to be released here.
        FT_Done_Face(face);
        return nullptr;
    }
    std::unique_ptr<FontFace> f(new FontFace());
    f->face_ = face;
    f->hbFont_ = hb_ft_font_create_referenced(face);
    // GlyphAtlas loads glyphs with the same flags, which keeps shaped advances in step with the
    // drawn shapes.
    hb_ft_font_set_load_flags(f->hbFont_, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP);
    f->path_ = path;
    f->faceIndex_ = faceIndex;
    f->pixelSize_ = pixelSize;
    f->id_ = g_nextFaceId++;
    const FT_Size_Metrics& m = face->size->metrics;
    // FreeType gives these metrics in 1/64 pixel: 1216 becomes 19.
    f->ascender_ = static_cast<float>(m.ascender) / 64.f;
    f->descender_ = static_cast<float>(m.descender) / 64.f;
    f->lineHeight_ = std::max(static_cast<float>(m.height) / 64.f, f->ascender_ - f->descender_);
    return f;
}

FontFace::~FontFace() {
    // The HarfBuzz font holds its own reference on the FreeType face.
    if (hbFont_) hb_font_destroy(hbFont_);
    if (face_) FT_Done_Face(face_);
}

bool FontFace::hasGlyph(char32_t codepoint) const {
    return FT_Get_Char_Index(face_, codepoint) != 0;
}

}  // namespace mz
