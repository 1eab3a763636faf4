#pragma once
// Place 4, space: the child flies a rocket through a maze drawn around the turning earth; the
// rocket always points away from the centre of the screen. Moon, sun, satellite, stars and a
// drifting astronaut react to taps; the place hands over to its own congratulation.

#include <vector>

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/render/Animation.h"
#include "platform/scene/Scene.h"

class SpaceScene : public PlaceScene<SpaceScene, BaseMaze> {
public:
    static constexpr int kStarCount = 11;

    void initializeViews() override;
    void loadGraphicsResources() override;
    void setupSchedules() override;
    void animationOfObject(mz::Vec2 point) override;
    void isGameFinished(mz::LevelContactInfo* info) override;
    void isGameFinishedCallback();
    void onExit() override;

    void rotateRocket(float dt);
    void animationOfSatellite();
    void animationOfSatelliteCallback1();
    void animationOfSatelliteCallback2();
    void animationOfStars(mz::Vec2 point);

    // The rocket's rotation (degrees, clockwise) at (x, y) for a screen centre (cx, cy); the
    // previous rotation stays when the rocket sits exactly on the centre.
    static float rocketRotation(mz::Vec2 position, mz::Vec2 centre, float previous);

    // For tests: the decorations.
    mz::Sprite* getEarth() const { return earth; }
    mz::Sprite* getMoon() const { return moon; }
    mz::Sprite* getSun() const { return sun; }
    mz::Sprite* getSatellite() const { return satellite; }
    mz::Sprite* getRadioWave() const { return radioWave; }
    mz::Sprite* getSmallSunGlow() const { return smallSunGlow; }
    mz::Sprite* getBigSunGlow() const { return bigSunGlow; }
    mz::Sprite* getAstronaut() const { return astronaut; }
    mz::Sprite* getMazeDrawing() const { return mazeDrawing; }
    const std::vector<mz::RefPtr<mz::Sprite>>& getStars() const { return stars; }

protected:
    friend class SceneFactory;
    SpaceScene() = default;

private:
    int planetSoundId = 0;
    int astronautSoundId = 0;
    mz::Sprite* earth = nullptr;
    std::vector<mz::RefPtr<mz::Sprite>> stars;
    mz::Sprite* moon = nullptr;
    mz::Sprite* sun = nullptr;
    mz::Sprite* satellite = nullptr;
    mz::Sprite* radioWave = nullptr;
    mz::RefPtr<mz::Animation> waveAnimation;
    mz::Sprite* smallSunGlow = nullptr;
    mz::Sprite* bigSunGlow = nullptr;
    mz::Sprite* astronaut = nullptr;
    mz::Sprite* mazeDrawing = nullptr;
};
