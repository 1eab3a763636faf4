#pragma once
// A node that owns an off-screen picture: nodes are drawn into it between begin and end (by
// calling their visit with the renderer and a transform), and the node shows the result
// through its own sprite, centred on the node (anchor 0.5, 0.5). The sprite's blend function
// and the renderer's colour mask are the caller's to set, so alpha-only mask passes work.
// The picture covers points (0, 0)..(width, height) of whatever is drawn into it.

#include "platform/base/RefPtr.h"
#include "platform/render/RenderTarget.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

namespace mz {

class RenderTexture : public Node {
public:
    // Size in points at the director's content scale factor (or the one given). Null with a log
    // line for an empty or oversized picture.
    static RefPtr<RenderTexture> create(float widthPoints, float heightPoints);
    static RefPtr<RenderTexture> create(float widthPoints, float heightPoints, float contentScale);

    // Drawing into the picture, on the director's renderer or the one given. begin keeps the
    // previous contents; beginWithClear starts from a clear colour (straight, 0..1).
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void begin(Renderer& renderer);
    void beginWithClear(Renderer& renderer, float r, float g, float b, float a);
    void end();
    // begin with clear and end at once.
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return renderer_ != nullptr; }

    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const { return target_->texture(); }
    RenderTarget* target() const { return target_.get(); }

    const char* className() const override { return "RenderTexture"; }

protected:
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    void start(Renderer& renderer, bool clear, Color4F colour);
    RefPtr<RenderTarget> target_;
    Sprite* sprite_ = nullptr;      // child
    Renderer* renderer_ = nullptr;  // while drawing into the picture
    ScissorState savedScissor_;
    ColorMask savedMask_;
};

}  // namespace mz
