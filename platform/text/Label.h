#pragma once
// A text label: UTF-8 text in a named font (mapped to a fallback chain of installed fonts),
// shaped and wrapped into lines, drawn from the shared glyph atlas as one quad batch. Content
// size is the laid-out text, or the dimensions when they are given (a zero height keeps the
// laid-out height); alignment places the lines inside that box.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/scene/Node.h"

namespace mz {

class Texture2D;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    static constexpr float kMaxFontSize = 160;

    static RefPtr<Label> create(const std::string& text, const std::string& fontName, float fontSize);
    // With dimensions (a zero width: no wrapping; a zero height: as high as the text).
    static RefPtr<Label> create(const std::string& text, const std::string& fontName, float fontSize,
                                const Size& dimensions, TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    // Sizes outside (0, kMaxFontSize] are clamped with a log line.
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    std::size_t lineCount() const { return lineCount_; }
    // Glyph quads in node space (texture coordinates set, colours not), and the atlas page of each.
    const std::vector<Quad>& glyphQuads();
    const std::vector<int>& glyphPages();
    // The atlas textures the label draws from, in drawing order.
    std::vector<Texture2D*> textures();

    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::optional<Rect> drawnBox(const AffineTransform& world) const override;
    const char* className() const override { return "Label"; }

protected:
    Label() = default;

private:
    void relayout();
    void relayoutIfStale();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    BlendFunc blend_ = BlendFunc::premultiplied();

    std::vector<Quad> quads_;
    std::vector<int> pages_;
    std::size_t lineCount_ = 0;
    std::uint32_t atlasGeneration_ = 0;
    float layoutScale_ = 0;
};

}  // namespace mz
