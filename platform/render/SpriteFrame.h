#pragma once
// A named rectangle of a texture: one picture of a sprite sheet. Rects and offsets are in
// points; sheets store pixels and are divided by the content scale when loaded.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"
#include "platform/render/Texture2D.h"

namespace mz {

// Triangles over the part of a frame that can show, so a sprite with wide transparent margins
// shades only that: corners in points from the frame's top-left corner (y down), three indices a
// triangle. Empty: the whole rectangle is drawn.
struct FrameMesh {
    std::vector<Vec2> vertices;
    std::vector<std::uint16_t> indices;
    bool empty() const { return indices.empty(); }
};

class SpriteFrame : public Ref {
public:
    // rect: the frame's area in the texture; offset: the trimmed picture's centre offset from the
    // original's centre; originalSize: the untrimmed picture's size. All in points.
    static RefPtr<SpriteFrame> create(Texture2D* texture, const Rect& rect, bool rotated = false,
                                      const Vec2& offset = {}, const Size& originalSize = {});

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    Rect getRectInPixels() const;

    // The name the frame was registered under in its sheet (empty for a frame made in code).
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    // The part of the frame that holds visible pixels, in points from the frame's top-left corner
    // (y down, as pictures are stored); the whole frame when the sheet does not say.
    Rect getOpaqueRect() const { return opaqueRect_ ? *opaqueRect_ : Rect{{}, rect_.size}; }
    void setOpaqueRect(const Rect& r) { opaqueRect_ = r; }
    const FrameMesh& getMesh() const { return mesh_; }
    void setMesh(FrameMesh mesh) { mesh_ = std::move(mesh); }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
    std::optional<Rect> opaqueRect_;
    FrameMesh mesh_;
};

}  // namespace mz
