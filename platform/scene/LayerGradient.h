#pragma once
// A colour layer shaded from a start colour to an end colour along a direction (default from
// top to bottom: vector (0, -1) points from the start towards the end).

#include "platform/scene/Layer.h"

namespace mz {

class LayerGradient : public LayerColor {
public:
    static RefPtr<LayerGradient> create(const Color4B& start, const Color4B& end);
    static RefPtr<LayerGradient> create(const Color4B& start, const Color4B& end, const Vec2& vector);

    void setStartColor(const Color4B& c) { start_ = c; }
    void setEndColor(const Color4B& c) { end_ = c; }
    const Color4B& getStartColor() const { return start_; }
    const Color4B& getEndColor() const { return end_; }
    void setVector(const Vec2& v) { vector_ = v; }
    const Vec2& getVector() const { return vector_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::optional<Rect> drawnBox(const AffineTransform& world) const override;
    const char* className() const override { return "LayerGradient"; }

protected:
    LayerGradient() = default;

private:
    Color4B start_, end_;
    Vec2 vector_{0, -1};
};

}  // namespace mz
