/*
 * Leads a bear through a maze whose backdrop is built from layers, sky, sun and ground, and
 * resizes the bear according to where it stands. Touches the base class does not take can make the
 * sun rise; taps on the explorer, the house, the fishing dog and the sleeper go through a table of
 * reactions. Longer reactions are sequences on the scene that call the numbered callbacks. Busy
 * tests based on running actions, an action tag or user data keep a reaction from overlapping
 * itself.
 */
#include "Classes/places/LostScene.h"

#include <string>
#include <vector>

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/congratulations/LostCongratulation.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/BackdropFrame.h"
#include "Classes/maze/FrameAnimation.h"
#include "Classes/maze/PlaceDecoration.h"
#include "Classes/maze/SkyAndGround.h"
#include "Classes/maze/TapBounce.h"
#include "Classes/maze/TapReactionTable.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kMusic = "sfx_scene_8_bear_background_loop.mp3";
constexpr const char* kMoveSound = "sfx_scene_8_bear_move_loop.mp3";
constexpr const char* kSunsetSound = "sfx_scene_8_bear_sunset.mp3";
constexpr const char* kClimbersSound = "sfx_scene_8_bear_climbers.mp3";
constexpr const char* kMamaSound = "sfx_scene_8_bear_mama_bear.mp3";
constexpr const char* kDogSound = "sfx_scene_8_bear_dog_fishing.mp3";
constexpr const char* kSnoreSound = "sfx_scene_8_bear_snoring.mp3";
constexpr const char* kSleepParticles = "par_sleeping.plist";

// Three swings of an arm: by `angle`, back, 0.2 s each.
mz::RefPtr<mz::FiniteTimeAction> armWave(float angle) {
    // The turns are relative and cancel out, so after 1.2 s the arm is back at its old angle and
    // repeated waves add no drift.
    return mz::Repeat::create(
        mz::Sequence::create({mz::RotateBy::create(0.2f, angle), mz::RotateBy::create(0.2f, -angle)}), 3);
}

}  // namespace

MZ_REGISTER_PLACE(LostScene, LostCongratulation,
                  {.key = "08_lost", .player = "cmp_bear", .music = kMusic, .movingLoop = kMoveSound});

void LostScene::initializeViews() {
    backgroundFrameName = "";
    BaseMaze::initializeViews();
}

void LostScene::setupSchedules() {
    // Scheduled without an interval, so the size keeps following the bear while it is dragged.
    schedule(&LostScene::scaleTheLittleBear);
}

void LostScene::loadGraphicsResources() {
    // The sky, the sun in front of it and the ground in front of the sun's lower part.
    backgroundSprite = SkyAndGround::addSky(this, "bg_scene_8_sky.png", winSize);
    mz::RefPtr<mz::LayerColor> frame = BackdropFrame::centred(winSize);
    backdropFrame = frame.get();
    sunset = addFramePicture("cmp_sunset.png", {260, 198}, -1);
    ground = SkyAndGround::addGround(this, "bg_scene_8_ground.png", winSize, -1);
    // Sun, ground and frame share z -1, so the order in which they are added decides what covers
    // what. The frame goes in last and lies over the other two.
    addChild(frame.get(), -1);

    sleeper = addFramePicture("scene_8_lost.png", {224, 91}, 0);
    // 1 means ready to snore; a tap sets 0 until animationOfObjectCallback3 sets it back.
    sleeper->setUserData(1);

    // Body and arms hang on one node, so the bounce after a tap moves them together. Their
    // positions are relative to this node.
    auto group = mz::Node::create();
    group->setPosition(framePosition({192, 244}));
    addChild(group.get(), 0);
    explorerGroup = group.get();
    explorer = PlaceDecoration::add(explorerGroup, "cmp_explorer.png", {0, 0}, 0);
    explorerArm1 = PlaceDecoration::add(explorerGroup, "cmp_explorer_arm_1.png", {13, -2}, -1);
    // The anchor is the pivot of the wave: the lower right corner for this arm, the lower left one
    // for the other two.
    explorerArm1->setAnchorPoint({1, 0});
    explorerArm2 = PlaceDecoration::add(explorerGroup, "cmp_explorer_arm_2.png", {18, -2}, -1);
    explorerArm2->setAnchorPoint({0, 0});
    explorerArm3 = PlaceDecoration::add(explorerGroup, "cmp_explorer_arm_3.png", {-4, 0}, -1);
    explorerArm3->setAnchorPoint({0, 0});

    // Light, head and hand are children of the house and therefore move with it when it bounces.
    house = addFramePicture("cmp_home.png", {390, 272}, 0);
    houseLight = PlaceDecoration::add(house, "cmp_home_light.png", {93, 30}, 0);
    houseLight->setVisible(false);
    mummyHead = PlaceDecoration::add(house, "cmp_mummy_head.png", {18, 54}, 1);
    mummyHand = PlaceDecoration::add(house, "cmp_mummy_hand_1.png", {0, 37}, 0);

    fishingDog = addFramePicture("cmp_fishing_dog_1.png", {336, 106}, 0);

    // Ten frames of 0.15 s last 1.5 s, the same as the delay before the window flashes in
    // animationOfObject; change both together. The last frame is the hand's resting picture.
    mummyHandAnimation = FrameAnimation::create(
        {"cmp_mummy_hand_2.png", "cmp_mummy_hand_3.png", "cmp_mummy_hand_4.png", "cmp_mummy_hand_4.png",
         "cmp_mummy_hand_2.png", "cmp_mummy_hand_3.png", "cmp_mummy_hand_4.png", "cmp_mummy_hand_3.png",
         "cmp_mummy_hand_2.png", "cmp_mummy_hand_1.png"},
        0.15f);
    std::vector<std::string> dogFrames;
    for (int i = 1; i <= 22; ++i) dogFrames.push_back("cmp_fishing_dog_" + std::to_string(i) + ".png");
    dogAnimation = FrameAnimation::create(dogFrames, 0.1f);

    if (playerSprite) playerSprite->setScale(kStartScale);
    loadMenuButtons();
}

// ---------------------------------------------------------------- the bear's size

float LostScene::bearScaleAt(mz::Vec2 p) {
    // On the left the bear grows with y: at y = 280 the scale is 2880 / 3200 = 0.9. On the right
    // it shrinks with y: at y = 240 it is 1800 / 2400 = 0.75. In between, 540 further right takes
    // off 0.1. The borders themselves belong to the outer zones.
    if (p.x <= kLeftZone) return (p.y + 2600) / 3200;
    if (p.x >= kRightZone) return (2040 - p.y) / 2400;
    // Between the two slopes the size follows x, so the bear never jumps in size at a border
    // by more than the slopes differ there.
    return (4960 - p.x) / 5400;
}

void LostScene::scaleTheLittleBear(float) {
    // Overwrites the scale on every call, so a size set on the bear elsewhere does not last while
    // this is scheduled.
    if (playerSprite) playerSprite->setScale(bearScaleAt(playerSprite->getPosition()));
}

// ---------------------------------------------------------------- touches

bool LostScene::touchBegan(mz::Touch* touch) {
    // The base class comes first, so picking up the bear never starts a sunrise.
    if (BaseMaze::touchBegan(touch)) return true;
    // A joint means a drag is under way; a second finger must not set off the sun.
    if (mouseJoint) return false;
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    // The test covers the whole box of the sky picture, whatever is drawn in front of it. The
    // touch is still reported as not taken.
    if (backgroundSprite && backgroundSprite->boundingBox().containsPoint(point)) sunRises();
    return false;
}

void LostScene::sunRises() {
    // A tap during the 7.5 s of rise, pause and fall is ignored; otherwise a second set of
    // relative moves would add to the first and lift the sun too far.
    if (!sunset || sunset->numberOfRunningActions() != 0) return;
    playSoundEffect(kSunsetSound);
    sunset->runAction(mz::Sequence::create(
        {mz::MoveBy::create(3, {0, 80}), mz::DelayTime::create(1.5f), mz::MoveBy::create(3, {0, -80})}));
}

mz::Sprite* LostScene::getExplorerArm(int n) const {
    switch (n) {
        case 1:
            return explorerArm1;
        case 2:
            return explorerArm2;
        case 3:
            return explorerArm3;
        default:
            return nullptr;
    }
}

void LostScene::animationOfObject(mz::Vec2 point) {
    // The group is null before the graphics are loaded and after onExit, so this one test stands
    // for all the sprites used below.
    if (!explorerGroup) return;
    const TapReactionTable taps = {
        {{TapReactionTable::inGroup(explorer, explorerGroup)},
         TapReactionTable::whileRunning(explorerArm1),
         kClimbersSound,
         [this] {
             // All three waves last 1.2 s, which is why the busy test can look at the first arm
             // alone.
             explorerArm1->runAction(armWave(25));
             explorerArm2->runAction(armWave(-25));
             explorerArm3->runAction(armWave(-30));
             TapBounce::run(explorerGroup, 1.2f);  // three waving arms alone are small
         }},
        // The scene's own sequence counts as busy too: the hand only starts with the next frame.
        {{house},
         [this] {
             // The tests cover successive stages: the tagged sequence and the hand for the first
             // 1.5 s, then the light for another second.
             return mummyHand->numberOfRunningActions() != 0 || houseLight->numberOfRunningActions() != 0 ||
                    getActionByTag(kHouseSequenceTag);
         },
         nullptr,
         [this] {
             // The row has no sound of its own because animationOfObjectCallback1 plays it
             // together with the hand's wave.
             auto wave = mz::Sequence::create(
                 {mz::CallFunc::create([this] { animationOfObjectCallback1(); }), mz::DelayTime::create(1.5f),
                  mz::CallFunc::create([this] { animationOfObjectCallback2(); })});
             wave->setTag(kHouseSequenceTag);
             runAction(wave);
             TapBounce::run(house, 1.0f, 0.1f);  // the mother bear at the window is small
         }},
        {{fishingDog},
         TapReactionTable::whileRunning(fishingDog),
         kDogSound,
         [this] {
             // Without the animation the tap still plays its sound.
             if (dogAnimation) fishingDog->runAction(dogAnimation);
         }},
        // Asleep again 5.5 s after a snore; every snore leaves its cloud behind.
        {{sleeper},
         [this] { return sleeper->getUserData() != 1; },
         kSnoreSound,
         [this] {
             sleeper->setUserData(0);
             TapBounce::run(sleeper, 0.8f);  // a big snore
             // The timer is started before the particles are created, so the early return below
             // cannot leave the sleeper marked as busy for good.
             runAction(mz::Sequence::create({mz::DelayTime::create(5.5f), mz::CallFunc::create([this] {
                                                 animationOfObjectCallback3();
                                             })}));
             auto sleep = mz::ParticleSystem::create(getParticleEffectPath(kSleepParticles));
             if (!sleep) return;  // a missing description has been logged; the snore still counts
             sleep->setScale(0.5f);
             sleep->setPosition(sleeper->getPosition());
             // The scene keeps the cloud alive once it is added; the local reference ends with
             // this block. At z 1 it shows in front of the sleeper.
             addChild(sleep.get(), 1);
         }},
    };
    taps.react(point);
}

void LostScene::animationOfObjectCallback1() {
    if (!mummyHand) return;
    if (mummyHandAnimation) mummyHand->runAction(mummyHandAnimation);
    playSoundEffect(kMamaSound);
}

void LostScene::animationOfObjectCallback2() {
    if (!houseLight) return;
    std::vector<mz::RefPtr<mz::FiniteTimeAction>> flashes;
    for (int i = 0; i < 3; ++i) {
        // The gap comes before each flash but the first, so the sequence ends with the light
        // hidden: three flashes and two gaps of 0.2 s make 1 s.
        if (i > 0) flashes.push_back(mz::DelayTime::create(0.2f));
        flashes.push_back(mz::Show::create());
        flashes.push_back(mz::DelayTime::create(0.2f));
        flashes.push_back(mz::Hide::create());
    }
    houseLight->runAction(mz::Sequence::create(flashes));
}

void LostScene::animationOfObjectCallback3() {
    if (sleeper) sleeper->setUserData(1);
}

void LostScene::onExit() {
    // The animations are released here; the sprite pointers below do not own anything and are
    // cleared so that the null checks in the callbacks hold.
    mummyHandAnimation = nullptr;
    dogAnimation = nullptr;
    sunset = nullptr;
    explorerGroup = nullptr;
    explorer = sleeper = nullptr;
    explorerArm1 = explorerArm2 = explorerArm3 = nullptr;
    house = houseLight = mummyHand = mummyHead = fishingDog = ground = nullptr;
    BaseMaze::onExit();
}
