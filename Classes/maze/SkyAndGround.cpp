/*
 * Places the sky and ground pictures against opposite window edges, centred across the width and
 * stretched only sideways.
 */
#include "Classes/maze/SkyAndGround.h"

#include "Classes/maze/BackdropFrame.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"

mz::Sprite* SkyAndGround::addSky(mz::Node* parent, const char* frame, mz::Size window) {
    auto sky = mz::Sprite::createWithSpriteFrameName(frame);
    parent->addChild(sky.get(), -1);
    // Positions refer to the sprite's centre: in a window 640 high, a sky 200 high sits at 540, so
    // its top reaches 640.
    sky->setPosition(window.width / 2, window.height - sky->getContentSize().height / 2);
    sky->setScaleX(BackdropFrame::kStretch);
    return sky.get();
}

mz::Sprite* SkyAndGround::addGround(mz::Node* parent, const char* frame, mz::Size window, int z) {
    auto ground = mz::Sprite::createWithSpriteFrameName(frame);
    parent->addChild(ground.get(), z);
    ground->setPosition(window.width / 2, ground->getContentSize().height / 2);
    ground->setScaleX(BackdropFrame::kStretch);
    return ground.get();
}
