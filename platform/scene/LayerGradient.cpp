/*
 * Draws one quad whose four corner colours are worked out from the gradient direction, leaving the
 * blend between them to the renderer. The start and end colours are kept apart from the node's own
 * colour and opacity, which act as a tint and a fade over the whole gradient.
 */
#include "platform/scene/LayerGradient.h"

#include <algorithm>

#include "platform/director/Director.h"
#include "platform/render/Renderer.h"

namespace mz {

RefPtr<LayerGradient> LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, {0, -1});
}

RefPtr<LayerGradient> LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    RefPtr<LayerGradient> l(new LayerGradient());
    Size win = Director::shared().getWinSize();
    // White at full opacity leaves the gradient unchanged until a tint or fade is set.
    if (!l->initWithColor({255, 255, 255, 255}, win.width, win.height)) return {};
    l->start_ = start;
    l->end_ = end;
    l->vector_ = vector;
    return l;
}

std::optional<Rect> LayerGradient::drawnBox(const AffineTransform& world) const {
    if (getDisplayedOpacity() == 0) return std::nullopt;
    return world.applyToRect({{}, getContentSize()});
}

void LayerGradient::draw(Renderer& renderer, const AffineTransform& world) {
    std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    const Size& s = getContentSize();
    // The vector's length is dropped; a zero vector falls back to the default direction.
    Vec2 dir = vector_.normalized();
    if (dir == Vec2{}) dir = {0, -1};
    // Each corner's share of the end colour: its position along the direction, scaled so the
    // first corner reached is all start colour and the last all end colour.
    Vec2 corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // For (0, -1) the corner products are 0, 0, -1, -1, so lo is -1 and hi is 0: the corners at y
    // = 0 get t = 1, those at y = 1 get t = 0.
    float lo = 1e9f, hi = -1e9f;
    for (Vec2 c : corners) {
        lo = std::min(lo, c.dot(dir));
        hi = std::max(hi, c.dot(dir));
    }
    const Color3B& tint = getDisplayedColor();
    auto vert = [&](Vec2 c) {
        float t = hi > lo ? (c.dot(dir) - lo) / (hi - lo) : 0.f;
        auto mix = [t](float a, float b) { return a + (b - a) * t; };
        // Alpha comes first because each channel below is multiplied by it to premultiply the
        // colour.
        float a = mix(start_.a, end_.a) / 255.f * opacity / 255.f;
        Color4F col{mix(start_.r, end_.r) / 255.f * tint.r / 255.f * a,
                    mix(start_.g, end_.g) / 255.f * tint.g / 255.f * a,
                    mix(start_.b, end_.b) / 255.f * tint.b / 255.f * a, a};
        Vec2 p = world.apply({c.x * s.width, c.y * s.height});
        return Vertex{p.x, p.y, col.toBytes(), 0, 0};
    };
    Quad q{vert(corners[0]), vert(corners[1]), vert(corners[2]), vert(corners[3])};
    DrawState st;
    st.blend = BlendFunc::premultiplied();
    renderer.drawQuads(&q, 1, st);
}

}  // namespace mz
