/*
 * Gives layers a common life cycle: init looks up the shared services and loads resources, each
 * entry builds the views, and each exit removes them.
 */
#include "Classes/framework/WBLayer.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/director/Director.h"
#include "platform/render/AnimationCache.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/TextureCache.h"

bool WBLayer::init() {
    if (!mz::Layer::init()) return false;
    director = &mz::Director::shared();
    spriteFrameCache = &mz::SpriteFrameCache::shared();
    textureCache = &mz::TextureCache::shared();
    animationCache = &mz::AnimationCache::shared();
    winSize = director->getWinSize();
    soundPlayer = &mz::SoundPlayer::shared();
    // Comes last, so overrides can use the service pointers and winSize.
    initializeResources();
    return true;
}

void WBLayer::onEnter() {
    // Views first, so the platform starts the timers and touch handling of a complete scene.
    initializeViews();
    mz::Layer::onEnter();
}

void WBLayer::onExit() {
    // Without this, entering again would add a second set of views.
    removeAllChildrenWithCleanup(true);
    mz::Layer::onExit();
}
