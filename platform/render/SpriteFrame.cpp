/*
 * Builds a frame that shares ownership of its texture, and turns the frame's rectangle from points
 * back into texture pixels with the texture's content scale.
 */
#include "platform/render/SpriteFrame.h"

namespace mz {

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated,
                                        const Vec2& offset, const Size& originalSize) {
    if (!texture) return {};
    RefPtr<SpriteFrame> f(new SpriteFrame());
    f->texture_.reset(texture);
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    // A zero or negative side, as in the default argument, means untrimmed: the frame's own size
    // is used.
    f->originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return f;
}

Rect SpriteFrame::getRectInPixels() const {
    float s = texture_->contentScale();
    return {rect_.origin.x * s, rect_.origin.y * s, rect_.size.width * s, rect_.size.height * s};
}

}  // namespace mz
