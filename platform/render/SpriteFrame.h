#pragma once
// A named rectangle of a texture: one picture of a sprite sheet. Rects and offsets are in
// points; sheets store pixels and are divided by the content scale when loaded.

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"
#include "platform/render/Texture2D.h"

namespace mz {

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

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace mz
