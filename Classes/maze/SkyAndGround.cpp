#include "Classes/maze/SkyAndGround.h"

#include "Classes/maze/BaseMaze.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"

mz::Sprite* SkyAndGround::addSky(mz::Node* parent, const char* frame, mz::Size window) {
    auto sky = mz::Sprite::createWithSpriteFrameName(frame);
    parent->addChild(sky.get(), -1);
    sky->setPosition(window.width / 2, window.height - sky->getContentSize().height / 2);
    sky->setScaleX(BaseMaze::kFrameStretch);
    return sky.get();
}

mz::Sprite* SkyAndGround::addGround(mz::Node* parent, const char* frame, mz::Size window, int z) {
    auto ground = mz::Sprite::createWithSpriteFrameName(frame);
    parent->addChild(ground.get(), z);
    ground->setPosition(window.width / 2, ground->getContentSize().height / 2);
    ground->setScaleX(BaseMaze::kFrameStretch);
    return ground.get();
}

mz::RefPtr<mz::LayerColor> SkyAndGround::centredFrame(mz::Size window) {
    mz::RefPtr<mz::LayerColor> frame = mz::LayerColor::create(mz::Color4B{0, 0, 0, 0}, 480, 320);
    frame->ignoreAnchorPointForPosition(false);
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(window.width / 2, window.height / 2);
    frame->setScaleX(BaseMaze::kFrameStretch);
    return frame;
}
