#include "platform/director/TransitionCrossFade.h"

#include "platform/actions/CallFunc.h"
#include "platform/actions/DelayTime.h"
#include "platform/actions/FadeOut.h"
#include "platform/actions/Sequence.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/scene/RenderTexture.h"

namespace mz {

RefPtr<TransitionCrossFade> TransitionCrossFade::create(float duration, Scene* scene) {
    RefPtr<TransitionCrossFade> t(new TransitionCrossFade());
    if (!t->initWithDuration(duration, scene)) return {};
    return t;
}

void TransitionCrossFade::onEnter() {
    TransitionScene::onEnter();
    inScene_->setVisible(true);
    outScene_->setVisible(false);  // drawn only into the picture
    const Size size = Director::shared().getWinSize();
    RefPtr<RenderTexture> picture = RenderTexture::create(size.width, size.height);
    if (!picture) {
        log("TransitionCrossFade: no off-screen picture; the scene changes without the fade");
        runAction(Sequence::create({DelayTime::create(duration_), CallFunc::create([this] { finish(); })}));
        return;
    }
    picture->setPosition({size.width / 2, size.height / 2});
    picture_ = picture.get();
    addChild(picture_, 2);
    picture_->getSprite()->runAction(Sequence::create({
        FadeOut::create(duration_),
        CallFunc::create([this] { finish(); }),
    }));
}

void TransitionCrossFade::onExit() {
    picture_ = nullptr;
    TransitionScene::onExit();
}

void TransitionCrossFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    inScene_->visit(renderer, parentToWorld);
    if (picture_) {
        // The outgoing scene as it is now (it may still move), drawn whole into the picture.
        outScene_->setVisible(true);
        picture_->beginWithClear(renderer, 0, 0, 0, 0);
        outScene_->visit(renderer, AffineTransform::identity());
        picture_->end();
        outScene_->setVisible(false);
    }
    // Not TransitionScene::visit, which would draw both scenes plainly: only the children (the
    // picture) are left to draw.
    Scene::visit(renderer, parentToWorld);  // NOLINT(bugprone-parent-virtual-call)
}

}  // namespace mz
