/*
 * Drives two vehicles across the picture, each on its own 10 s timer and with its own direction
 * flag. A timed drive reads the flag, takes the vehicle off that side and turns the flag on
 * arrival, so drives alternate; a tap replaces the running drive with a short sprint that turns
 * the flag itself. The vehicle's user data decides whether a tap counts: 1 lets it through, 0
 * holds taps off until the next timed drive sets it back. The node tree owns the sprites; the
 * scene borrows raw pointers, which onExit clears.
 */
#include "Classes/places/PipeScene.h"

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/congratulations/PipeCongratulation.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/TapReactionTable.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/base/Random.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kMusic = "sfx_scene_16_sewers_background_loop.mp3";
constexpr const char* kMovingSound = "sfx_scene_16_sewers_croc_moving.mp3";
constexpr const char* kCarSound = "sfx_scene_16_sewers_car.mp3";
constexpr float kEdgeGap = 5;
// Seconds for one full wheel turn, so a smaller number spins faster: 0.5 makes two turns a second.
constexpr float kTaxiWheelTurn = 0.8f;
constexpr float kBusWheelTurn = 1.0f;
constexpr float kSprintWheelTurn = 0.5f;

}  // namespace

MZ_REGISTER_PLACE(PipeScene, PipeCongratulation,
                  {.key = "16_pipe", .player = "cmp_crocodile", .music = kMusic, .movingLoop = kMovingSound});

void PipeScene::initializeViews() {
    backgroundFrameName = "bg_scene_16.png";
    taxiLane = kTaxiLane;
    busLane = kBusLane;
    BaseMaze::initializeViews();
}

// A width of 60 gives x = -65; a sprite placed by its centre then ends at -35, clear of the
// picture. rightEdge mirrors this beyond the right border.
float PipeScene::leftEdge(mz::Sprite* vehicle) const {
    return -kEdgeGap - vehicle->getContentSize().width;
}

float PipeScene::rightEdge(mz::Sprite* vehicle) const {
    return winSize.width + vehicle->getContentSize().width + kEdgeGap;
}

// The wheels are children of the body, so their positions are in the body's own coordinates and
// they travel with it. The returned pointer and the two outputs are borrowed: the references held
// here end with the call, and the parent keeps the sprites alive.
mz::Sprite* PipeScene::addVehicle(const char* frame, mz::Vec2 at, const char* wheelFrame, mz::Vec2 wheelA,
                                  mz::Vec2 wheelB, mz::Sprite** wheel1, mz::Sprite** wheel2) {
    auto body = mz::Sprite::createWithSpriteFrameName(frame);
    body->setPosition(at);
    addChild(body.get(), 0);
    auto a = mz::Sprite::createWithSpriteFrameName(wheelFrame);
    auto b = mz::Sprite::createWithSpriteFrameName(wheelFrame);
    a->setPosition(wheelA);
    b->setPosition(wheelB);
    body->addChild(a.get());
    body->addChild(b.get());
    *wheel1 = a.get();
    *wheel2 = b.get();
    return body.get();
}

void PipeScene::spinWheels(const Vehicle& v, float seconds, float degrees) {
    for (mz::Sprite* w : {v.wheel1, v.wheel2}) {
        // The endless turn of the previous drive has to go first, or two rotations would work on
        // the same wheel.
        w->stopAllActions();
        w->runAction(mz::RepeatForever::create(mz::RotateBy::create(seconds, degrees)));
    }
}

void PipeScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();

    taxi = addVehicle("cmp_taxi.png", {225, taxiLane}, "cmp_taxi_wheel.png", {11, 4}, {31, 4}, &taxiWheel1,
                      &taxiWheel2);
    bus = addVehicle("cmp_bus.png", {360, busLane}, "cmp_bus_wheel.png", {13, 1}, {37, 1}, &busWheel1,
                     &busWheel2);
    spinWheels(taxiParts(), kTaxiWheelTurn, -360);
    spinWheels(busParts(), kTaxiWheelTurn, -360);

    // Both leave to the left at once; the first timed drives find the flags still set.
    taxiGoesLeftFlag = true;
    taxi->setUserData(1);
    taxi->runAction(mz::MoveTo::create(4, {leftEdge(taxi), taxiLane}));
    // Without a tap the taxi is off the left side after 4 s. The drive at 10 s finds the flag
    // still true, moves to the edge the taxi is already on and turns the flag, so the first drive
    // to the right starts at 20 s.
    schedule(&PipeScene::taxiLoopingAction, kDriveInterval);

    busGoesLeftFlag = true;
    bus->setUserData(1);
    bus->runAction(mz::MoveTo::create(5, {leftEdge(bus), busLane}));
    schedule(&PipeScene::busLoopingAction, kDriveInterval);
}

void PipeScene::timedDrive(const Vehicle& v, float wheelTurn, std::function<void()> arrivedLeft,
                           std::function<void()> arrivedRight) {
    if (!v.body) return;
    // The two low bits give 0 to 3, so a drive lasts 3, 4, 5 or 6 s and is over before the next
    // one is due.
    const float d = static_cast<float>((mz::crand::arc4random() & 3) + 3);
    if (*v.goesLeft) {
        v.body->setFlipX(false);
        spinWheels(v, wheelTurn, -360);
        // The callback comes last in the sequence, so a drive cut short by a tap does not turn the
        // flag.
        v.body->runAction(mz::Sequence::create({mz::MoveTo::create(d, {leftEdge(v.body), v.lane}),
                                                mz::CallFunc::create(std::move(arrivedLeft))}));
    } else {
        v.body->setFlipX(true);
        spinWheels(v, wheelTurn, 360);
        v.body->runAction(mz::Sequence::create({mz::MoveTo::create(d, {rightEdge(v.body), v.lane}),
                                                mz::CallFunc::create(std::move(arrivedRight))}));
    }
    v.body->setUserData(1);
}

void PipeScene::taxiLoopingAction(float) {
    timedDrive(
        taxiParts(), kTaxiWheelTurn, [this] { taxiLoopingActionCallback1(); },
        [this] { taxiLoopingActionCallback2(); });
}
void PipeScene::taxiLoopingActionCallback1() {
    taxiGoesLeftFlag = false;
}
void PipeScene::taxiLoopingActionCallback2() {
    taxiGoesLeftFlag = true;
}

void PipeScene::busLoopingAction(float) {
    timedDrive(
        busParts(), kBusWheelTurn, [this] { busLoopingActionCallback1(); },
        [this] { busLoopingActionCallback2(); });
}
void PipeScene::busLoopingActionCallback1() {
    busGoesLeftFlag = false;
}
void PipeScene::busLoopingActionCallback2() {
    busGoesLeftFlag = true;
}

float PipeScene::durationByWidth(float x, bool leftward) const {
    // Lower bounds inclusive: a vehicle exactly on a quarter mark gets the sprint of the part it
    // enters, not the shortest one.
    const float w = winSize.width;
    float base = 0.5f;
    if (x > 0.75f * w)
        base = 2.0f;
    else if (x >= 0.5f * w)
        base = 1.5f;
    else if (x >= 0.25f * w)
        base = 1.0f;
    // The two directions add up to 2.5 s. On a picture 480 wide, x = 400 gives 2.0 s to the left
    // or 0.5 s to the right, and x = 130 gives 1.0 s or 1.5 s.
    return leftward ? base : 2.5f - base;
}

void PipeScene::sprint(const Vehicle& v) {
    playSoundEffect(kCarSound);
    v.body->setUserData(0);
    // Drops the timed drive together with its arrival callback; otherwise two moves would pull at
    // the body and both would set the flag.
    v.body->stopAllActions();
    // The arrival lambdas copy this pointer and not v, because v refers to a temporary that is
    // gone by then, while the flag lives in the scene.
    bool* flag = v.goesLeft;
    if (*flag) {
        const float d = durationByWidth(v.body->getPositionX(), true);
        v.body->runAction(mz::Sequence::create({mz::MoveTo::create(d, {leftEdge(v.body), v.lane}),
                                                mz::CallFunc::create([flag] { *flag = false; })}));
        spinWheels(v, kSprintWheelTurn, -360);
    } else {
        const float d = durationByWidth(v.body->getPositionX(), false);
        v.body->runAction(mz::Sequence::create({mz::MoveTo::create(d, {rightEdge(v.body), v.lane}),
                                                mz::CallFunc::create([flag] { *flag = true; })}));
        spinWheels(v, kSprintWheelTurn, 360);
    }
}

void PipeScene::animationOfObject(mz::Vec2 point) {
    // Both are tried: one tap can send off both vehicles. A vehicle's user data is 0 from its
    // sprint until its next timed drive; the sprint plays the sound.
    const TapReactionTable taps = {
        {{taxi}, [this] { return taxi->getUserData() != 1; }, nullptr, [this] { sprint(taxiParts()); }},
        {{bus}, [this] { return bus->getUserData() != 1; }, nullptr, [this] { sprint(busParts()); }},
    };
    taps.reactAll(point);
}

void PipeScene::onExit() {
    // timedDrive returns at once on a null body, so a tick after this point does nothing.
    taxi = taxiWheel1 = taxiWheel2 = nullptr;
    bus = busWheel1 = busWheel2 = nullptr;
    BaseMaze::onExit();
}
