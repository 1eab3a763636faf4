#pragma once
// Base layer of most of the game's screens. It caches the platform services a scene uses,
// loads resources at creation (initializeResources), builds its views only when it is about to
// be shown (initializeViews), and removes every child when it leaves the stage.

#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"

namespace mz {
class AnimationCache;
class Director;
class SoundPlayer;
class SpriteFrameCache;
class TextureCache;
}  // namespace mz

class WBLayer : public mz::Layer {
public:
    bool init() override;

    // Builds the visible content when the scene enters the stage.
    virtual void initializeViews() {}
    // Loads what the scene needs before it is shown (sprite sheets, as a rule).
    virtual void initializeResources() {}

    void onEnter() override;
    void onExit() override;
    // The name of the object's own class ("PyramidScene"), read from its type, so no class has
    // to write it out again.
    const char* className() const override;

protected:
    WBLayer() = default;

    // Process-wide singletons; no counts held.
    mz::Director* director = nullptr;
    mz::SpriteFrameCache* spriteFrameCache = nullptr;
    mz::TextureCache* textureCache = nullptr;
    mz::AnimationCache* animationCache = nullptr;
    mz::Size winSize;
    mz::SoundPlayer* soundPlayer = nullptr;
};
