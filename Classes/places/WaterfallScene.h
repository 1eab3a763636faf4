/*
 * Declares the scene and the handles it keeps on its animated parts. loadGraphicsResources fills
 * the sprite pointers and the two face actions, animationOfObject passes a tap on to the private
 * reactions that use them, and onExit empties them. The sprite getters therefore give null before
 * loading and after the scene has left the stage.
 */
#pragma once
// Place 12, the river below the waterfall: the child leads a frog to its goal while waves drift
// down behind the picture and the water pours endlessly into its splash. The swan, the squirrel
// and the turtle play short animations when tapped.

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/actions/Animate.h"
#include "platform/scene/Scene.h"

class ClippingNode;

class WaterfallScene : public PlaceScene<WaterfallScene, BaseMaze> {
public:
    // Both copies of the water share this time for one fall, which keeps them joined.
    static constexpr float kFallSeconds = 2;

    void initializeViews() override;
    void loadGraphicsResources() override;
    void animationOfObject(mz::Vec2 point) override;
    void onExit() override;

    // For tests.
    int getWaveCount() const { return waveCount; }
    ClippingNode* getWaterfallClip() const { return waterfallClip; }
    mz::Sprite* getWaterfallA() const { return waterfallA; }
    mz::Sprite* getWaterfallB() const { return waterfallB; }
    mz::Sprite* getSwanBody() const { return swanBody; }
    mz::Sprite* getSwanEye() const { return swanEye; }
    mz::Sprite* getSwanMouth() const { return swanMouth; }
    mz::Sprite* getSwanWing() const { return swanWing; }
    mz::Sprite* getSquirrelBody() const { return squirrelBody; }
    mz::Sprite* getSquirrelFrontHand() const { return squirrelFrontHand; }
    mz::Sprite* getSquirrelBackHand() const { return squirrelBackHand; }
    mz::Sprite* getSquirrelTail() const { return squirrelTail; }
    mz::Sprite* getTurtleBody() const { return turtleBody; }
    mz::Sprite* getTurtleHead() const { return turtleHead; }
    mz::Sprite* getTurtleTail() const { return turtleTail; }
    mz::Sprite* getTurtleShell() const { return turtleShell; }

protected:
    friend class SceneFactory;
    WaterfallScene() = default;

private:
    // Hangs the two falling copies in a clip whose origin is the given point.
    void addWaterfall(mz::Vec2 at);
    void animationOfSwan();
    void animationOfSquirrel();
    void animationOfTurtle();

    // Built once at loading and run again on each swan tap; the swan's busy check keeps a run from
    // starting during the last one.
    mz::RefPtr<mz::Animate> swanEyeAction;
    mz::RefPtr<mz::Animate> swanMouthAction;
    // Plain pointers to sprites that the node tree holds.
    mz::Sprite* swanBody = nullptr;
    mz::Sprite* swanEye = nullptr;
    mz::Sprite* swanMouth = nullptr;
    mz::Sprite* swanWing = nullptr;
    mz::Sprite* squirrelBody = nullptr;
    mz::Sprite* squirrelFrontHand = nullptr;
    mz::Sprite* squirrelBackHand = nullptr;
    mz::Sprite* squirrelTail = nullptr;
    mz::Sprite* turtleBody = nullptr;
    mz::Sprite* turtleHead = nullptr;
    mz::Sprite* turtleTail = nullptr;
    mz::Sprite* turtleShell = nullptr;
    // Stays null, like the two copies, if the clip cannot be created.
    ClippingNode* waterfallClip = nullptr;
    mz::Sprite* waterfallA = nullptr;
    mz::Sprite* waterfallB = nullptr;
    int waveCount = 0;
};
