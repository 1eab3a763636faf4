#pragma once
// Place 16, the sewers: the child drags a crocodile through a maze of pipes while a taxi and a
// bus drive across the top of the picture now and then; a tap sends a vehicle hurrying off.

#include <functional>

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/scene/Scene.h"

class PipeScene : public PlaceScene<PipeScene, BaseMaze> {
public:
    static constexpr float kTaxiLane = 292;
    static constexpr float kBusLane = 297;
    static constexpr float kDriveInterval = 10;

    void initializeViews() override;
    void loadGraphicsResources() override;
    void animationOfObject(mz::Vec2 point) override;
    void onExit() override;

    // Seconds of a tapped vehicle's sprint from x: longer the further it has to go.
    float durationByWidth(float x, bool leftward) const;

    // The timed drives, every 10 s, in alternating directions; the callbacks turn the direction.
    void taxiLoopingAction(float dt);
    void taxiLoopingActionCallback1();
    void taxiLoopingActionCallback2();
    void busLoopingAction(float dt);
    void busLoopingActionCallback1();
    void busLoopingActionCallback2();

    // For tests.
    mz::Sprite* getTaxi() const { return taxi; }
    mz::Sprite* getTaxiWheel(int i) const { return i == 0 ? taxiWheel1 : taxiWheel2; }
    mz::Sprite* getBus() const { return bus; }
    mz::Sprite* getBusWheel(int i) const { return i == 0 ? busWheel1 : busWheel2; }
    bool taxiGoesLeft() const { return taxiGoesLeftFlag; }
    bool busGoesLeft() const { return busGoesLeftFlag; }
    // The x beyond which a vehicle is off screen on either side.
    float leftEdge(mz::Sprite* vehicle) const;
    float rightEdge(mz::Sprite* vehicle) const;

protected:
    friend class SceneFactory;
    PipeScene() = default;

private:
    struct Vehicle {
        mz::Sprite* body;
        mz::Sprite* wheel1;
        mz::Sprite* wheel2;
        bool* goesLeft;
        float lane;
    };
    Vehicle taxiParts() { return {taxi, taxiWheel1, taxiWheel2, &taxiGoesLeftFlag, taxiLane}; }
    Vehicle busParts() { return {bus, busWheel1, busWheel2, &busGoesLeftFlag, busLane}; }
    mz::Sprite* addVehicle(const char* frame, mz::Vec2 at, const char* wheelFrame, mz::Vec2 wheelA,
                           mz::Vec2 wheelB, mz::Sprite** wheel1, mz::Sprite** wheel2);
    static void spinWheels(const Vehicle& v, float seconds, float degrees);
    void timedDrive(const Vehicle& v, float wheelTurn, std::function<void()> arrivedLeft,
                    std::function<void()> arrivedRight);
    void sprint(const Vehicle& v);

    mz::Sprite* taxi = nullptr;
    mz::Sprite* taxiWheel1 = nullptr;
    mz::Sprite* taxiWheel2 = nullptr;
    bool taxiGoesLeftFlag = true;
    mz::Sprite* bus = nullptr;
    mz::Sprite* busWheel1 = nullptr;
    mz::Sprite* busWheel2 = nullptr;
    bool busGoesLeftFlag = true;
    float taxiLane = kTaxiLane;
    float busLane = kBusLane;
};
