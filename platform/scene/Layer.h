#pragma once
// A full-canvas node that can take touches. With touches enabled it registers with the touch
// dispatcher while it is on stage (priority and swallowing settable; subclasses may override
// registerWithTouchDispatcher to choose their own).

#include "platform/input/Touch.h"
#include "platform/scene/Node.h"

namespace mz {

class Layer : public Node, public TouchDelegate {
public:
    static RefPtr<Layer> create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int p) { touchPriority_ = p; }
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool s) { swallowsTouches_ = s; }
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

    bool touchBegan(Touch*) override { return false; }

    void onEnter() override;
    void onExit() override;
    const char* className() const override { return "Layer"; }

protected:
    Layer() = default;
    ~Layer() override;

private:
    bool touchEnabled_ = false;
    bool registered_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create(const Color4B& color);
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::optional<Rect> drawnBox(const AffineTransform& world) const override;
    const char* className() const override { return "LayerColor"; }

protected:
    LayerColor() = default;
};

}  // namespace mz
