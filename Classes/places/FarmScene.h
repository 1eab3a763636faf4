#pragma once
// Place 10, the farm: a kangaroo hops through the maze among a pig, a cow, a chick and a horse
// that answer taps, and a sheep whose wool a tiger's paw from the barn shears off and takes away.

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/actions/FiniteTimeAction.h"
#include "platform/scene/Scene.h"

class FarmScene : public PlaceScene<FarmScene, BaseMaze> {
public:
    void initializeViews() override;
    void loadGraphicsResources() override;
    void animationOfObject(mz::Vec2 point) override;
    void onExit() override;

    // The shearing and its five steps: paw out, wool and paw into the barn, wool hidden and
    // reset small, wool grows back, sheep ready again.
    void animationOfSheep();
    void animationOfSheepCallback1();
    void animationOfSheepCallback2();
    void animationOfSheepCallback3();
    void animationOfSheepCallback4();
    void animationOfSheepCallback5();

    // For tests.
    mz::Sprite* getSheepBody() const { return sheepBody; }
    mz::Sprite* getSheepWool() const { return sheepWool; }
    mz::Sprite* getSheepHead() const { return sheepHead; }
    mz::Sprite* getTigerPaw() const { return tigerPaw; }
    mz::Sprite* getBarn() const { return barn; }
    mz::Sprite* getPig() const { return pig; }
    mz::Sprite* getPigHead() const { return pigHead; }
    mz::Sprite* getCowBody() const { return cowBody; }
    mz::Sprite* getCowHead() const { return cowHead; }
    mz::Sprite* getChickBeak() const { return chickBeak; }
    mz::Sprite* getChickBody() const { return chickBody; }
    mz::Sprite* getChickWing() const { return chickWing; }
    mz::Sprite* getHorse() const { return horse; }
    bool isShearing() const { return shearing; }
    bool holdsActions() const { return horseAnimation || beakAnimation; }

    static constexpr float kWoolX = 346, kWoolY = 132;  // frame position

protected:
    friend class SceneFactory;
    FarmScene() = default;

private:
    mz::Sprite* sheepBody = nullptr;
    mz::Sprite* sheepWool = nullptr;
    mz::Sprite* sheepHead = nullptr;
    mz::Sprite* tigerPaw = nullptr;
    mz::Sprite* barn = nullptr;
    bool shearing = false;
    mz::Sprite* pig = nullptr;
    mz::Sprite* pigHead = nullptr;
    mz::Sprite* cowBody = nullptr;
    mz::Sprite* cowHead = nullptr;
    mz::Sprite* chickBeak = nullptr;
    mz::Sprite* chickBody = nullptr;
    mz::Sprite* chickWing = nullptr;
    mz::Sprite* horse = nullptr;
    mz::RefPtr<mz::FiniteTimeAction> horseAnimation;
    mz::RefPtr<mz::FiniteTimeAction> beakAnimation;
};
