#pragma once
// Place 1, the race track: the child drives a monkey's car and a rabbit's car through the maze to
// their finish areas. The wheels turn while a car is dragged, the drivers' arms follow the cars,
// and the spectators along the track (and the elephant with the flag) react to taps.

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/actions/ActionInterval.h"
#include "platform/scene/Scene.h"

class RaceScene : public PlaceScene<RaceScene, BaseMaze> {
public:
    // Applied to the monkey's wheels alone; the rabbit's keep their drawn size.
    static constexpr float kMonkeyWheelScale = 0.416667f;
    static constexpr float kWheelStep = 6;  // degrees a frame

    void initializeViews() override;
    void loadLevelObjects() override;
    void loadGraphicsResources() override;
    void setupCollisionHandling() override;
    void setupSchedules() override;
    void afterStep() override;
    void animationOfObject(mz::Vec2 point) override;
    bool touchBegan(mz::Touch* touch) override;
    void touchMoved(mz::Touch* touch) override;
    void touchEnded(mz::Touch* touch) override;
    void touchCancelled(mz::Touch* touch) override;
    void onExit() override;
    // HintDriver: the monkey's car on the place's hint route, then the rabbit's on its own.
    std::vector<mz::Vec2> hintPointsForDrag() const override;

    void armStrong(float dt);
    void animationOnMonekyCarWheel(float dt);
    void animationOnRabbitCarWheel(float dt);
    void animationOfElephant();
    void isMonkeyFinished(mz::LevelContactInfo* info);
    void isRabbitFinished(mz::LevelContactInfo* info);
    // The race ends when both cars have arrived: the contact form leads to the same check.
    void isGameFinished(mz::LevelContactInfo*) override { isGameFinished(); }
    // Does nothing until both cars exist and have arrived, so it may be called at each arrival.
    void isGameFinished();
    void isGameFinishedCallback();

    // The wheel angles live for the whole process (0 at program start).
    static float monkeyWheelAngle();
    static float rabbitWheelAngle();
    static void setWheelAngles(float monkey, float rabbit);

    // For tests.
    enum Spectator { kOstrich, kHedgehog, kKoala, kLion, kMouse, kFox, kSpectatorCount };
    mz::Sprite* getMonkeyCar() const { return playerSprite; }
    mz::Sprite* getRabbitCar() const { return rabbitCar; }
    b2Body* getRabbitCarBody() const { return rabbitCarBody; }
    b2MouseJoint* getRaceDragJoint() const { return raceDragJoint; }
    // 0 gives the wheel at x = 30 in the car, any other value the one at x = 80.
    mz::Sprite* getMonkeyWheel(int i) const { return i == 0 ? monkeyWheel1 : monkeyWheel2; }
    mz::Sprite* getRabbitWheel(int i) const { return i == 0 ? rabbitWheel1 : rabbitWheel2; }
    mz::Sprite* getMonkeyArm() const { return monkeyArm; }
    mz::Sprite* getRabbitArm() const { return rabbitArm; }
    // Turns true later than the arrival itself: the user data goes to 0 in the contact callback,
    // and this flag follows when afterStep has taken the body away.
    bool isMonkeyReleased() const { return monkeyReleased; }
    bool isRabbitReleased() const { return rabbitReleased; }
    int getMonkeyWheelDirection() const { return monkeyWheelDirection; }
    int getRabbitWheelDirection() const { return rabbitWheelDirection; }
    int getMonkeyLoopId() const { return monkeyLoopId; }
    int getRabbitLoopId() const { return rabbitLoopId; }
    int getCurrentCar() const { return currentCar; }
    mz::Node* getSpectatorGroup(Spectator s) const;
    mz::Sprite* getSpectatorBody(Spectator s) const;
    mz::Sprite* getSpectatorRightArm(Spectator s) const;  // the ostrich: its right wing
    mz::Sprite* getSpectatorLeftArm(Spectator s) const;
    mz::Sprite* getSpectatorTail(Spectator s) const;  // none for the ostrich, hedgehog and koala
    mz::Sprite* getOstrichHead() const { return ostrichHead; }
    mz::Sprite* getElephant() const { return elephant; }
    mz::Sprite* getTrunk() const { return trunk; }
    mz::FiniteTimeAction* getTrunkAnimation() const { return trunkAnimation.get(); }
    mz::FiniteTimeAction* getOstrichHeadAnimation() const { return ostrichHeadAnimation.get(); }

protected:
    // The constructor is protected and createLayer has to reach it; other code goes through
    // create() or nodeWithScene().
    friend class SceneFactory;
    RaceScene() = default;

private:
    // One spectator's parts, gathered so that taps and getters can treat all six alike. It owns
    // nothing, and tail may be null.
    struct Group {
        mz::Node* group;
        mz::Sprite* body;
        mz::Sprite* right;
        mz::Sprite* left;
        mz::Sprite* tail;
    };
    Group spectator(Spectator s) const;
    void addSpectators();
    // number is 0 for the monkey's car and 1 for the rabbit's; it picks the wheel schedule, the
    // sound loop and the id to store.
    bool pickCar(mz::Sprite* car, b2Body* body, int number, mz::Vec2 point);
    void arrive(mz::Sprite* car, mz::Sprite* arm, int tagA, int tagB, mz::LevelContactInfo* info);
    // body and released refer to the scene's own members: the first is cleared, the second set, so
    // the work is done once for a car.
    void releaseCar(mz::Sprite* car, b2Body*& body, bool& released);
    void letGo();

    mz::Sprite* rabbitWheel1 = nullptr;
    mz::Sprite* rabbitWheel2 = nullptr;
    mz::Sprite* rabbitArm = nullptr;
    mz::Sprite* monkeyWheel1 = nullptr;
    mz::Sprite* monkeyWheel2 = nullptr;
    mz::Sprite* monkeyArm = nullptr;
    bool monkeyReleased = false;
    bool rabbitReleased = false;
    mz::Sprite* rabbitCar = nullptr;
    b2Body* rabbitCarBody = nullptr;
    // Non-null while a car is held, and touchBegan refuses a new drag until it is null again. The
    // world owns the joint.
    b2MouseJoint* raceDragJoint = nullptr;
    // Built once in loadGraphicsResources and started again for later taps, so the scene holds a
    // reference until onExit.
    mz::RefPtr<mz::FiniteTimeAction> trunkAnimation;
    mz::RefPtr<mz::FiniteTimeAction> ostrichHeadAnimation;
    // -1 for left, 1 for right, and 0 until the first move of a drag. The wheel angle is
    // multiplied by it.
    int monkeyWheelDirection = 0;
    int rabbitWheelDirection = 0;
    // Id of the last loop started for this car, -1 before its first drag and again after onExit.
    int monkeyLoopId = -1;
    int rabbitLoopId = -1;
    // Keeps the last car's number after the finger lifts, so it says that a car is held only
    // together with raceDragJoint.
    int currentCar = 0;
    // Plain pointers into the node tree, filled by addSpectators and read mostly through
    // spectator().
    mz::Node* ostrichGroup = nullptr;
    mz::Sprite* ostrichBody = nullptr;
    mz::Sprite* ostrichRightWing = nullptr;
    mz::Sprite* ostrichLeftWing = nullptr;
    mz::Sprite* ostrichHead = nullptr;
    mz::Node* hedgehogGroup = nullptr;
    mz::Sprite* hedgehogBody = nullptr;
    mz::Sprite* hedgehogRightArm = nullptr;
    mz::Sprite* hedgehogLeftArm = nullptr;
    mz::Node* koalaGroup = nullptr;
    mz::Sprite* koalaBody = nullptr;
    mz::Sprite* koalaRightArm = nullptr;
    mz::Sprite* koalaLeftArm = nullptr;
    mz::Node* lionGroup = nullptr;
    mz::Sprite* lionBody = nullptr;
    mz::Sprite* lionRightArm = nullptr;
    mz::Sprite* lionLeftArm = nullptr;
    mz::Sprite* lionTail = nullptr;
    mz::Node* mouseGroup = nullptr;
    mz::Sprite* mouseBody = nullptr;
    mz::Sprite* mouseRightArm = nullptr;
    mz::Sprite* mouseLeftArm = nullptr;
    mz::Sprite* mouseTail = nullptr;
    mz::Node* foxGroup = nullptr;
    mz::Sprite* foxBody = nullptr;
    mz::Sprite* foxRightArm = nullptr;
    mz::Sprite* foxLeftArm = nullptr;
    mz::Sprite* foxTail = nullptr;
    mz::Sprite* elephant = nullptr;
    mz::Sprite* trunk = nullptr;
};
