/*
 * Builds a river picture whose water falls without end and whose swan, squirrel and turtle answer
 * taps. loadGraphicsResources places the pictures, starts the endless loops and prepares the
 * swan's two face animations, then hands the splash's position to addWaterfall. A tap reaches
 * animationOfObject, which ties the tapped sprites to one reaction per animal, and each reaction
 * returns at once while its own parts are still moving. The reactions use the sprite pointers
 * without checking them, so loading must come first; onExit clears them again.
 */
#include "Classes/places/WaterfallScene.h"

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/congratulations/WaterfallCongratulation.h"
#include "Classes/framework/ClippingNode.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/PlaceDecoration.h"
#include "Classes/maze/TapReactionTable.h"
#include "Classes/maze/WaveStrips.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr float kFaceFrame = 0.2f;
constexpr unsigned kFaceLoops = 3;  // 1.2 s
// Taken off the clip's width only; its height stays that of the picture.
constexpr float kWaterfallInset = 5;

// Two frames of kFaceFrame each, played kFaceLoops times. Restoring the original frame leaves the
// face as it was before the tap.
mz::RefPtr<mz::Animate> faceAction(const char* first, const char* second) {
    auto animation = mz::Animation::createWithSpriteFrameNames({first, second}, kFaceFrame, kFaceLoops);
    animation->setRestoreOriginalFrame(true);
    return mz::Animate::create(animation.get());
}

}  // namespace

MZ_REGISTER_PLACE(WaterfallScene, WaterfallCongratulation,
                  {.key = "12_waterfall",
                   .player = "cmp_frog",
                   .music = "sfx_scene_12_waterfall_background_loop.mp3",
                   .movingLoop = "sfx_scene_12_waterfall_frog_moving.mp3"});

// The frame name is set before the base class builds its views, so that it is in place when they
// need it.
void WaterfallScene::initializeViews() {
    backgroundFrameName = "bg_scene_12.png";
    BaseMaze::initializeViews();
}

void WaterfallScene::loadGraphicsResources() {
    // The strips are added before the base class and the code below add their pictures.
    waveCount = WaveStrips::addTo(this, winSize, false);
    BaseMaze::loadGraphicsResources();

    mz::Sprite* splash = addFramePicture("cmp_splash_1.png", {240, 274}, 0);
    splash->setScaleX(kFrameStretch);
    // The loop starts with the second frame because the sprite already shows the first; one round
    // takes 0.4 s.
    splash->runAction(mz::RepeatForever::create(mz::Animate::create(
        mz::Animation::createWithSpriteFrameNames({"cmp_splash_2.png", "cmp_splash_1.png"}, 0.2f).get())));

    swanBody = addFramePicture("cmp_swan_body.png", {16, 105}, 0);
    // Up 20 points and down 20 again in 6 s, so the bob never drifts. It runs forever, which is
    // why the swan's busy check cannot look at the body.
    swanBody->runAction(mz::RepeatForever::create(
        mz::Sequence::create({mz::MoveBy::create(3, {0, 20}), mz::MoveBy::create(3, {0, -20})})));
    // Eye, mouth and wing hang on the body, with positions relative to it, and so follow its bob.
    swanEye = PlaceDecoration::add(swanBody, "cmp_swan_eye_1.png", {54, 94}, 1);
    swanMouth = PlaceDecoration::add(swanBody, "cmp_swan_mouth_1.png", {62, 86}, 1);
    swanWing = PlaceDecoration::add(swanBody, "cmp_swan_wing.png", {55, 25}, 1);
    // The wing turns about the middle of its right edge; the anchor is also the point that the
    // position refers to.
    swanWing->setAnchorPoint({1, 0.5f});

    squirrelBody = addFramePicture("cmp_squirrel_body.png", {60, 265}, 0);
    squirrelFrontHand = addFramePicture("cmp_squirrel_hand_front.png", {52, 265}, 1);
    squirrelFrontHand->setAnchorPoint({0, 0.5f});
    squirrelBackHand = addFramePicture("cmp_squirrel_hand_back.png", {56, 262}, -1);
    squirrelBackHand->setAnchorPoint({0, 0.5f});
    squirrelTail = addFramePicture("cmp_squirrel_tail.png", {50, 250}, -1);
    // The tail swings about its lower right corner.
    squirrelTail->setAnchorPoint({1, 0});

    turtleBody = addFramePicture("cmp_turtle_body.png", {417, 255}, -1);
    turtleHead = addFramePicture("cmp_turtle_head.png", {385, 273}, 0);
    turtleTail = addFramePicture("cmp_turtle_tail.png", {445, 260}, 0);
    turtleShell = addFramePicture("cmp_turtle_shell.png", {418, 270}, 1);

    swanEyeAction = faceAction("cmp_swan_eye_2.png", "cmp_swan_eye_1.png");
    swanMouthAction = faceAction("cmp_swan_mouth_2.png", "cmp_swan_mouth_1.png");

    // The water ends where the splash stands, so the splash has to be placed first.
    addWaterfall(splash->getPosition());
}

// Two copies of one picture, stacked and falling at the same pace, make the endless stream: while
// the lower one sinks out of the clip, the upper one takes its place, and then both jump back up.
void WaterfallScene::addWaterfall(mz::Vec2 at) {
    auto a = mz::Sprite::createWithSpriteFrameName("cmp_waterfall.png");
    auto b = mz::Sprite::createWithSpriteFrameName("cmp_waterfall.png");
    a->setAnchorPoint({0.5f, 0});
    b->setAnchorPoint({0.5f, 0});
    const float h = b->boundingBox().size.height;
    // Only the first round starts here, with two points of overlap. It runs from h - 2 to -4;
    // after the jump to h, later rounds run from h to -2.
    a->setPosition(0, h - 2);
    b->setPosition(0, 0);
    // The upper copy falls two points further each cycle, so the seam never stands still.
    a->runAction(mz::RepeatForever::create(
        mz::Sequence::create({mz::MoveBy::create(kFallSeconds, {0, -2 - h}), mz::Place::create({0, h})})));
    // The lower copy goes from 0 to -h and jumps back to 0 in the same kFallSeconds as the upper
    // one.
    b->runAction(mz::RepeatForever::create(
        mz::Sequence::create({mz::MoveBy::create(kFallSeconds, {0, -h}), mz::Place::create({0, 0})})));

    mz::RefPtr<ClippingNode> clip = ClippingNode::create();
    if (!clip) return;
    // With the anchor at the bottom centre and the position at 0, this box stands on the clip's
    // origin. It must be taken before the copy starts to fall.
    clip->setClippingRegion(RectInset(b->boundingBox(), kWaterfallInset, 0));
    clip->setPosition(at);
    clip->addChild(a.get());
    clip->addChild(b.get());
    addChild(clip.get(), -1);
    waterfallClip = clip.get();
    waterfallA = a.get();
    waterfallB = b.get();
}

// ---------------------------------------------------------------- taps

void WaterfallScene::animationOfObject(mz::Vec2 point) {
    // Each animal keeps its own busy rule and sound.
    const TapReactionTable taps = {
        {{swanBody}, {}, nullptr, [this] { animationOfSwan(); }},
        {{squirrelBody}, {}, nullptr, [this] { animationOfSquirrel(); }},
        {{turtleBody, turtleHead, turtleShell}, {}, nullptr, [this] { animationOfTurtle(); }},
    };
    // The table is built anew for each tap from the current pointers and is gone after this call.
    // The turtle's tail and the squirrel's hands and tail are no targets of their own.
    taps.react(point);
}

// Eye and mouth play for 1.2 s, then the wing flaps twice in 1.2 s, so the swan is busy for 2.4 s.
void WaterfallScene::animationOfSwan() {
    if (swanEye->numberOfRunningActions() != 0 || swanWing->numberOfRunningActions() != 0) return;
    // Without both face animations the whole reaction is left out, sound and flap included.
    if (!swanEyeAction || !swanMouthAction) return;
    playSoundEffect("sfx_scene_12_waterfall_swan.mp3");
    // The eye and the wing are busy from this tap on (the flap only starts after the face).
    swanEye->runAction(swanEyeAction);
    swanMouth->runAction(swanMouthAction);
    mz::Sprite* wing = swanWing;
    // The delay equals the length of the face animation. Each flap turns by 10, -20 and 10
    // degrees, which adds up to zero, so the wing ends where it began.
    wing->runAction(mz::Sequence::create({
        mz::DelayTime::create(kFaceFrame * 2 * kFaceLoops),
        mz::Repeat::create(
            mz::Sequence::create({mz::RotateBy::create(0.15f, 10), mz::RotateBy::create(0.3f, -20),
                                  mz::RotateBy::create(0.15f, 10)}),
            2),
    }));
}

// Both hands wave for 3 x 0.3 = 0.9 s, then the tail swings for another 0.9 s. The tail's action
// includes its wait, so checking it covers the full 1.8 s.
void WaterfallScene::animationOfSquirrel() {
    if (squirrelFrontHand->numberOfRunningActions() != 0 || squirrelTail->numberOfRunningActions() != 0)
        return;
    playSoundEffect("sfx_scene_12_waterfall_squirrel.mp3");
    // Builds a new action on each call, since each hand needs one of its own.
    auto waveHand = [] {
        return mz::Repeat::create(
            mz::Sequence::create({mz::RotateBy::create(0.15f, 20), mz::RotateBy::create(0.15f, -20)}), 3);
    };
    squirrelFrontHand->runAction(waveHand());
    squirrelBackHand->runAction(waveHand());
    squirrelTail->runAction(mz::Sequence::create({
        mz::DelayTime::create(0.9f),
        mz::Repeat::create(
            mz::Sequence::create({mz::RotateBy::create(0.15f, 40), mz::RotateBy::create(0.15f, -40)}), 3),
    }));
}

// All four parts take 0.2 + 1.5 + 0.6 = 2.3 s, so checking the head alone covers the whole
// reaction. Keep the durations equal when changing one.
void WaterfallScene::animationOfTurtle() {
    if (turtleHead->numberOfRunningActions() != 0) return;
    playSoundEffect("sfx_scene_12_waterfall_turtle.mp3");
    // The head moves to the shell's position and back to the place it was given at loading; these
    // coordinates must match those in loadGraphicsResources.
    turtleHead->runAction(mz::Sequence::create({mz::MoveTo::create(0.2f, framePosition({418, 270})),
                                                mz::DelayTime::create(1.5f),
                                                mz::MoveTo::create(0.6f, framePosition({385, 273}))}));
    turtleTail->runAction(
        mz::Sequence::create({mz::MoveBy::create(0.2f, {-20, 0}), mz::DelayTime::create(1.5f),
                              mz::MoveBy::create(0.6f, {20, 0})}));
    // The legs tuck in with the head, in the same steps: the whole turtle hunkers down, which a
    // child sees from across the screen (the head alone moves a few percent of the turtle).
    auto hunker = [](float legs) {
        return mz::Sequence::create({mz::ScaleTo::create(0.2f, 1.0f, legs), mz::DelayTime::create(1.5f),
                                     mz::ScaleTo::create(0.6f, 1.0f, 1.0f)});
    };
    turtleBody->runAction(hunker(0.45f));
    turtleShell->runAction(hunker(0.8f));
}

// The sprite pointers do not own their sprites, so they are dropped before the base class takes
// the scene off the stage.
void WaterfallScene::onExit() {
    swanEyeAction = nullptr;
    swanMouthAction = nullptr;
    swanBody = swanEye = swanMouth = swanWing = nullptr;
    squirrelBody = squirrelFrontHand = squirrelBackHand = squirrelTail = nullptr;
    turtleBody = turtleHead = turtleTail = turtleShell = nullptr;
    waterfallA = waterfallB = nullptr;
    waterfallClip = nullptr;
    BaseMaze::onExit();
}
