/*
 * Cuts a picture into at most nine quads and lays them over the node's content size. The create
 * functions find a texture or frame and hand it to initWith, which stores the picture's area and
 * starts the node at the picture's own size. No geometry is stored: draw and drawnBox both ask
 * localQuads for fresh quads in node space, so a new content size or new cap insets show at the
 * next draw without further calls. Without a texture the node stays in place and draws nothing.
 */
#include "platform/scene/Scale9Sprite.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"

namespace mz {

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* t = TextureCache::shared().addImage(file);
    if (!t) log("Scale9Sprite: picture \"%s\" missing; the sprite stays empty", file.c_str());
    return createWithTexture(t, capInsets);
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithTexture(Texture2D* t, const Rect& capInsets) {
    RefPtr<Scale9Sprite> s(new Scale9Sprite());
    Rect r;
    if (t) r.size = t->getContentSize();
    s->initWith(t, r, false, capInsets);
    return s;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    RefPtr<Scale9Sprite> s(new Scale9Sprite());
    if (frame)
        s->initWith(frame->getTexture(), frame->getRect(), frame->isRotated(), capInsets);
    else
        s->initWith(nullptr, {}, false, capInsets);
    return s;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    RefPtr<Scale9Sprite> s = createWithSpriteFrame(frame, capInsets);
    // The empty sprite carries the name that was asked for, so getName still tells which frame was
    // wanted.
    if (!frame) s->setName(name);
    return s;
}

void Scale9Sprite::initWith(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets) {
    texture_.reset(texture);
    rect_ = rect;
    rotated_ = rotated;
    pictureSize_ = rect.size;
    capInsets_ = capInsets;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(pictureSize_);
}

// Needs a texture; localQuads checks that first. pictureSize_ is the upright size even for a
// rotated frame. A 30 x 20 picture packed turned at (100, 50) covers 20 x 30 of the sheet: its
// top-left corner (0, 0) reads (120, 50) and its bottom-left corner (0, 20) reads (100, 50), each
// then divided by the texture size.
Vec2 Scale9Sprite::uvAt(float px, float py) const {
    // (px, py): a point of the picture from its top-left corner, y down.
    Size ts = texture_->getContentSize();
    if (rotated_)  // packed turned clockwise: the picture's left edge is the sheet area's top
        return {(rect_.origin.x + pictureSize_.height - py) / ts.width, (rect_.origin.y + px) / ts.height};
    return {(rect_.origin.x + px) / ts.width, (rect_.origin.y + py) / ts.height};
}

std::vector<Quad> Scale9Sprite::localQuads() const {
    std::vector<Quad> quads;
    if (!texture_ || pictureSize_.width <= 0 || pictureSize_.height <= 0) return quads;
    float W = pictureSize_.width, H = pictureSize_.height;
    Rect c = capInsets_;
    if (c.size.width <= 0 || c.size.height <= 0) c = {W / 3, H / 3, W / 3, H / 3};
    // Clamp the centre into the picture so bad insets cannot sample outside it.
    float cx0 = std::clamp(c.minX(), 0.f, W), cx1 = std::clamp(c.maxX(), cx0, W);
    float cy0 = std::clamp(c.minY(), 0.f, H), cy1 = std::clamp(c.maxY(), cy0, H);
    float left = cx0, right = W - cx1, top = cy0, bottom = H - cy1;

    Size S = getContentSize();
    // Too small for the borders: the borders shrink in proportion and the centre vanishes.
    float kx = left + right > S.width && left + right > 0 ? S.width / (left + right) : 1.f;
    float ky = top + bottom > S.height && top + bottom > 0 ? S.height / (top + bottom) : 1.f;
    float srcX[4] = {0, cx0, cx1, W};
    // A picture 30 wide with borders of 10 gives 0, 10, 90, 100 at width 100. At width 15 kx is 15
    // / 20 = 0.75 and the stops are 0, 7.5, 7.5, 15, so the centre column has no width.
    float dstX[4] = {0, left * kx, S.width - right * kx, S.width};
    float srcY[4] = {0, cy0, cy1, H};                                 // picture rows, top down
    float dstY[4] = {S.height, S.height - top * ky, bottom * ky, 0};  // node y, bottom up
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips cells without extent: a vanished centre, insets that touch the picture's edge,
            // a content size of zero. The list can therefore be shorter than nine, or empty.
            if (dstX[i + 1] - dstX[i] <= 0 || dstY[j] - dstY[j + 1] <= 0) continue;
            if (srcX[i + 1] - srcX[i] <= 0 || srcY[j + 1] - srcY[j] <= 0) continue;
            auto vert = [&](int xi, int yi) {
                Vec2 uv = uvAt(srcX[xi], srcY[yi]);
                Vertex v;
                v.x = dstX[xi];
                v.y = dstY[yi];
                v.u = uv.x;
                v.v = uv.y;
                return v;
            };
            // dstY falls as j grows, so line j + 1 is the cell's lower edge.
            quads.push_back({vert(i, j + 1), vert(i + 1, j + 1), vert(i, j), vert(i + 1, j)});
        }
    }
    return quads;
}

std::optional<Rect> Scale9Sprite::drawnBox(const AffineTransform& world) const {
    if (!texture_ || getDisplayedOpacity() == 0) return std::nullopt;
    std::optional<Rect> box;
    for (const Quad& q : localQuads()) {
        Rect r = world.applyToRect({q.bl.x, q.bl.y, q.tr.x - q.bl.x, q.tr.y - q.bl.y});
        box = box ? box->unionWith(r) : r;
    }
    return box;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_) return;
    std::uint8_t a = getDisplayedOpacity();
    if (a == 0 && blend_ == BlendFunc::premultiplied()) return;
    const Color3B& c = getDisplayedColor();
    // Premultiplied colours are scaled by the opacity too: a channel of 200 at opacity 128 becomes
    // 200 * 128 / 255 = 100, rounded down.
    Color4B col = texture_->hasPremultipliedAlpha() ? Color4B{static_cast<std::uint8_t>(c.r * a / 255),
                                                              static_cast<std::uint8_t>(c.g * a / 255),
                                                              static_cast<std::uint8_t>(c.b * a / 255), a}
                                                    : Color4B{c.r, c.g, c.b, a};
    std::vector<Quad> quads = localQuads();
    for (Quad& q : quads)
        for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
            Vec2 p = world.apply({v->x, v->y});
            v->x = p.x;
            v->y = p.y;
            v->color = col;
        }
    DrawState st;
    st.texture = texture_.get();
    st.blend = blend_;
    renderer.drawQuads(quads.data(), quads.size(), st);
}

}  // namespace mz
