/*
 * Turns UTF-8 text into positioned glyphs grouped into lines. After decodeUtf8(), layout() filters
 * the characters, splits them at newlines and passes each paragraph to shapeParagraph(), whose
 * glyphs it then fills greedily into lines. Clusters tie the two stages together: each shaped
 * glyph carries an index into the filtered text, so break rules look at characters while widths
 * come from glyphs. layout() clears the earlier result first, so one object can be used again.
 */
#include "platform/text/TextLayout.h"

#include <hb.h>

#include <algorithm>

#include "platform/text/FontFace.h"

namespace mz {

namespace {

constexpr char32_t kZeroWidthSpace = 0x200B;

// U+3000 is the ideographic space. A no-break space is not counted, so it offers no break of its
// own and does not hang at a line end.
bool isSpace(char32_t c) {
    return c == ' ' || c == 0x3000;
}

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters a line may not start with (closing marks, small kana, the prolonged sound mark).
bool noBreakBefore(char32_t c) {
    static const char32_t kList[] =
        U"、。，．！？：；）」』】〕〉》・ー々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
        U"！），．：；？］｝｣､。,.!?:;)]}";
    // The array includes the literal's terminating zero; testing k first keeps U+0000 from
    // matching it.
    for (char32_t k : kList)
        if (k && k == c) return true;
    return false;
}

// Characters a line may not end with (opening marks).
bool noBreakAfter(char32_t c) {
    static const char32_t kList[] = U"（「『【〔〈《（［｛｢([{";
    for (char32_t k : kList)
        if (k && k == c) return true;
    return false;
}

// Both i and begin index the whole text, and a paragraph's first character gives no break. The
// order of the tests matters: a space may not open a line, so "a  b" breaks only before b; a
// zero-width space then overrides the forbidden lists; a row of hyphens breaks only after its last
// one.
bool canBreakBefore(const std::u32string& t, const std::vector<bool>& zwsp, std::size_t i,
                    std::size_t begin) {
    if (i <= begin || i >= t.size()) return false;
    char32_t cur = t[i], prev = t[i - 1];
    if (isSpace(cur)) return false;
    if (zwsp[i]) return true;
    if (isSpace(prev)) return true;
    if (noBreakBefore(cur) || noBreakAfter(prev)) return false;
    if (prev == '-' && cur != '-') return true;
    return isCjk(cur) || isCjk(prev);
}

// Marks count as weak even when they have a script of their own, so they take the script of the
// character before them instead of starting a new run.
bool isWeak(char32_t c) {
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    hb_script_t s = hb_unicode_script(uf, c);
    if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) return true;
    hb_unicode_general_category_t g = hb_unicode_general_category(uf, c);
    return g == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           g == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || g == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

}  // namespace

std::u32string TextLayout::decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0, n = s.size();
    // Tests the bound first, so a sequence cut off by the end of the string is not read past it.
    auto cont = [&](std::size_t k) { return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        // By default a bad byte yields one U+FFFD and decoding resumes at the next byte. A valid
        // pair such as C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0 && cont(i + 1)) {
            cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            len = 2;
            // An overlong form such as C0 80 becomes a single U+FFFD for the whole sequence, as do
            // surrogates and values above 0x10FFFF in the longer forms.
            if (cp < 0x80) cp = 0xFFFD;
        } else if ((c & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
            len = 3;
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if ((c & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) |
                 (s[i + 3] & 0x3Fu);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

float TextLayout::maxLineWidth() const {
    float w = 0;
    for (const Line& l : lines_) w = std::max(w, l.width);
    return w;
}

void TextLayout::shapeParagraph(const std::u32string& text, std::size_t begin, std::size_t end,
                                const std::vector<FontFace*>& chain, std::vector<Shaped>& out) {
    if (begin >= end || chain.empty()) return;
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();

    // Font and script of every character; weak characters follow their neighbours.
    std::size_t n = end - begin;
    std::vector<int> font(n, -1);
    std::vector<hb_script_t> script(n, HB_SCRIPT_COMMON);
    int prevFont = -1;
    hb_script_t prevScript = HB_SCRIPT_COMMON;
    for (std::size_t k = 0; k < n; ++k) {
        char32_t c = text[begin + k];
        bool weak = isWeak(c);
        int f = -1;
        // Weak characters prefer the previous face over the chain order: with a Latin face first
        // and a CJK face second, "あ!" keeps the mark in the CJK face if that has it, and stays one
        // run.
        if (weak && prevFont >= 0 && chain[prevFont]->hasGlyph(c)) f = prevFont;
        for (std::size_t i = 0; f < 0 && i < chain.size(); ++i)
            if (chain[i]->hasGlyph(c)) f = static_cast<int>(i);
        // When no face has the character, staying with the current one avoids splitting the run.
        if (f < 0) f = prevFont >= 0 ? prevFont : 0;
        font[k] = prevFont = f;
        script[k] = weak ? prevScript : hb_unicode_script(uf, c);
        prevScript = script[k];
    }
    // Leading weak characters take the script of the first strong one.
    for (std::size_t k = 0; k < n && script[k] == HB_SCRIPT_COMMON; ++k) {
        // Otherwise an opening quote before a Latin word would be shaped as a separate run. A
        // paragraph of weak characters alone stays HB_SCRIPT_COMMON, and its script is left to
        // HarfBuzz's guess below.
        std::size_t j = k;
        while (j < n && script[j] == HB_SCRIPT_COMMON) ++j;
        if (j < n)
            for (std::size_t m = k; m < j; ++m) script[m] = script[j];
        break;
    }

    hb_buffer_t* buf = hb_buffer_create();
    std::size_t runStart = 0;
    while (runStart < n) {
        std::size_t runEnd = runStart + 1;
        while (runEnd < n && font[runEnd] == font[runStart] && script[runEnd] == script[runStart]) ++runEnd;
        FontFace* face = chain[font[runStart]];

        hb_buffer_clear_contents(buf);
        hb_buffer_set_cluster_level(buf, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        // The whole text is passed with the run as a range, so HarfBuzz sees the characters around
        // it and clusters count from the start of text, not of the run.
        hb_buffer_add_utf32(buf, reinterpret_cast<const std::uint32_t*>(text.data()),
                            static_cast<int>(text.size()), static_cast<unsigned>(begin + runStart),
                            static_cast<int>(runEnd - runStart));
        // Set before the guess, which fills in only unset properties. Left to right keeps clusters
        // rising, as the line filling expects.
        hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
        if (script[runStart] != HB_SCRIPT_COMMON) hb_buffer_set_script(buf, script[runStart]);
        hb_buffer_guess_segment_properties(buf);
        hb_shape(face->hbFont(), buf, nullptr, 0);

        unsigned count = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
        // Positions come in 64ths of a pixel: an advance of 640 is 10 pixels.
        for (unsigned g = 0; g < count; ++g)
            out.push_back({face, info[g].codepoint, info[g].cluster, pos[g].x_advance / 64.f,
                           pos[g].x_offset / 64.f, pos[g].y_offset / 64.f});
        runStart = runEnd;
    }
    hb_buffer_destroy(buf);
}

void TextLayout::layout(const std::u32string& input, const std::vector<FontFace*>& chain, float maxWidth) {
    glyphs_.clear();
    lines_.clear();
    ascender_ = descender_ = lineHeight_ = 0;
    if (chain.empty() || input.empty()) return;

    // Zero-width spaces only mark break opportunities; they are not shaped.
    std::u32string text;
    // Parallel to text: true where a zero-width space stood just before that character. "a",
    // U+200B, "b" gives "ab" with {false, true}.
    std::vector<bool> zwsp;
    bool pendingBreak = false;
    for (char32_t c : input) {
        if (c == kZeroWidthSpace) {
            pendingBreak = true;
            continue;
        }
        if (c == '\r') continue;
        text.push_back(c == '\t' ? U' ' : c);
        zwsp.push_back(pendingBreak);
        pendingBreak = false;
    }

    std::size_t begin = 0;
    std::vector<Shaped> shaped;
    // The <= gives text that ends in a newline a last empty line: for "a\n", begin is 0, then 2,
    // then 3, which stops. Empty paragraphs still get a line, so they keep their height.
    while (begin <= text.size()) {
        std::size_t end = text.find(U'\n', begin);
        if (end == std::u32string::npos) end = text.size();
        shaped.clear();
        shapeParagraph(text, begin, end, chain, shaped);

        // Greedy line filling over clusters.
        std::size_t n = shaped.size(), lineStart = 0;
        if (n == 0) lines_.push_back({glyphs_.size(), 0, 0});
        while (lineStart < n) {
            std::size_t lastBreak = 0, cut = n;
            float x = 0;
            for (std::size_t g = lineStart; g < n; ++g) {
                bool clusterStart = g == lineStart || shaped[g].cluster != shaped[g - 1].cluster;
                if (g > lineStart && clusterStart && canBreakBefore(text, zwsp, shaped[g].cluster, begin))
                    lastBreak = g;
                bool space = isSpace(text[shaped[g].cluster]);
                // Spaces never overflow, and the first glyph is accepted at any width so that the
                // line advances. With advances of 10 and maxWidth 50, "abc def" overflows at e
                // (60) and is cut before d.
                if (maxWidth > 0 && !space && g > lineStart && x + shaped[g].advance > maxWidth) {
                    if (lastBreak > lineStart) {
                        cut = lastBreak;
                    } else {
                        // No break opportunity: cut before this cluster (at least one cluster per line).
                        std::size_t c = g;
                        while (c > lineStart && shaped[c].cluster == shaped[c - 1].cluster) --c;
                        // The overflow lies inside the line's first cluster, so cutting before it
                        // would leave an empty line and loop forever; the whole cluster is taken
                        // instead.
                        if (c == lineStart) {
                            c = g;
                            while (c < n && shaped[c].cluster == shaped[lineStart].cluster) ++c;
                        }
                        cut = c;
                    }
                    break;
                }
                x += shaped[g].advance;
            }
            // Emit [lineStart, cut), trailing spaces hang outside the width.
            Line line{glyphs_.size(), 0, 0};
            // pen moves over every glyph, width only up to the last non-space: "abc " at 10 each
            // ends with pen 40 and width 30.
            float pen = 0, width = 0;
            for (std::size_t g = lineStart; g < cut; ++g) {
                const Shaped& s = shaped[g];
                glyphs_.push_back({s.face, s.glyphIndex, pen + s.xOffset, s.yOffset});
                pen += s.advance;
                if (!isSpace(text[s.cluster])) width = pen;
            }
            line.glyphCount = glyphs_.size() - line.firstGlyph;
            line.width = width;
            lines_.push_back(line);
            // Reached only after a cut, so spaces that open a paragraph are kept.
            lineStart = cut;
            while (lineStart < n && isSpace(text[shaped[lineStart].cluster])) ++lineStart;
        }
        begin = end + 1;
    }

    // Starting from the first face gives metrics even to text without glyphs. Descenders are
    // negative: ascender 24, descender -6 and a first-face line height of 26 give 30, shared by
    // all lines.
    ascender_ = chain[0]->ascender();
    descender_ = chain[0]->descender();
    for (const PlacedGlyph& g : glyphs_) {
        ascender_ = std::max(ascender_, g.face->ascender());
        descender_ = std::min(descender_, g.face->descender());
    }
    lineHeight_ = std::max(chain[0]->lineHeight(), ascender_ - descender_);
}

}  // namespace mz
