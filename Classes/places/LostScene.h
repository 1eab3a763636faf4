#pragma once
// Place 8, lost in the hills: a little bear walks the maze and grows or shrinks with its place
// on the slope. The sun rises when the sky is tapped; an explorer waves his three arms, a hand
// waves from the house whose light flashes, a dog fishes and a sleeper snores.

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/actions/FiniteTimeAction.h"
#include "platform/scene/Scene.h"

class LostScene : public PlaceScene<LostScene, BaseMaze> {
public:
    static constexpr float kStartScale = 0.89f;
    // The bear's size rules: left of kLeftZone it grows as it climbs, right of kRightZone it
    // shrinks; in between it follows the slope across.
    static constexpr float kLeftZone = 225;
    static constexpr float kRightZone = 343;

    void initializeViews() override;
    void loadGraphicsResources() override;
    void setupSchedules() override;
    bool touchBegan(mz::Touch* touch) override;
    void animationOfObject(mz::Vec2 point) override;
    void onExit() override;

    // The bear's scale at a position.
    static float bearScaleAt(mz::Vec2 p);
    void scaleTheLittleBear(float dt);
    void animationOfObjectCallback1();
    void animationOfObjectCallback2();
    void animationOfObjectCallback3();

    // For tests.
    mz::Sprite* getSky() const { return backgroundSprite; }
    mz::Sprite* getSunset() const { return sunset; }
    mz::Sprite* getGround() const { return ground; }
    mz::Node* getExplorerGroup() const { return explorerGroup; }
    mz::Sprite* getExplorer() const { return explorer; }
    mz::Sprite* getSleeper() const { return sleeper; }
    mz::Sprite* getExplorerArm(int n) const;  // 1..3
    mz::Sprite* getHouse() const { return house; }
    mz::Sprite* getHouseLight() const { return houseLight; }
    mz::Sprite* getMummyHand() const { return mummyHand; }
    mz::Sprite* getMummyHead() const { return mummyHead; }
    mz::Sprite* getFishingDog() const { return fishingDog; }
    bool holdsAnimations() const { return mummyHandAnimation || dogAnimation; }

protected:
    friend class SceneFactory;
    LostScene() = default;

private:
    static constexpr int kHouseSequenceTag = 801;

    void sunRises();

    mz::Sprite* sunset = nullptr;
    mz::Node* explorerGroup = nullptr;
    mz::Sprite* explorer = nullptr;
    mz::Sprite* sleeper = nullptr;
    mz::Sprite* explorerArm1 = nullptr;
    mz::Sprite* explorerArm2 = nullptr;
    mz::Sprite* explorerArm3 = nullptr;
    mz::RefPtr<mz::FiniteTimeAction> mummyHandAnimation;
    mz::RefPtr<mz::FiniteTimeAction> dogAnimation;
    mz::Sprite* house = nullptr;
    mz::Sprite* houseLight = nullptr;
    mz::Sprite* mummyHand = nullptr;
    mz::Sprite* mummyHead = nullptr;
    mz::Sprite* fishingDog = nullptr;
    mz::Sprite* ground = nullptr;  // the picture in front of the sun's lower part
};
