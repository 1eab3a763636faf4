#pragma once
// Place 11, the city street: the child drives an ambulance that shows its front, back or side
// as it is dragged. Four chimneys puff smoke when tapped, a duck paddles on the pond, and a
// ball is kicked back and forth across its patch of grass.

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/scene/Scene.h"

class AmbulanceScene : public PlaceScene<AmbulanceScene, BaseMaze> {
public:
    static constexpr float kFarFinger = 0.5f;

    void initializeViews() override;
    void loadGraphicsResources() override;
    void animationOfObject(mz::Vec2 point) override;

    // The way the next kick sends the ball; lives for the whole process (false at start).
    static bool kickDirection();
    static void setKickDirection(bool direction);

    // For tests: the decorations.
    mz::Sprite* getSmokeSpot(int index) const;  // 0..3 for A..D
    mz::Sprite* getBallPatch() const { return ballPatch; }
    mz::Sprite* getDuck() const { return duck; }
    mz::Sprite* getBall() const { return ball; }
    mz::Vec2 getBallTarget() const { return ballTarget; }

    void onExit() override;

protected:
    friend class SceneFactory;
    AmbulanceScene() = default;

private:
    void addSmoke(mz::Vec2 framePoint);
    // One puff (spots A to C) or two (spot D) with their sound; the spot is busy meanwhile.
    void smokeAt(mz::Sprite* spot, const char* sound, mz::Vec2 first, const mz::Vec2* second, float busy);
    void kickTheBall();

    mz::Sprite* smokeSpotA = nullptr;
    mz::Sprite* smokeSpotB = nullptr;
    mz::Sprite* smokeSpotC = nullptr;
    mz::Sprite* smokeSpotD = nullptr;
    mz::Sprite* ballPatch = nullptr;
    mz::Sprite* duck = nullptr;
    mz::Sprite* ball = nullptr;
    int tapSoundId = -1;
    mz::Vec2 ballTarget;
};
