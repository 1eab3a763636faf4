/*
 * Creates a sprite from a sheet frame and hands it to the parent, which keeps it alive; the
 * returned pointer does not own it.
 */
#include "Classes/maze/PlaceDecoration.h"

#include "platform/scene/Sprite.h"

mz::Sprite* PlaceDecoration::add(mz::Node* parent, const char* frame, mz::Vec2 at, int z, int tag) {
    mz::RefPtr<mz::Sprite> sprite = mz::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(at);
    if (tag == mz::kInvalidTag)
        parent->addChild(sprite.get(), z);
    else
        parent->addChild(sprite.get(), z, tag);
    return sprite.get();
}
