/*
 * Redirects the renderer into an off-screen target and shows the result through a child sprite.
 * The begin variants all go through start, which saves the renderer's scissor and colour mask,
 * resets them and pushes the target; end pops it and puts both back. renderer_ is non-null only
 * between the two, and so marks an open pass. Passes on one object do not nest: a second begin is
 * logged and ignored.
 */
#include "platform/scene/RenderTexture.h"

#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/render/Renderer.h"

namespace mz {

RefPtr<RenderTexture> RenderTexture::create(float widthPoints, float heightPoints) {
    return create(widthPoints, heightPoints, Director::shared().getContentScaleFactor());
}

RefPtr<RenderTexture> RenderTexture::create(float widthPoints, float heightPoints, float contentScale) {
    RefPtr<RenderTarget> target = RenderTarget::create(widthPoints, heightPoints, contentScale);
    if (!target) return {};
    // The node is built only once the target exists, and takes its size from what the target
    // reports rather than from the arguments.
    RefPtr<RenderTexture> rt(new RenderTexture());
    rt->target_ = std::move(target);
    Size size = rt->target_->sizeInPoints();
    rt->setContentSize(size);
    rt->setAnchorPoint({0.5f, 0.5f});
    RefPtr<Sprite> sprite = Sprite::createWithTexture(rt->target_->texture());
    if (!sprite) return {};
    // GL framebuffers store their bottom row first, textures their top row.
    sprite->setFlipY(true);
    sprite->setPosition({size.width / 2, size.height / 2});
    // sprite_ is a plain pointer; the child list holds the reference that keeps the sprite alive
    // after the local RefPtr goes.
    rt->sprite_ = sprite.get();
    rt->addChild(sprite.get());
    return rt;
}

RenderTexture::~RenderTexture() {
    // Destroyed in mid-pass, the object still pops its target, so the push made in start does not
    // outlive it.
    if (renderer_) renderer_->popRenderTarget();
}

void RenderTexture::start(Renderer& renderer, bool clear, Color4F colour) {
    if (renderer_) {
        log("RenderTexture: begin while already drawing into it; ignored");
        return;
    }
    renderer_ = &renderer;
    // Clipping and masks of the screen do not apply inside the picture.
    savedScissor_ = renderer.scissor();
    savedMask_ = renderer.colorMask();
    // Flushing before the scissor, mask and target change lets drawing queued earlier go out under
    // the state it was meant for.
    renderer.flush();
    renderer.setScissor({});
    renderer.setColorMask({});
    renderer.pushRenderTarget(target_.get(), clear, colour);
}

void RenderTexture::begin() {
    begin(Director::shared().renderer());
}
void RenderTexture::begin(Renderer& renderer) {
    start(renderer, false, {});
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    beginWithClear(Director::shared().renderer(), r, g, b, a);
}

void RenderTexture::beginWithClear(Renderer& renderer, float r, float g, float b, float a) {
    start(renderer, true, {r, g, b, a});
}

void RenderTexture::end() {
    if (!renderer_) {
        log("RenderTexture: end without begin; ignored");
        return;
    }
    Renderer& r = *renderer_;
    // Cleared before the pop, so a repeated end takes the logged branch and cannot pop a target
    // belonging to someone else.
    renderer_ = nullptr;
    r.popRenderTarget();
    r.setScissor(savedScissor_);
    r.setColorMask(savedMask_);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

}  // namespace mz
