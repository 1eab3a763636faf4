/*
 * Lets the child drag a piggy through a maze and collect four toys by running into them, while
 * three animals hop when tapped. The toys need no physics contact: each touch move compares the
 * piggy's box with those of the toys still lying there. Picking the piggy up shrinks it, and the
 * toy list is filled when the graphics load and emptied on exit.
 */
#include "Classes/places/TreasureScene.h"

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/congratulations/WavingFigureCongratulation.h"
#include "Classes/framework/CodingHelper.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/TapReactionTable.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/input/Touch.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kToySound = "sfx_scene_18_piggy_object.mp3";
constexpr int kPictureZ = 2;

// Boxes that only touch along an edge do not overlap: a toy must reach into the piggy.
bool overlaps(const mz::Rect& a, const mz::Rect& b) {
    // Strict comparisons keep mere contact out: with a from x 0 to 10 and b from 10 to 20, 10 < 10
    // fails.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace

MZ_REGISTER_PLACE(TreasureScene, TreasureCongratulation,
                  {.key = "18_treasure",
                   .player = "cmp_pig",
                   .music = "sfx_scene_18_piggy_background_loop.mp3",
                   .movingLoop = "sfx_scene_18_piggy_moving.mp3"});

void TreasureScene::initializeViews() {
    backgroundFrameName = "cmp_scene_18.png";
    // The toys are appended while the graphics load, so leftovers here would put them in the list
    // twice.
    toys.clear();
    BaseMaze::initializeViews();
}

void TreasureScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();
    crab = addFramePicture("cmp_crab.png", {52, 215}, kPictureZ);
    starfish = addFramePicture("cmp_starfish.png", {280, 139}, kPictureZ);
    clam = addFramePicture("cmp_clam.png", {322, 196}, kPictureZ);
    toys.emplace_back(addFramePicture("cmp_ball.png", {152, 166}, kPictureZ));
    toys.emplace_back(addFramePicture("cmp_sandcastle.png", {101, 66}, kPictureZ));
    toys.emplace_back(addFramePicture("cmp_umbrella.png", {365, 274}, kPictureZ));
    toys.emplace_back(addFramePicture("cmp_seashell.png", {377, 102}, kPictureZ));
}

// ---------------------------------------------------------------- taps

void TreasureScene::animationOfObject(mz::Vec2 point) {
    // Makes the reaction for one animal. The pointer is captured by value because the returned
    // function outlives this call.
    auto hop = [](mz::Sprite* animal) {
        return [animal] { animal->runAction(CodingHelper::getJumpActionWihtDuration(0.5f, 20, 2)); };
    };
    // All three are tried: animals that overlap hop together.
    const TapReactionTable taps = {
        {{crab}, TapReactionTable::whileRunning(crab), "sfx_scene_18_piggy_crab.mp3", hop(crab)},
        {{starfish},
         TapReactionTable::whileRunning(starfish),
         "sfx_scene_18_piggy_starfish.mp3",
         hop(starfish)},
        {{clam}, TapReactionTable::whileRunning(clam), "sfx_scene_18_piggy_clam.mp3", hop(clam)},
    };
    taps.reactAll(point);
}

// ---------------------------------------------------------------- dragging

bool TreasureScene::touchBegan(mz::Touch* touch) {
    // The core's grab (tap hook first, then the joint and the moving loop); the piggy shrinks
    // the first time it is picked and stays small.
    if (!BaseMaze::touchBegan(touch)) return false;
    // Sets an absolute scale, so picking the piggy up again does not shrink it further.
    playerSprite->setScale(kPickedScale);
    return true;
}

void TreasureScene::touchMoved(mz::Touch* touch) {
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    // Tested before the joint gets its new target, so it sees the piggy where it is now; the joint
    // only pulls the body along in later physics steps.
    piggyCollisionDetection();
    // No far-finger rule here: the piggy is never dropped.
    if (mouseJoint) setTarget(point, mouseJoint);
}

void TreasureScene::piggyCollisionDetection() {
    if (!playerSprite) return;
    // The inset comes off both sides, so a box 20 wide with an inset of 10 would have no width
    // left and be turned away below.
    const mz::Rect piggy = RectInset(playerSprite->boundingBox(), kToyInsetX, kToyInsetY);
    if (piggy.size.width <= 0 || piggy.size.height <= 0) return;  // a tiny piggy takes nothing
    for (const mz::RefPtr<mz::Sprite>& toy : toys) {
        // Touch moves come in quick succession; skipping hidden toys and those with a running
        // action keeps one toy from being taken twice.
        if (!toy->isVisible() || toy->numberOfRunningActions() != 0) continue;
        if (!overlaps(toy->boundingBox(), piggy)) continue;
        playSoundEffect(kToySound);
        // The loop goes on after a hit, so one move can collect several toys, each with its own
        // sound. The running action also marks the toy as taken for the next check.
        toy->runAction(CodingHelper::getRotateToDismissActionWihtDuration(0.5f));
    }
}

void TreasureScene::onExit() {
    // Gives up the counted references to the toys before the base class exits.
    toys.clear();
    crab = starfish = clam = nullptr;
    BaseMaze::onExit();
}
