/*
 * Shows one rectangle of a texture as a quad, or as a triangle mesh when its frame brings one. The
 * create functions set the texture, rectangle, content size and trim offset; frame_ is kept beside
 * them for its name, mesh and opaque area, which count only while showsWholeFrame finds that it
 * still matches. draw takes the corners from placedFrameRect, asks drawsOpaque about blending and
 * then picks quad or mesh. A new texture or rectangle has to go through the setters, since they
 * drop the cached opacity result.
 */
#include "platform/scene/Sprite.h"

#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/TextureCache.h"

namespace mz {

namespace {

// Blending that leaves an opaque pixel exactly as drawn.
bool blendKeepsOpaquePixels(const BlendFunc& b, const Texture2D& t) {
    return b == (t.hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::alphaNonPremultiplied());
}

}  // namespace

RefPtr<Sprite> Sprite::create() {
    RefPtr<Sprite> s(new Sprite());
    if (!s->initWithTexture(nullptr, {}, false)) return {};
    return s;
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
    Texture2D* t = TextureCache::shared().addImage(file);
    if (!t) log("Sprite: picture \"%s\" missing; the sprite stays empty", file.c_str());
    return createWithTexture(t);
}

RefPtr<Sprite> Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* t = TextureCache::shared().addImage(file);
    if (!t) log("Sprite: picture \"%s\" missing; the sprite stays empty", file.c_str());
    // The rectangle is kept even when the picture is missing, so the empty sprite still has its
    // size.
    return createWithTexture(t, rect);
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    Rect r;
    if (texture) r.size = texture->getContentSize();
    return createWithTexture(texture, r);
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    RefPtr<Sprite> s(new Sprite());
    if (!s->initWithTexture(texture, rect, rotated)) return {};
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    RefPtr<Sprite> s(new Sprite());
    if (!s->initWithSpriteFrame(frame)) return {};
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) {
        RefPtr<Sprite> empty = create();
        if (empty) empty->setName(name);
        return empty;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    setAnchorPoint({0.5f, 0.5f});
    texture_.reset(texture);
    setTextureRect(rect, rotated);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return initWithTexture(nullptr, {}, false);
    // Sets the anchor first; setDisplayFrame then replaces the trimmed size with the frame's
    // original size and adds its offset.
    initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated());
    setDisplayFrame(frame);
    return true;
}

// rect_ and frame_ stay as they are. If the texture is not the frame's, showsWholeFrame turns
// false and the frame's mesh and opaque area are no longer used.
void Sprite::setTexture(Texture2D* texture) {
    texture_.reset(texture);
    opacityTexture_ = nullptr;
}

// The rectangle has the picture's upright sides even when rotated. A 60 x 40 area with an
// untrimmed size of 100 x 80 makes the content size 100 x 80; without one it is 60 x 40.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    opacityTexture_ = nullptr;
    rect_ = rect;
    rectRotated_ = rotated;
    unflippedOffset_ = {};
    bool hasUntrimmed = untrimmedSize.width > 0 && untrimmedSize.height > 0;
    setContentSize(hasUntrimmed ? untrimmedSize : rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_.reset(frame);
    texture_.reset(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // Has to follow setTextureRect, which zeroes the offset.
    unflippedOffset_ = frame->getOffset();
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    if (frame == frame_.get()) return true;
    // Two frame objects cut from the same area of one texture count as the same picture.
    return frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

bool Sprite::showsWholeFrame() const {
    return frame_ && frame_->getTexture() == texture_.get() && frame_->getRect() == rect_;
}

std::string Sprite::frameName() const {
    if (showsWholeFrame() && !frame_->getName().empty()) return frame_->getName();
    if (!texture_) return {};
    const std::string& path = texture_->sourcePath();
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // returned.
    return path.substr(path.find_last_of('/') + 1);
}

RefPtr<SpriteFrame> Sprite::displayFrame() const {
    if (frame_) return frame_;
    return SpriteFrame::create(texture_.get(), rect_, rectRotated_, unflippedOffset_, getContentSize());
}

void Sprite::setShaderProgram(ShaderProgram* program) {
    program_.reset(program);
}

// The offset runs from the centre of the content to the centre of the trimmed area, y up. With
// content 100 x 80, area 60 x 40 and offset (10, -5), x is 10 + 20 = 30 and y is -5 + 20 = 15.
// flipX_ turns the offset to -10 and x to 10, the mirror image within the content.
Rect Sprite::placedFrameRect() const {
    const Size& cs = getContentSize();
    Vec2 offset = unflippedOffset_;
    if (flipX_) offset.x = -offset.x;
    if (flipY_) offset.y = -offset.y;
    return {offset.x + (cs.width - rect_.size.width) / 2, offset.y + (cs.height - rect_.size.height) / 2,
            rect_.size.width, rect_.size.height};
}

Quad Sprite::localQuad() const {
    const Rect placed = placedFrameRect();
    float x0 = placed.origin.x, y0 = placed.origin.y;
    float x1 = x0 + placed.size.width, y1 = y0 + placed.size.height;

    Quad q;
    q.bl.x = x0;
    q.bl.y = y0;
    q.br.x = x1;
    q.br.y = y0;
    q.tl.x = x0;
    q.tl.y = y1;
    q.tr.x = x1;
    q.tr.y = y1;

    if (texture_) {
        // Texture rows run top-down: v = 0 is the picture's top edge.
        float tw = texture_->getContentSize().width, th = texture_->getContentSize().height;
        // A turned 60 x 40 frame takes 40 x 60 of the sheet, so the sides swap before the edges
        // are computed.
        float rw = rectRotated_ ? rect_.size.height : rect_.size.width;
        float rh = rectRotated_ ? rect_.size.width : rect_.size.height;
        float left = rect_.origin.x / tw, right = (rect_.origin.x + rw) / tw;
        float top = rect_.origin.y / th, bottom = (rect_.origin.y + rh) / th;
        if (rectRotated_) {
            // Packed frames are turned clockwise in the sheet.
            q.bl.u = left;
            q.bl.v = top;
            q.br.u = left;
            q.br.v = bottom;
            q.tl.u = right;
            q.tl.v = top;
            q.tr.u = right;
            q.tr.v = bottom;
        } else {
            q.bl.u = left;
            q.bl.v = bottom;
            q.br.u = right;
            q.br.v = bottom;
            q.tl.u = left;
            q.tl.v = top;
            q.tr.u = right;
            q.tr.v = top;
        }
        // Flips trade texture coordinates and leave positions alone, so drawnBox can rely on bl
        // and tr being the lower-left and upper-right corners. Trading whole pairs also suits
        // rotated frames, where mirroring u alone would flip the wrong axis.
        auto swapUV = [](Vertex& a, Vertex& b) {
            std::swap(a.u, b.u);
            std::swap(a.v, b.v);
        };
        if (flipX_) {
            swapUV(q.bl, q.br);
            swapUV(q.tl, q.tr);
        }
        if (flipY_) {
            swapUV(q.bl, q.tl);
            swapUV(q.br, q.tr);
        }
    }
    return q;
}

std::optional<Rect> Sprite::drawnBox(const AffineTransform& world) const {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0 || getDisplayedOpacity() == 0)
        return std::nullopt;
    Quad q = localQuad();
    float x0 = q.bl.x, x1 = q.tr.x, y1 = q.tr.y;
    Rect local{x0, q.bl.y, x1 - x0, y1 - q.bl.y};
    if (showsWholeFrame()) {
        Rect o = frame_->getOpaqueRect();
        if (o.size.width <= 0 || o.size.height <= 0) return std::nullopt;  // a see-through tap area
        // The opaque area counts from the frame's top-left corner, y down. In a frame 60 wide, an
        // area from 10 to 30 starts at 60 - 30 = 30 when flipped. With y1 = 55, top = 4 and height
        // 30 the box starts at 55 - 4 - 30 = 21.
        float left = flipX_ ? rect_.size.width - o.maxX() : o.minX();
        float top = flipY_ ? rect_.size.height - o.maxY() : o.minY();  // from the picture's top edge
        local = {x0 + left, y1 - top - o.size.height, o.size.width, o.size.height};
    }
    return world.applyToRect(local);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    std::uint8_t a = getDisplayedOpacity();
    // A premultiplied source at alpha 0 adds nothing to the target; other blend functions can
    // still change it, so they go on to be drawn.
    if (a == 0 && blend_ == BlendFunc::premultiplied()) return;
    const Color3B& c = getDisplayedColor();
    // Premultiplied textures take premultiplied vertex colours.
    Color4B col = texture_->hasPremultipliedAlpha() ? Color4B{static_cast<std::uint8_t>(c.r * a / 255),
                                                              static_cast<std::uint8_t>(c.g * a / 255),
                                                              static_cast<std::uint8_t>(c.b * a / 255), a}
                                                    : Color4B{c.r, c.g, c.b, a};
    Quad q = localQuad();
    for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        Vec2 p = world.apply({v->x, v->y});
        v->x = p.x;
        v->y = p.y;
        v->color = col;
    }
    DrawState st;
    st.texture = texture_.get();
    st.blend = blend_;
    st.program = program_.get();
    st.programRevision = program_ ? program_->uniformRevision() : 0;
    bool opaque = drawsOpaque(a);
    if (const FrameMesh* mesh = opaque ? nullptr : drawnMesh()) {
        drawMesh(renderer, world, *mesh, col, st);
        return;
    }
    renderer.drawQuads(&q, 1, st, opaque);
}

// The pointer refers into frame_ and holds while the sprite keeps that frame. Rotated frames use
// the quad, because drawMesh maps points to the sheet without turning them.
const FrameMesh* Sprite::drawnMesh() const {
    if (!showsWholeFrame() || rectRotated_ || frame_->getMesh().empty()) return nullptr;
    return &frame_->getMesh();
}

void Sprite::drawMesh(Renderer& renderer, const AffineTransform& world, const FrameMesh& mesh, Color4B color,
                      const DrawState& state) const {
    // The same corners and texture coordinates as localQuad, for points inside the frame.
    const Rect placed = placedFrameRect();
    float x0 = placed.origin.x, y0 = placed.origin.y;
    float x1 = x0 + placed.size.width, y1 = y0 + placed.size.height;
    float tw = texture_->getContentSize().width, th = texture_->getContentSize().height;
    // One buffer serves all sprites, so its contents last only until the next drawMesh call.
    static std::vector<Vertex> vertices;  // drawing happens on one thread; kept to save allocations
    vertices.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec2& m = mesh.vertices[i];  // from the picture's top-left corner, y down
        // Flips mirror the position while the texture point below stays unflipped. With x0 = 30
        // and x1 = 90 a point at m.x = 10 lands at 40, or at 80 when flipped. A single flip also
        // reverses the winding of the triangles.
        Vec2 p = world.apply({flipX_ ? x1 - m.x : x0 + m.x, flipY_ ? y0 + m.y : y1 - m.y});
        Vertex& v = vertices[i];
        v.x = p.x;
        v.y = p.y;
        v.color = color;
        v.u = (rect_.origin.x + m.x) / tw;
        v.v = (rect_.origin.y + m.y) / th;
    }
    renderer.drawTriangles(vertices.data(), vertices.size(), mesh.indices.data(), mesh.indices.size(), state);
}

// Needs a texture, which draw checks first. The measured answer is kept for one texture and pixel
// revision; setTextureRect drops it when the area changes.
bool Sprite::drawsOpaque(std::uint8_t opacity) {
    if (opacity != 255 || program_ || !blendKeepsOpaquePixels(blend_, *texture_)) return false;
    if (opacityTexture_ != texture_.get() || opacityRevision_ != texture_->pixelRevision()) {
        if (!texture_->opacityMeasured()) return false;  // still decoding: asked again next frame
        // Turns points into pixels: at scale 2 an area of 60 x 40 at (10, 20) is measured as 120 x
        // 80 at (20, 40).
        float scale = texture_->contentScale();
        float w = rectRotated_ ? rect_.size.height : rect_.size.width;
        float h = rectRotated_ ? rect_.size.width : rect_.size.height;
        frameOpaque_ =
            texture_->isOpaque(Rect(rect_.origin.x * scale, rect_.origin.y * scale, w * scale, h * scale));
        opacityTexture_ = texture_.get();
        opacityRevision_ = texture_->pixelRevision();
    }
    return frameOpaque_;
}

}  // namespace mz
