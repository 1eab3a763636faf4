#pragma once
// Place 13, the arctic sea: the child leads a goat (seen from the side, front or back as it is
// dragged) among ice floes and over or under a bridge, whose two blocks switch with the way the
// goat takes. Penguins, a walrus and a polar bear play short animations when tapped.

#include <box2d/box2d.h>

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/actions/Animate.h"
#include "platform/scene/Scene.h"

class SnowScene : public PlaceScene<SnowScene, BaseMaze> {
public:
    static constexpr float kFarFinger = 0.5f;
    static constexpr int kBridgeMaskZ = 10;
    static constexpr int kSnowZ = 10;

    void initializeViews() override;
    void loadLevelObjects() override;
    void loadGraphicsResources() override;
    void setupCollisionHandling() override;
    void afterStep() override;
    void animationOfObject(mz::Vec2 point) override;
    void onExit() override;

    // Tags 30 and 31 lead under the bridge, every other bridge sensor over it.
    void isBridgeSensorFired(mz::LevelContactInfo* info);

    // The two block placements (canvas points), for the place and its tests.
    mz::Vec2 overBlockPosition(int block) const;   // 1 or 2
    mz::Vec2 underBlockPosition(int block) const;  // 1 or 2

    // For tests.
    bool isOverTheBridge() const { return overTheBridge; }
    int getWaveCount() const { return waveCount; }
    mz::Sprite* getBlock1() const { return block1; }
    mz::Sprite* getBlock2() const { return block2; }
    b2Body* getBlock1Body() const { return block1Body; }
    b2Body* getBlock2Body() const { return block2Body; }
    mz::Sprite* getBridgeMask() const { return bridgeMask; }
    mz::Sprite* getPenguin1() const { return penguin1; }
    mz::Sprite* getPenguin3() const { return penguin3; }
    mz::Sprite* getShiver() const { return shiver; }
    mz::Sprite* getScarf() const { return scarf; }
    mz::Sprite* getWalrus() const { return walrus; }
    mz::Sprite* getBearBody() const { return bearBody; }
    mz::Sprite* getBearHead() const { return bearHead; }
    mz::Sprite* getBearSingingHead() const { return bearSingingHead; }
    mz::Sprite* getMusicNote() const { return musicNote; }

protected:
    friend class SceneFactory;
    SnowScene() = default;

private:
    void placeBlocks();
    void animationOfBear();
    void animationOfColdPenguin();

    mz::Sprite* block1 = nullptr;
    mz::Sprite* block2 = nullptr;
    b2Body* block1Body = nullptr;
    b2Body* block2Body = nullptr;
    mz::Sprite* bridgeMask = nullptr;
    bool overTheBridge = false;
    mz::Sprite* penguin1 = nullptr;
    mz::RefPtr<mz::Animate> penguin1Action;
    mz::Sprite* penguin3 = nullptr;
    mz::Sprite* shiver = nullptr;
    mz::RefPtr<mz::Animate> shiverAction;
    mz::Sprite* scarf = nullptr;
    mz::Sprite* walrus = nullptr;
    mz::RefPtr<mz::Animate> walrusAction;
    mz::Sprite* bearBody = nullptr;
    mz::Sprite* bearHead = nullptr;
    mz::Sprite* bearSingingHead = nullptr;
    mz::Sprite* musicNote = nullptr;
    int waveCount = 0;
};
