/*
 * Ties touch registration to a layer's time on stage and draws single-colour layers. touchEnabled_
 * records what was asked for, registered_ what has been done; onEnter, onExit and setTouchEnabled
 * bring the two together. LayerColor keeps its fill in the node's own colour and opacity, so draw
 * works from the displayed values.
 */
#include "platform/scene/Layer.h"

#include "platform/director/Director.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/Renderer.h"

namespace mz {

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> l(new Layer());
    if (!l->init()) return {};
    return l;
}

Layer::~Layer() {
    // Covers a layer destroyed while still registered; after a normal onExit this does nothing.
    unregisterFromTouchDispatcher();
}

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // Off stage just the flag changes, and onEnter registers later if it is still set.
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        unregisterFromTouchDispatcher();
}

void Layer::registerWithTouchDispatcher() {
    // Priority and swallowing are read here, so changing them on a registered layer has no effect
    // until it registers again.
    Director::shared().touchDispatcher().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    registered_ = true;
}

void Layer::unregisterFromTouchDispatcher() {
    if (!registered_) return;
    Director::shared().touchDispatcher().removeDelegate(this);
    registered_ = false;
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    unregisterFromTouchDispatcher();
    Node::onExit();
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    Size s = Director::shared().getWinSize();
    return create(color, s.width, s.height);
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    RefPtr<LayerColor> l(new LayerColor());
    if (!l->initWithColor(color, width, height)) return {};
    return l;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init, which sets the size to the whole canvas.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

std::optional<Rect> LayerColor::drawnBox(const AffineTransform& world) const {
    if (getDisplayedOpacity() == 0) return std::nullopt;
    return world.applyToRect({{}, getContentSize()});
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    const Size& s = getContentSize();
    const Color3B& c = getDisplayedColor();
    std::uint8_t a = getDisplayedOpacity();
    if (a == 0) return;
    // Premultiplied colour, like every texture.
    Color4B col{static_cast<std::uint8_t>(c.r * a / 255), static_cast<std::uint8_t>(c.g * a / 255),
                static_cast<std::uint8_t>(c.b * a / 255), a};
    // Corners are transformed here, so the renderer receives finished positions. The colour they
    // share is already scaled by alpha: a channel of 100 at alpha 128 becomes 50.
    auto vert = [&](float x, float y) {
        Vec2 p = world.apply({x, y});
        return Vertex{p.x, p.y, col, 0, 0};
    };
    Quad q{vert(0, 0), vert(s.width, 0), vert(0, s.height), vert(s.width, s.height)};
    DrawState st;
    st.blend = BlendFunc::premultiplied();
    renderer.drawQuads(&q, 1, st);
}

}  // namespace mz
