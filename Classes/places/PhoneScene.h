#pragma once
// Place 17, the octopus's music room: the child drags a music note through a maze whose three
// bridges swing between two positions as the note passes certain spots. The shown hint lights up
// the bridges on its way, each only while it stands the way the path needs it.

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/scene/Scene.h"

namespace mz {
class Ref;
}

class PhoneScene : public PlaceScene<PhoneScene, BaseMaze> {
public:
    static constexpr int kBridgeCount = 6;

    void initializeViews() override;
    void loadLevelObjects() override;
    void loadGraphicsResources() override;
    void setupCollisionHandling() override;
    void setupSchedules() override;
    void afterStep() override;
    void hintButtonClicked() override;
    bool touchBegan(mz::Touch* touch) override;
    void touchEnded(mz::Touch* touch) override;
    void touchCancelled(mz::Touch* touch) override;
    void onExit() override;

    void isBridgeSensorFired(mz::LevelContactInfo* info);
    void handleNotification(mz::Ref* object);
    void detectHintButtonStateus(float dt);

    // For tests.
    bool getBridgeState() const { return bridgeState; }
    b2Body* getBridgeBody(int i) const { return i >= 0 && i < kBridgeCount ? bridgeBodies[i] : nullptr; }
    // 0, 1, 2 for the bridges 1, 2 and 5.
    mz::Sprite* getBridgePicture(int i) const;
    mz::Sprite* getBridgeHighlight(int i) const;
    mz::Sprite* getFixedPicture(int i) const { return i == 0 ? mask3 : mask4; }
    mz::Sprite* getOctopus() const { return octopus; }
    // Where a bridge body stands in a state: frame position and angle in radians.
    static mz::Vec2 bridgeFramePosition(int i, bool state);
    static float bridgeAngle(int i, bool state);

protected:
    friend class SceneFactory;
    PhoneScene() = default;

private:
    void endDrag();

    bool bridgeState = true;
    b2Body* bridgeBodies[kBridgeCount] = {};
    mz::Sprite* bridge1 = nullptr;
    mz::Sprite* bridge2 = nullptr;
    mz::Sprite* bridge5 = nullptr;
    mz::Sprite* bridge1Highlight = nullptr;
    mz::Sprite* bridge2Highlight = nullptr;
    mz::Sprite* bridge5Highlight = nullptr;
    mz::Sprite* mask3 = nullptr;
    mz::Sprite* mask4 = nullptr;
    mz::Sprite* octopus = nullptr;
    bool observing = false;
};
