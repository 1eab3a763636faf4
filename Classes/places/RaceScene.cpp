/*
 * Runs a race of two cars, dragged one at a time with a Box2D mouse joint. A touch first goes to
 * the spectators, then pickCar tries to take hold of a car, touchMoved pulls the joint and letGo
 * ends the drag. A car touching its goal reaches arrive, which marks it; afterStep then ends its
 * drag and frees its body. The car sprite's user data holds the state: 1 can be dragged, 0 has
 * arrived. Once both are 0, isGameFinished records the place and opens the congratulation.
 */
#include "Classes/places/RaceScene.h"

#include <functional>
#include <utility>

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/congratulations/RaceCongratulation.h"
#include "Classes/framework/CodingHelper.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/BackdropFrame.h"
#include "Classes/maze/ContactTag.h"
#include "Classes/maze/TapReactionTable.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/director/Transition.h"
#include "platform/input/Touch.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

// Kept outside the scene, so the wheel angles carry over from one race scene to the next. In this
// code only the wheel ticks and setWheelAngles change them.
float g_monkeyWheelAngle = 0;
float g_rabbitWheelAngle = 0;

constexpr const char* kMonkeyCar = "cmp_monkey_car";
constexpr const char* kRabbitCar = "cmp_rabbit_car";
// The rabbit car's route (no overlay shows it; the point list is for test hosts).
constexpr const char* kRabbitRoute = "scene_1_rabbit_route";
constexpr const char* kMonkeyLoop = "sfx_scene_1_race_car_monkey_moving.mp3";
constexpr const char* kRabbitLoop = "sfx_scene_1_race_car_rabbit_moving.mp3";
constexpr const char* kFinishSound = "sfx_generic_finish_maze.mp3";
constexpr const char* kElephantSound = "sfx_scene_1_race_elephant.mp3";
constexpr float kCongratulationDelay = 0.5f;
// The box and flag lie above the spectators, who lie above the elephant at 1 and the drivers' arms
// at 0.
constexpr int kSpectatorZ = 2;
constexpr int kFrontZ = 3;
// The front box was drawn for the stretch as the art tools rounded it.
constexpr float kBoxStretch = BackdropFrame::kRoundedStretch;

// The wheels are children of a car, so these are points in the car's own coordinates. The arm
// offsets below are added to the car's position instead, because the arms are children of the
// place.
const mz::Vec2 kWheelA{30, 11};
const mz::Vec2 kWheelB{80, 11};
const mz::Vec2 kMonkeyArmOffset{-3, 1};
const mz::Vec2 kRabbitArmOffset{-4, -8};

mz::RefPtr<mz::Sprite> frameSprite(const std::string& name) {
    return mz::Sprite::createWithSpriteFrameName(name);
}

// A car's two wheels, put on the car when the level has it (which is then draggable), and its
// driver's arm, which the caller adds to the place.
struct CarParts {
    mz::RefPtr<mz::Sprite> wheel1, wheel2, arm;
};

// body is used whenever car is set, so the caller must pass both or neither. The returned
// references keep the parts alive until the caller has added the arm to the place.
CarParts carParts(const char* wheelFrame, const char* armFrame, float wheelScale, mz::Sprite* car,
                  b2Body* body) {
    CarParts p{frameSprite(wheelFrame), frameSprite(wheelFrame), frameSprite(armFrame)};
    p.wheel1->setScale(wheelScale);
    p.wheel2->setScale(wheelScale);
    // The arm turns about its lower left corner, which is also the point that armStrong positions.
    p.arm->setAnchorPoint({0, 0});
    if (car) {
        // 1 means the car may be dragged; pickCar refuses it once arrive has set 0.
        car->setUserData(1);
        body->SetLinearDamping(BaseMaze::kPlayerLinearDamping);
        p.wheel1->setPosition(kWheelA);
        p.wheel2->setPosition(kWheelB);
        car->addChild(p.wheel1.get());
        car->addChild(p.wheel2.get());
    }
    return p;
}

// A missing node counts as not idle, so callers do not start actions on null.
bool idle(mz::Node* n) {
    return n && n->numberOfRunningActions() == 0;
}

}  // namespace

// ownSequence goes with the kOwn entry in this place's catalogue row: two cars have to arrive, so
// isGameFinished here decides the end.
MZ_REGISTER_PLACE(RaceScene, RaceCongratulation,
                  {.key = "01_race",
                   .music = "sfx_scene_1_race_background_loop.mp3",
                   .finish = PlaceFinish::ownSequence});

float RaceScene::monkeyWheelAngle() {
    return g_monkeyWheelAngle;
}
float RaceScene::rabbitWheelAngle() {
    return g_rabbitWheelAngle;
}
void RaceScene::setWheelAngles(float monkey, float rabbit) {
    g_monkeyWheelAngle = monkey;
    g_rabbitWheelAngle = rabbit;
}

void RaceScene::initializeViews() {
    // A race scene that replaced another race scene without a transition was created before the
    // old one left and took the shared sheet with it.
    if (placeEntry && !spriteFrameCache->hasSpriteFrame("cmp_monkey_car.png"))
        spriteFrameCache->addSpriteFramesWithFile(getTexturePath(placeEntry->sheet));
    backgroundFrameName = "bg_scene_1.png";
    // These make releaseCar free each car once, so they start false for every new set-up.
    monkeyReleased = false;
    rabbitReleased = false;
    BaseMaze::initializeViews();
}

// ---------------------------------------------------------------- cars

void RaceScene::loadLevelObjects() {
    if (!level) return;
    playerSprite = level->spriteWithUniqueName(kMonkeyCar);
    playerBody = playerSprite ? level->bodyOfSprite(playerSprite) : nullptr;
    rabbitCar = level->spriteWithUniqueName(kRabbitCar);
    rabbitCarBody = rabbitCar ? level->bodyOfSprite(rabbitCar) : nullptr;
    // A car is useful only as a pair of sprite and body. If either is missing both become null,
    // which carParts relies on and which the later null checks treat as "no such car".
    if (!playerSprite || !playerBody) {
        mz::log("RaceScene: level level_01_race.plhs has no car \"%s\" with a body", kMonkeyCar);
        playerSprite = nullptr;
        playerBody = nullptr;
    }
    if (!rabbitCar || !rabbitCarBody) {
        mz::log("RaceScene: level level_01_race.plhs has no car \"%s\" with a body", kRabbitCar);
        rabbitCar = nullptr;
        rabbitCarBody = nullptr;
    }

    const CarParts monkey = carParts("cmp_monkey_car_wheel.png", "cmp_monkey_arm.png", kMonkeyWheelScale,
                                     playerSprite, playerBody);
    monkeyWheel1 = monkey.wheel1.get();
    monkeyWheel2 = monkey.wheel2.get();
    monkeyArm = monkey.arm.get();
    const CarParts rabbit =
        carParts("cmp_rabbit_car_wheel.png", "cmp_rabbit_arm.png", 1, rabbitCar, rabbitCarBody);
    rabbitWheel1 = rabbit.wheel1.get();
    rabbitWheel2 = rabbit.wheel2.get();
    rabbitArm = rabbit.arm.get();

    // Puts the arms in place before the first frame is drawn; after that the schedule keeps them
    // there.
    armStrong(0);
    addChild(monkey.arm.get(), 0);
    addChild(rabbit.arm.get(), 0);
}

// The arms are not children of the cars, so physics moving a car does not move its arm, and this
// has to run on every tick. It sets only the position, which leaves the rotation free for the
// waving that arrive starts.
void RaceScene::armStrong(float) {
    if (monkeyArm && playerSprite) monkeyArm->setPosition(playerSprite->getPosition() + kMonkeyArmOffset);
    if (rabbitArm && rabbitCar) rabbitArm->setPosition(rabbitCar->getPosition() + kRabbitArmOffset);
}

// Runs only while the monkey's car is held. The stored angle keeps growing and the direction gives
// the sign: at 90 with direction -1 the wheels show -90. A change of direction therefore mirrors
// the angle and does not wind it back. The rabbit's tick works the same way on its own angle.
void RaceScene::animationOnMonekyCarWheel(float) {
    const float angle = static_cast<float>(monkeyWheelDirection) * g_monkeyWheelAngle;
    if (monkeyWheel1) monkeyWheel1->setRotation(angle);
    if (monkeyWheel2) monkeyWheel2->setRotation(angle);
    g_monkeyWheelAngle += kWheelStep;
}

void RaceScene::animationOnRabbitCarWheel(float) {
    const float angle = static_cast<float>(rabbitWheelDirection) * g_rabbitWheelAngle;
    if (rabbitWheel1) rabbitWheel1->setRotation(angle);
    if (rabbitWheel2) rabbitWheel2->setRotation(angle);
    g_rabbitWheelAngle += kWheelStep;
}

// ---------------------------------------------------------------- scenery

void RaceScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();

    auto box = frameSprite("cmp_box_front.png");
    box->setPosition(framePosition({195, 236}));
    box->setScaleX(kBoxStretch);
    addChild(box.get(), kFrontZ);

    auto flag = frameSprite("cmp_flag_front.png");
    // Hangs the flag from the top edge: with a picture 320 high and a flag 40 high, the centre is
    // at 300 and the upper border at 320.
    flag->setPosition(winSize.width * 0.5f, winSize.height - 0.5f * flag->getContentSize().height);
    addChild(flag.get(), kFrontZ);

    addSpectators();

    auto theElephant = frameSprite("cmp_flag_elephant.png");
    theElephant->setPosition(framePosition({404, 258}));
    addChild(theElephant.get(), 1);
    auto theTrunk = frameSprite("cmp_flag_trunk_1.png");
    theTrunk->setPosition(4, 50);
    // As a child of the elephant the trunk hops along with it, while its own running actions show
    // whether the elephant is busy.
    theElephant->addChild(theTrunk.get(), 2);
    elephant = theElephant.get();
    trunk = theTrunk.get();

    // Thirteen pictures of 0.2 s give 2.6 s, ending on picture 1, the one the trunk rests on.
    const std::vector<int> order = {2, 3, 4, 3, 3, 4, 3, 2, 3, 4, 3, 2, 1};
    std::vector<std::string> trunkFrames;
    trunkFrames.reserve(order.size());
    for (int n : order) trunkFrames.push_back("cmp_flag_trunk_" + std::to_string(n) + ".png");
    auto trunkFrameList = mz::Animation::createWithSpriteFrameNames(trunkFrames, 0.2f);
    trunkAnimation = mz::Animate::create(trunkFrameList.get());

    auto headFrames = mz::Animation::createWithSpriteFrameNames(
        {"cmp_ostrich_head_1.png", "cmp_ostrich_head_2.png"}, 0.15f);
    // Two pictures of 0.15 s, four times over, last 1.2 s and end on head 2, the picture the head
    // was created with. Without the pictures the member stays empty and the tap leaves the head
    // still.
    if (auto head = mz::Animate::create(headFrames.get())) ostrichHeadAnimation = mz::Repeat::create(head, 4);
}

void RaceScene::addSpectators() {
    // One movable part: its frame, its place and z order within the group, the point it turns
    // about, and the member that receives its sprite.
    struct Limb {
        const char* frame;
        mz::Vec2 at;
        mz::Vec2 anchor;
        int z;
        mz::Sprite** out;
    };
    // The body sits at the group's origin, so limb positions are offsets from it, and moving the
    // group node moves the whole animal. The sprites are handed out through pointers to members,
    // while the node tree owns them.
    auto group = [this](mz::Vec2 at, const char* bodyFrame, int bodyZ, mz::Node** groupOut,
                        mz::Sprite** bodyOut, std::initializer_list<Limb> limbs) {
        auto node = mz::Node::create();
        node->setPosition(framePosition(at));
        addChild(node.get(), kSpectatorZ);
        auto body = frameSprite(bodyFrame);
        node->addChild(body.get(), bodyZ);
        *groupOut = node.get();
        *bodyOut = body.get();
        for (const Limb& l : limbs) {
            auto limb = frameSprite(l.frame);
            limb->setPosition(l.at);
            // The anchor is the shoulder or tail root, and the limb's position is where that point
            // goes. An arm with {1, 0} turns about its lower right corner. The ostrich's {1.5f, 0}
            // lies half a wing's width outside the picture, so the wing stands away from the body
            // and swings in a wider arc.
            if (l.anchor.x != 0.5f || l.anchor.y != 0.5f) limb->setAnchorPoint(l.anchor);
            node->addChild(limb.get(), l.z);
            *l.out = limb.get();
        }
    };
    const mz::Vec2 centre{0.5f, 0.5f};
    // Six points under its frame place, or its crest would be cut by the top edge.
    group({68, 266}, "cmp_ostrich.png", 2, &ostrichGroup, &ostrichBody,
          {{"cmp_ostrich_right_wing.png", {1, -4}, {1.5f, 0}, 1, &ostrichRightWing},
           {"cmp_ostrich_left_wing.png", {-1, -4}, {-0.5f, 0}, 1, &ostrichLeftWing},
           {"cmp_ostrich_head_2.png", {0, 38}, centre, 2, &ostrichHead}});
    group({122, 266}, "cmp_hedgehog.png", 2, &hedgehogGroup, &hedgehogBody,
          {{"cmp_hedgehog_right_arm.png", {-8, -2}, {1, 0}, 3, &hedgehogRightArm},
           {"cmp_hedgehog_left_arm.png", {8, -2}, {0, 0}, 3, &hedgehogLeftArm}});
    group({174, 265}, "cmp_koala.png", 0, &koalaGroup, &koalaBody,
          {{"cmp_koala_right_arm.png", {-8, -7}, {1, 0}, 1, &koalaRightArm},
           {"cmp_koala_left_arm.png", {8, -7}, {0, 0}, 1, &koalaLeftArm}});
    group({226, 266}, "cmp_lion.png", 2, &lionGroup, &lionBody,
          {{"cmp_lion_right_arm.png", {-8, -10}, {1, 0}, 3, &lionRightArm},
           {"cmp_lion_left_arm.png", {8, -10}, {0, 0}, 3, &lionLeftArm},
           {"cmp_lion_tail.png", {2, -22}, {1, 0}, 1, &lionTail}});
    group({273, 258}, "cmp_mouse.png", 2, &mouseGroup, &mouseBody,
          {{"cmp_mouse_right_arm.png", {-6, -6}, {1, 0}, 3, &mouseRightArm},
           {"cmp_mouse_left_arm.png", {6, -6}, {0, 0}, 3, &mouseLeftArm},
           {"cmp_mouse_tail.png", {0, -15}, {0, 0}, 1, &mouseTail}});
    group({318, 266}, "cmp_fox.png", 2, &foxGroup, &foxBody,
          {{"cmp_fox_right_arm.png", {-8, -8}, {1, 0}, 3, &foxRightArm},
           {"cmp_fox_left_arm.png", {8, -8}, {0, 0}, 3, &foxLeftArm},
           {"cmp_fox_tail.png", {0, -20}, {0, 0}, 1, &foxTail}});
}

// Gathers the members of one animal, so that the tap code and the getters share one lookup. The
// tail is null for ostrich, hedgehog and koala, and any other value gives nulls throughout, so
// callers must check before use.
RaceScene::Group RaceScene::spectator(Spectator s) const {
    switch (s) {
        case kOstrich:
            return {ostrichGroup, ostrichBody, ostrichRightWing, ostrichLeftWing, nullptr};
        case kHedgehog:
            return {hedgehogGroup, hedgehogBody, hedgehogRightArm, hedgehogLeftArm, nullptr};
        case kKoala:
            return {koalaGroup, koalaBody, koalaRightArm, koalaLeftArm, nullptr};
        case kLion:
            return {lionGroup, lionBody, lionRightArm, lionLeftArm, lionTail};
        case kMouse:
            return {mouseGroup, mouseBody, mouseRightArm, mouseLeftArm, mouseTail};
        case kFox:
            return {foxGroup, foxBody, foxRightArm, foxLeftArm, foxTail};
        default:
            return {nullptr, nullptr, nullptr, nullptr, nullptr};
    }
}

mz::Node* RaceScene::getSpectatorGroup(Spectator s) const {
    return spectator(s).group;
}
mz::Sprite* RaceScene::getSpectatorBody(Spectator s) const {
    return spectator(s).body;
}
mz::Sprite* RaceScene::getSpectatorRightArm(Spectator s) const {
    return spectator(s).right;
}
mz::Sprite* RaceScene::getSpectatorLeftArm(Spectator s) const {
    return spectator(s).left;
}
mz::Sprite* RaceScene::getSpectatorTail(Spectator s) const {
    return spectator(s).tail;
}

void RaceScene::setupCollisionHandling() {
    if (!level) return;
    level->enableCollisionHandling();
    // Each car is paired with its own goal. Both the start and the end of a contact are reported
    // here; arrive sorts out the starts.
    level->registerBeginOrEndCollisionCallback(ContactTag::player, ContactTag::goal, this,
                                               &RaceScene::isMonkeyFinished);
    level->registerBeginOrEndCollisionCallback(ContactTag::secondCharacter, ContactTag::secondGoal, this,
                                               &RaceScene::isRabbitFinished);
}

void RaceScene::setupSchedules() {
    // Interval 0 asks for a call on each tick, so the arms keep up with cars that physics is
    // moving.
    schedule(&RaceScene::armStrong, 0);
}

// ---------------------------------------------------------------- taps

namespace {

// Two hops of a cheering spectator, back on its place well within the arms' 1.2 s shake.
mz::RefPtr<mz::Sequence> cheerHop() {
    // Four moves of 0.15 s take 0.6 s, and the ups and downs of 9 cancel out, so any number of
    // hops leaves the node where it was.
    constexpr float kUp = 0.15f;
    const mz::Vec2 hop{0, 9};
    return mz::Sequence::create({mz::MoveBy::create(kUp, hop), mz::MoveBy::create(kUp, -hop),
                                 mz::MoveBy::create(kUp, hop), mz::MoveBy::create(kUp, -hop)});
}

}  // namespace

void RaceScene::animationOfObject(mz::Vec2 point) {
    // A spectator's body hangs in its group; it is busy while its right arm (the ostrich's
    // wing) still shakes. Both arms shake, and some add a move of their own.
    auto cheer = [this](Spectator who, const char* sound, std::function<void()> also) {
        // The group's pointers are copied into the row's lambda, so the reaction does not look the
        // members up again.
        const Group g = spectator(who);
        return TapReactionTable::Row{{TapReactionTable::inGroup(g.body, g.group)},
                                     TapReactionTable::whileRunning(g.right),
                                     sound,
                                     [g, also = std::move(also)] {
                                         // The arms alone are small: the spectator hops as it cheers.
                                         g.group->runAction(cheerHop());
                                         g.right->runAction(CodingHelper::getArmShakingActionByLeftArm(true));
                                         g.left->runAction(CodingHelper::getArmShakingActionByLeftArm(false));
                                         if (also) also();
                                     }};
    };
    // Builds the extra move for cheer: the returned lambda runs after the arms have started and
    // does nothing without a tail.
    auto waveTail = [](mz::Sprite* tail, bool clockwise) {
        return [tail, clockwise] {
            if (tail) tail->runAction(CodingHelper::getTailWaveActionByClockwise(clockwise));
        };
    };
    const TapReactionTable taps = {
        cheer(kOstrich, "sfx_scene_1_race_ostrich.mp3",
              [this] {
                  if (!ostrichHead || !ostrichHeadAnimation) return;
                  // The head may still be bobbing from the last tap (its sequence outlasts the
                  // wings): it starts again from its rest place, and the kept animation never
                  // runs twice.
                  ostrichHead->stopAllActions();
                  // The same point that addSpectators gives the head; change both together.
                  // Without this reset, a tap in the middle of a bob would start 8 points low and
                  // leave the head there.
                  ostrichHead->setPosition(0, 38);
                  ostrichHead->runAction(
                      mz::Sequence::create({mz::MoveBy::create(0.15f, {0, -8}), ostrichHeadAnimation,
                                            mz::MoveBy::create(0.15f, {0, 8})}));
              }),
        cheer(kHedgehog, "sfx_scene_1_race_hedgehog.mp3", {}),
        cheer(kKoala, "sfx_scene_1_race_koala.mp3", {}),
        cheer(kLion, "sfx_scene_1_race_lion.mp3", waveTail(lionTail, true)),
        // The mouse's tail stays still.
        cheer(kMouse, "sfx_scene_1_race_mouse.mp3", {}),
        cheer(kFox, "sfx_scene_1_race_fox.mp3", waveTail(foxTail, false)),
        // The elephant keeps its own busy rule and sound.
        {{elephant}, {}, nullptr, [this] { animationOfElephant(); }},
    };
    taps.react(point);
}

void RaceScene::animationOfElephant() {
    // Reached from taps and from a car's arrival, so it checks for itself: while the trunk still
    // moves, a second call starts neither the sound nor the shared animation again.
    if (!trunk || !trunkAnimation || !idle(trunk)) return;
    playSoundEffect(kElephantSound);
    trunk->runAction(trunkAnimation.get());
    if (elephant) elephant->runAction(cheerHop());
}

// ---------------------------------------------------------------- dragging

bool RaceScene::touchBegan(mz::Touch* touch) {
    // The pictures get every touch first, also one that goes on to pick up a car or comes while a
    // drag is under way.
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    animationOfObject(point);
    // One joint serves both cars, so a second finger cannot start another drag until the first has
    // ended.
    if (raceDragJoint) return false;
    // Where the cars overlap, the monkey's wins.
    return pickCar(playerSprite, playerBody, 0, point) || pickCar(rabbitCar, rabbitCarBody, 1, point);
}

// Taking hold starts three things together: the car's wheel tick, the joint and the looping sound.
// letGo undoes all three. A car that has arrived has user data 0 and is refused before any of them
// begins.
bool RaceScene::pickCar(mz::Sprite* car, b2Body* body, int number, mz::Vec2 point) {
    if (!car || car->getUserData() != 1 || !withinReach(car, point)) return false;
    if (number == 0)
        schedule(&RaceScene::animationOnMonekyCarWheel, 0);
    else
        schedule(&RaceScene::animationOnRabbitCarWheel, 0);
    raceDragJoint = mouseJointForBody(body, point);
    // letGo needs this to look up the right car; 0 is the monkey's, 1 the rabbit's.
    currentCar = number;
    (number == 0 ? monkeyLoopId : rabbitLoopId) =
        playSoundEffect(number == 0 ? kMonkeyLoop : kRabbitLoop, true);
    return true;
}

void RaceScene::touchMoved(mz::Touch* touch) {
    const mz::Vec2 current = convertTouchToNodeSpace(touch);
    const mz::Vec2 previous = convertToNodeSpace(touch->getPreviousLocation());
    // A drag can end with the finger still down, when the car arrives and releaseCar destroys the
    // joint. Later moves of that finger then have nothing to pull.
    if (!raceDragJoint) return;
    // A move straight up or down leaves x equal and counts as rightward. Both directions are set,
    // but only the held car's wheel tick is running to use its value.
    const int direction = current.x < previous.x ? -1 : 1;
    monkeyWheelDirection = direction;
    rabbitWheelDirection = direction;
    setTarget(current, raceDragJoint);
}

void RaceScene::touchEnded(mz::Touch*) {
    letGo();
}

void RaceScene::touchCancelled(mz::Touch*) {
    letGo();
}

void RaceScene::letGo() {
    mz::Sprite* car = currentCar == 0 ? playerSprite : rabbitCar;
    // Ends the drag only for a car still in the race. The joint of an arrived car is left to
    // releaseCar.
    if (car && car->getUserData() == 1 && raceDragJoint) {
        if (world) world->DestroyJoint(raceDragJoint);
        raceDragJoint = nullptr;
    }
    // Both loops and both ticks are ended without asking which car was held. This also happens
    // when the joint is already gone, so a car that arrived in mid-drag falls silent when the
    // finger lifts.
    pauseEffect(monkeyLoopId);
    pauseEffect(rabbitLoopId);
    unschedule(&RaceScene::animationOnMonekyCarWheel);
    unschedule(&RaceScene::animationOnRabbitCarWheel);
}

// ---------------------------------------------------------------- arrival and finish

void RaceScene::isMonkeyFinished(mz::LevelContactInfo* info) {
    // The numbers are the pair of contact tags that arrive stops listening to once this car is in.
    arrive(playerSprite, monkeyArm, 1, 2, info);
}

void RaceScene::isRabbitFinished(mz::LevelContactInfo* info) {
    arrive(rabbitCar, rabbitArm, 3, 4, info);
}

// Shared by both cars. The end of a contact, a missing car or a place that may no longer finish is
// ignored, so leaving the goal again has no effect.
void RaceScene::arrive(mz::Sprite* car, mz::Sprite* arm, int tagA, int tagB, mz::LevelContactInfo* info) {
    if (!info || info->contactType() != mz::LevelContactInfo::kBegin || !car || !mayFinish()) return;
    // Stops listening for this car, so further bumps against the goal do not add another endless
    // wave to the arm.
    if (level) level->cancelBeginOrEndCollisionCallback(tagA, tagB);
    // Only a mark for now: this can run inside a Box2D contact callback, where joints and bodies
    // must not be destroyed. It has to come before isGameFinished, which reads both marks.
    car->setUserData(0);
    // Thirty degrees one way and back in 0.4 s, repeated for as long as the scene runs, as a sign
    // that this driver is done.
    if (arm)
        arm->runAction(mz::RepeatForever::create(
            mz::Sequence::create({mz::RotateBy::create(0.2f, -30), mz::RotateBy::create(0.2f, 30)})));
    animationOfElephant();
    isGameFinished();
}

void RaceScene::afterStep() {
    if (level) level->destroyPendingBodies();
    // The deferred half of arrive. Both cars are tried each time, and releaseCar returns early for
    // one that is still racing or already released.
    releaseCar(playerSprite, playerBody, monkeyReleased);
    releaseCar(rabbitCar, rabbitCarBody, rabbitReleased);
}

// body and released are references to the scene's own members, so the changes made here last.
// After the release the sprite stays in the picture without a body.
void RaceScene::releaseCar(mz::Sprite* car, b2Body*& body, bool& released) {
    if (!car || car->getUserData() != 0 || released) return;
    // Only the arrived car's own drag ends: the other car may be the one under the finger (it
    // pushed this one over its line).
    if (raceDragJoint && world && raceDragJoint->GetBodyB() == body) {
        world->DestroyJoint(raceDragJoint);
        raceDragJoint = nullptr;
    }
    if (level) {
        // The body is destroyed right after it is given up, so the pointer is cleared next and
        // nothing can reach it through this member.
        level->makeSpriteNonPhysical(car);
        level->destroyPendingBodies();
    }
    body = nullptr;
    released = true;
}

std::vector<mz::Vec2> RaceScene::hintPointsForDrag() const {
    // Hints one car at a time: the monkey's while it is still in the race, then the rabbit's. When
    // neither is left, or the place may not finish any more, the list is empty.
    if (!mayFinish()) return {};
    if (playerSprite && playerBody && playerSprite->getUserData() == 1) return BaseMaze::hintPointsForDrag();
    // The overlay name passed along is the route name with a prefix, "cmp_scene_1_rabbit_route".
    if (rabbitCar && rabbitCarBody && rabbitCar->getUserData() == 1)
        return hintRouteFor(rabbitCar, kRabbitRoute, std::string("cmp_") + kRabbitRoute, false);
    return {};
}

void RaceScene::isGameFinished() {
    if (!mayFinish()) return;
    // Called after each arrival. If the monkey comes in first its mark is 0 while the rabbit's is
    // still 1, so this returns; the second arrival finds both at 0 and goes on.
    if (!playerSprite || !rabbitCar || playerSprite->getUserData() != 0 || rabbitCar->getUserData() != 0)
        return;
    finished = true;
    playSoundEffect(kFinishSound);
    // Keeps the menu from being used during the half second before the fade. The cast gives null
    // when there is no such layer, and the step is skipped.
    if (auto* menu = dynamic_cast<mz::Layer*>(getChildByTag(kMenuTag))) menu->setTouchEnabled(false);
    // A finger may still be down at the finish, so the loops are stopped here without waiting for
    // letGo.
    stopSound(monkeyLoopId);
    stopSound(rabbitLoopId);
    // Recorded before the delay, so the place counts as finished even if the scene is left before
    // the congratulation opens.
    setSceneFinished(sceneName);
    runAction(mz::Sequence::create({mz::DelayTime::create(kCongratulationDelay),
                                    mz::CallFunc::create([this] { isGameFinishedCallback(); })}));
}

void RaceScene::isGameFinishedCallback() {
    // The congratulation is created only now, after the delay, and not when the second car
    // arrives.
    fadeToScene(congratulation());
}

// ---------------------------------------------------------------- leaving

void RaceScene::onExit() {
    // Leaving in the middle of a drag must not leave a car's loop running.
    stopSound(monkeyLoopId);
    stopSound(rabbitLoopId);
    // Forgets the ids, so nothing later can act on sounds of a scene that has been left.
    monkeyLoopId = rabbitLoopId = -1;
    // The kept animations hold frames of the sheet, so they are released before the sheet's frames
    // are removed.
    trunkAnimation = nullptr;
    ostrichHeadAnimation = nullptr;
    // The counterpart of the check in initializeViews, which loads the sheet again when a new race
    // scene finds it gone.
    if (placeEntry) spriteFrameCache->removeSpriteFramesFromFile(getTexturePath(placeEntry->sheet));
    raceDragJoint = nullptr;  // goes with the world
    // These are borrowed pointers to nodes and bodies owned elsewhere. With them null, the arm and
    // wheel ticks skip their work, and spectator() gives out nulls instead of old sprites.
    rabbitCar = nullptr;
    rabbitCarBody = nullptr;
    rabbitWheel1 = rabbitWheel2 = rabbitArm = nullptr;
    monkeyWheel1 = monkeyWheel2 = monkeyArm = nullptr;
    ostrichGroup = hedgehogGroup = koalaGroup = lionGroup = mouseGroup = foxGroup = nullptr;
    ostrichBody = ostrichRightWing = ostrichLeftWing = ostrichHead = nullptr;
    hedgehogBody = hedgehogRightArm = hedgehogLeftArm = nullptr;
    koalaBody = koalaRightArm = koalaLeftArm = nullptr;
    lionBody = lionRightArm = lionLeftArm = lionTail = nullptr;
    mouseBody = mouseRightArm = mouseLeftArm = mouseTail = nullptr;
    foxBody = foxRightArm = foxLeftArm = foxTail = nullptr;
    elephant = trunk = nullptr;
    BaseMaze::onExit();
}
