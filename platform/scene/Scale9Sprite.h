#pragma once
// A nine-slice sprite: the picture is cut by a centre rectangle (the cap insets) into nine
// parts; corners keep their size, edges stretch along one axis and the centre along both, so
// setContentSize stretches the picture without distorting its border. Anchor (0.5, 0.5).

#include <string>

#include "platform/base/RefPtr.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Node.h"

namespace mz {

class Texture2D;
class SpriteFrame;

class Scale9Sprite : public Node {
public:
    // capInsets: the stretchable centre, in points of the picture measured from its top-left
    // corner (y down, as pictures are drawn). An empty rectangle takes the middle third.
    // A missing picture or frame gives an empty sprite with a log line.
    static RefPtr<Scale9Sprite> create(const std::string& file, const Rect& capInsets = {});
    static RefPtr<Scale9Sprite> createWithTexture(Texture2D* texture, const Rect& capInsets = {});
    static RefPtr<Scale9Sprite> createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    static RefPtr<Scale9Sprite> createWithSpriteFrameName(const std::string& name,
                                                          const Rect& capInsets = {});

    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // The picture's own size (the content size it starts with).
    const Size& getOriginalSize() const { return pictureSize_; }
    void setPreferredSize(const Size& s) { setContentSize(s); }

    void setBlendFunc(const BlendFunc& b) { blend_ = b; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The quads in node space (at most nine), for the current content size.
    std::vector<Quad> localQuads() const;

    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::optional<Rect> drawnBox(const AffineTransform& world) const override;
    const char* className() const override { return "Scale9Sprite"; }

protected:
    Scale9Sprite() = default;

private:
    void initWith(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets);
    Vec2 uvAt(float px, float py) const;

    RefPtr<Texture2D> texture_;
    Rect rect_;  // the picture's area of the texture, in points
    bool rotated_ = false;
    Size pictureSize_;
    Rect capInsets_;
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace mz
