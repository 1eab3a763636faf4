/*
 * Places the farm animals in separate parts, so that a head, beak or wing can move while the body
 * stays, and answers taps on them. Taps go through a table whose busy tests look at the part that
 * moves. The sheep is different: its row starts a timed sequence on the scene itself, guarded by
 * the shearing flag, which passes through five callbacks and ends with the wool back in place.
 * Loading must come first, since it creates the sprites and the reusable horse and beak
 * animations.
 */
#include "Classes/places/FarmScene.h"

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/congratulations/WavingFigureCongratulation.h"
#include "Classes/framework/CodingHelper.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/FrameAnimation.h"
#include "Classes/maze/PlaceDecoration.h"
#include "Classes/maze/TapReactionTable.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kPigSound = "sfx_scene_10_kangaroo_piggy.mp3";
constexpr const char* kCowSound = "sfx_scene_10_kangaroo_cow.mp3";
constexpr const char* kChickSound = "sfx_scene_10_kangaroo_chicken.mp3";
constexpr const char* kHorseSound = "sfx_scene_10_kangaroo_horse.mp3";
constexpr const char* kSheepSound = "sfx_scene_10_kangaroo_sheep.mp3";
// Shared by the paw's way out, its way back and the wool's way into the barn, so paw and wool
// travel side by side.
constexpr float kPawReach = 80;

bool idle(mz::Sprite* s) {
    // A missing sprite counts as not idle, so the rows that use this treat it as busy and leave it
    // alone.
    return s && s->numberOfRunningActions() == 0;
}

// Two small hops, back on the ground within the head's shake.
mz::RefPtr<mz::Sequence> hop() {
    // Four moves of 0.15 seconds make 0.6 in all and add up to zero. A new sequence is built on
    // each call, because one action cannot drive both the cow's body and its head.
    const mz::Vec2 up{0, 10};
    return mz::Sequence::create({mz::MoveBy::create(0.15f, up), mz::MoveBy::create(0.15f, -up),
                                 mz::MoveBy::create(0.15f, up), mz::MoveBy::create(0.15f, -up)});
}

}  // namespace

MZ_REGISTER_PLACE(FarmScene, FarmCongratulation, {.key = "10_farm", .player = "cmp_kangaroo"});

void FarmScene::initializeViews() {
    backgroundFrameName = "bg_scene_10_farm.png";
    // Leaving the scene in the middle of a shearing can skip the last callback, which would leave
    // the flag set and the sheep deaf to taps.
    shearing = false;
    BaseMaze::initializeViews();
}

void FarmScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();

    // Later pictures are drawn over earlier ones: the wool covers the body and the head covers the
    // wool.
    sheepBody = addFramePicture("cmp_sheep_body.png", {348, 125});
    sheepWool = addFramePicture("cmp_sheep_wool.png", {kWoolX, kWoolY});
    sheepHead = addFramePicture("cmp_sheep_head.png", {334, 138});
    // Drawn before the barn, so the paw hides behind it until it reaches out.
    tigerPaw = addFramePicture("cmp_tiger_hand.png", {436, 132});
    barn = PlaceDecoration::add(this, "cmp_barn.png", {0, 164});
    // Puts the barn's right edge on the window's edge, which needs the sprite's width and so comes
    // after it is made. In a window 480 wide, a barn 100 wide is centred at 480 - 50 = 430.
    barn->setPosition(winSize.width - barn->getContentSize().width / 2, 164);
    pig = addFramePicture("cmp_pig.png", {241, 253});
    pigHead = addFramePicture("cmp_pig_head.png", {229, 258});
    cowBody = addFramePicture("cmp_cow_body.png", {174, 32});
    cowHead = addFramePicture("cmp_cow_head.png", {202, 54});
    chickBody = addFramePicture("cmp_chick_body.png", {158, 136});
    auto beak = mz::Sprite::createWithSpriteFrameName("cmp_chick_beak_1.png");
    // Counted from the body's lower left corner, as the beak is the body's child.
    beak->setPosition(-2, 24);
    chickBody->addChild(beak.get(), 0);
    chickBeak = beak.get();
    chickWing = addFramePicture("cmp_chick_wing.png", {156, 136});
    // Sets the turning point on the wing's left edge, four fifths of the way up, so it flaps from
    // the shoulder and not about its middle.
    chickWing->setAnchorPoint({0, 0.8f});
    // On the grass by the barn: at its frame place (358, 284) it stood on the fence in the sky.
    horse = addFramePicture("cmp_horse_1.png", {442, 90});

    // The list ends on cmp_horse_1.png, the picture the horse was loaded with, so it stands as
    // before when the run is over.
    horseAnimation = FrameAnimation::create(
        {"cmp_horse_2.png", "cmp_horse_3.png", "cmp_horse_4.png", "cmp_horse_3.png", "cmp_horse_2.png",
         "cmp_horse_1.png", "cmp_horse_5.png", "cmp_horse_5.png", "cmp_horse_6.png", "cmp_horse_6.png",
         "cmp_horse_5.png", "cmp_horse_5.png", "cmp_horse_6.png", "cmp_horse_6.png", "cmp_horse_5.png",
         "cmp_horse_5.png", "cmp_horse_1.png"},
        0.1f, 1);
    beakAnimation = FrameAnimation::create({"cmp_chick_beak_2.png", "cmp_chick_beak_1.png"}, 0.2f, 3);
}

void FarmScene::animationOfObject(mz::Vec2 point) {
    // The sprite that is tapped and the one that is watched may differ: the pig is hit on its
    // body, but its head runs the action, so the head tells whether it is busy.
    const TapReactionTable taps = {
        {{pig},
         TapReactionTable::whileRunning(pigHead),
         kPigSound,
         [this] { pigHead->runAction(CodingHelper::getShakeHeadAction()); }},
        {{cowBody},
         TapReactionTable::whileRunning(cowHead),
         kCowSound,
         [this] {
             cowHead->runAction(CodingHelper::getShakeHeadAction());
             // A shaking head is small on so big a cow: head and body hop together.
             for (mz::Sprite* part : {cowBody, cowHead}) part->runAction(hop());
         }},
        {{chickBody},
         [this] { return !idle(chickBeak) || !beakAnimation; },
         kChickSound,
         [this] {
             // The same action object serves all taps, so it must not be started again while it
             // runs; the busy test above sees to that.
             chickBeak->runAction(beakAnimation);
             chickWing->runAction(mz::Repeat::create(
                 mz::Sequence::create({mz::RotateBy::create(0.2f, -15), mz::RotateBy::create(0.2f, 15)}), 3));
         }},
        {{horse},
         [this] { return !idle(horse) || !horseAnimation; },
         kHorseSound,
         [this] { horse->runAction(horseAnimation); }},
        // The sheep's shearing keeps its own busy flag and sound.
        {{sheepBody, barn}, {}, nullptr, [this] { animationOfSheep(); }},
    };
    taps.react(point);
}

void FarmScene::animationOfSheep() {
    if (shearing || !sheepWool || !tigerPaw) return;
    // Set before the sequence starts, so a second tap within its 5 seconds returns at the check
    // above.
    shearing = true;
    playSoundEffect(kSheepSound);
    // The delays place the steps at 0, 1, 2, 4.5 and 5 seconds. Moves inside the steps take half a
    // second, so they are over before the next step begins.
    runAction(mz::Sequence::create({
        mz::CallFunc::create([this] { animationOfSheepCallback1(); }),
        mz::DelayTime::create(1),
        mz::CallFunc::create([this] { animationOfSheepCallback2(); }),
        mz::DelayTime::create(1),
        mz::CallFunc::create([this] { animationOfSheepCallback3(); }),
        mz::DelayTime::create(2.5f),
        mz::CallFunc::create([this] { animationOfSheepCallback4(); }),
        mz::DelayTime::create(0.5f),
        mz::CallFunc::create([this] { animationOfSheepCallback5(); }),
    }));
}

void FarmScene::animationOfSheepCallback1() {
    // The callbacks check their sprites again because onExit may have cleared them since the
    // sequence began.
    if (tigerPaw) tigerPaw->runAction(mz::MoveBy::create(0.5f, {-kPawReach, 0}));
}

void FarmScene::animationOfSheepCallback2() {
    if (sheepWool) sheepWool->runAction(mz::MoveBy::create(0.5f, {kPawReach, 0}));
    // Cancels the first step's move, so the paw ends where it started and the next shearing can
    // use the same distances.
    if (tigerPaw) tigerPaw->runAction(mz::MoveBy::create(0.5f, {kPawReach, 0}));
    if (sheepHead) sheepHead->runAction(CodingHelper::getShakeHeadAction());
}

void FarmScene::animationOfSheepCallback3() {
    if (!sheepWool) return;
    // Hidden before it is moved, so the wool is not seen jumping back from the barn. The fixed
    // position undoes the 80 of the previous step, whose move has ended by now.
    sheepWool->setVisible(false);
    sheepWool->setPosition(framePosition({kWoolX, kWoolY}));
    sheepWool->setScale(0.1f);
}

void FarmScene::animationOfSheepCallback4() {
    if (!sheepWool) return;
    sheepWool->setVisible(true);
    // Growing from 0.1 to 1 takes the same half second as the delay before the last step, so the
    // sheep is ready again once its wool is full.
    sheepWool->runAction(mz::ScaleTo::create(0.5f, 1));
}

void FarmScene::animationOfSheepCallback5() {
    shearing = false;
}

void FarmScene::onExit() {
    // Releases the two reusable animations, then clears the plain sprite pointers before the base
    // class does its own exit work.
    horseAnimation = nullptr;
    beakAnimation = nullptr;
    sheepBody = sheepWool = sheepHead = tigerPaw = barn = nullptr;
    pig = pigHead = cowBody = cowHead = nullptr;
    chickBeak = chickBody = chickWing = horse = nullptr;
    BaseMaze::onExit();
}
