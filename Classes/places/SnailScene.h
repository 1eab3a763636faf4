#pragma once
// Place 6, the giant snail: the child rolls a marble through a maze laid round the snail's shell
// and head, under a sky with drifting clouds. Tapping the body makes the snail stretch and shrink back
// while the ground slides past, as if it crawled.

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/scene/Scene.h"

namespace mz {
class ParallaxNode;
class Scale9Sprite;
}  // namespace mz

class SnailScene : public PlaceScene<SnailScene, BaseMaze> {
public:
    static constexpr int kResting = 0;
    static constexpr int kStretching = 1;
    static constexpr int kShrinking = 2;
    static constexpr int kRestWidth = 375;
    static constexpr float kBodyHeight = 265;
    // The clouds drift in the strip of sky above the frame: heights (share of the window) and sizes.
    static constexpr float kCloudLow = 0.9f, kCloudHigh = 0.93f;
    static constexpr float kCloudSmallest = 0.45f, kCloudLargest = 0.6f;

    void initializeResources() override;
    void initializeViews() override;
    void loadGraphicsResources() override;
    void animationOfObject(mz::Vec2 point) override;
    bool touchBegan(mz::Touch* touch) override;
    void touchEnded(mz::Touch* touch) override;
    void touchCancelled(mz::Touch* touch) override;
    void onExit() override;

    // A uniform value from low to high out of the system's 32-bit generator.
    static float randomValueBetween(float low, float high);
    void parallaxUpdate(float dt);
    void parallaxCloudUpdate(float dt);
    void move(float dt);
    void animationOfObjectCallback1();
    void animationOfObjectCallback2();

    // The width counter of the stretch, shared by every snail scene of the process.
    static int snailWidth();
    static void setSnailWidth(int width);

    // For tests.
    mz::ParallaxNode* getGroundScroller() const { return groundScroller.get(); }
    mz::ParallaxNode* getCloudScroller() const { return cloudScroller.get(); }
    mz::Scale9Sprite* getSnailBody() const { return snailBody; }
    mz::Sprite* getSnailShell() const { return snailShell; }
    int getSnailState() const { return snailState; }

protected:
    friend class SceneFactory;
    SnailScene() = default;

private:
    void addClouds();
    void addGround();

    mz::RefPtr<mz::ParallaxNode> groundScroller;
    mz::RefPtr<mz::ParallaxNode> cloudScroller;
    mz::Scale9Sprite* snailBody = nullptr;
    int snailState = kResting;
    mz::Sprite* snailShell = nullptr;
};
