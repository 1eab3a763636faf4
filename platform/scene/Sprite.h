#pragma once
// A textured quad: a whole picture, a rectangle of one, or a sprite frame of a sheet. Content
// size is the frame's original (untrimmed) size; trimmed frames are drawn at their offset. A
// sheet frame with a mesh (wide transparent margins) draws its triangles instead of the quad.
// A sprite whose picture or frame is missing still exists (it draws nothing), so a content
// error shows as a gap and a log line, not a crash.

#include <string>

#include "platform/render/RenderTypes.h"
#include "platform/scene/Node.h"

namespace mz {

class Texture2D;
class SpriteFrame;
struct FrameMesh;
struct DrawState;
class ShaderProgram;

class Sprite : public Node {
public:
    static RefPtr<Sprite> create();
    // Picture file (through FileUtils).
    static RefPtr<Sprite> create(const std::string& file);
    static RefPtr<Sprite> create(const std::string& file, const Rect& rect);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // Rect in points of the texture.
    void setTextureRect(const Rect& rect, bool rotated = false, const Size& untrimmedSize = {});
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }

    void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // The frame currently shown (a new frame object if the sprite was not made from one).
    RefPtr<SpriteFrame> displayFrame() const;
    // What the sprite shows, by name: its sheet frame's name, else its picture file's name.
    std::string frameName() const;

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return program_.get(); }

    // The quad in node space with texture coordinates, before the node transform.
    Quad localQuad() const;

    void draw(Renderer& renderer, const AffineTransform& world) override;
    // The quad's visible part: a sheet frame's opaque rectangle, else the whole quad.
    std::optional<Rect> drawnBox(const AffineTransform& world) const override;
    const char* className() const override { return "Sprite"; }

protected:
    Sprite() = default;

private:
    bool showsWholeFrame() const;
    // The frame's rectangle in node space: centred in the content size, moved by its (flipped)
    // offset.
    Rect placedFrameRect() const;
    // Whether the quad can be drawn without blending: full opacity, the usual blending, the
    // built-in program and a frame whose pixels (and the ring around them) are all opaque.
    bool drawsOpaque(std::uint8_t opacity);
    // The frame's mesh when the sprite shows that whole frame unturned; null: draw the quad.
    const FrameMesh* drawnMesh() const;
    void drawMesh(Renderer& renderer, const AffineTransform& world, const FrameMesh& mesh, Color4B color,
                  const DrawState& state) const;

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    RefPtr<ShaderProgram> program_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 unflippedOffset_;  // trimmed picture's offset from the original centre, in points
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::premultiplied();
    // The frame's opacity, kept for the texture pixels it was measured on.
    bool frameOpaque_ = false;
    const Texture2D* opacityTexture_ = nullptr;
    std::uint32_t opacityRevision_ = 0;
};

}  // namespace mz
