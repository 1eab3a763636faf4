/*
 * Sets ten tagged pictures and a queen into the maze, then lets them react as the ant is dragged
 * over them. The tag a picture gets while loading later picks its sound and movement, so the table
 * and the switch must agree. A drag first tests the ant's shrunken box against the visible
 * pictures in table order, then moves the ant's target. The list of pictures is emptied before
 * loading and again on exit.
 */
#include "Classes/places/AntScene.h"

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/congratulations/WavingFigureCongratulation.h"
#include "Classes/framework/CodingHelper.h"
#include "Classes/framework/SceneFactory.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/input/Touch.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kFoodSound = "sfx_scene_20_ant_generic_food.mp3";
constexpr const char* kTvSleepSound = "sfx_scene_20_ant_generic_tv_sleep.mp3";
constexpr const char* kSoldierSound = "sfx_scene_20_ant_soldiers.mp3";
constexpr const char* kCookLarvaSound = "sfx_scene_20_ant_generic_cook_larva.mp3";
constexpr int kPictureZ = 2;

struct Picture {
    const char* frame;
    mz::Vec2 at;  // frame position
};
// In tag order: the tag of each is its index + 1.
const Picture kObjects[] = {
    {"cmp_cake.png", {60, 205}},      {"cmp_watermelon.png", {114, 130}}, {"cmp_lollipop.png", {128, 49}},
    {"cmp_tv.png", {242, 116}},       {"cmp_soldier_1.png", {282, 80}},   {"cmp_soldier_2.png", {324, 154}},
    {"cmp_honey.png", {282, 24}},     {"cmp_larva.png", {348, 74}},       {"cmp_cook.png", {409, 134}},
    {"cmp_sleeping.png", {322, 262}},
};

// Boxes that only touch along an edge do not overlap: the object must reach into the ant.
bool overlaps(const mz::Rect& a, const mz::Rect& b) {
    // The comparisons are strict, so a shared edge fails the test: a box ending at x 100 and one
    // starting at x 100 give 100 < 100, which is false.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace

MZ_REGISTER_PLACE(AntScene, AntCongratulation,
                  {.key = "20_ant",
                   .player = "cmp_ant",
                   .music = "sfx_scene_2_mole_background_loop.mp3",
                   .movingLoop = "sfx_scene_2_mole_moving_loop.mp3"});

void AntScene::initializeViews() {
    backgroundFrameName = "bg_scene_20.png";
    // Loading appends to this list, so entries left from an earlier run would stay in front of the
    // new ones with the same tags.
    objects.clear();
    BaseMaze::initializeViews();
}

void AntScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();
    int tag = 1;
    // Tags follow the table: the cake gets 1, the larva 8, the sleeping picture 10. Moving a row
    // in kObjects changes which reaction it gets.
    for (const Picture& p : kObjects) objects.emplace_back(addFramePicture(p.frame, p.at, kPictureZ, tag++));
    // The queen stays out of the objects list, so the ant can pass over her without a reaction.
    queen = addFramePicture("cmp_queen.png", {428, 196}, kPictureZ, mz::kInvalidTag);
}

void AntScene::touchMoved(mz::Touch* touch) {
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    if (!mouseJoint) return;
    // Runs before the new target is set, so the test uses the place the ant has reached, not the
    // place the finger points to.
    antCollisionDetection();
    // No far-finger rule here: the ant is never dropped.
    setTarget(point, mouseJoint);
}

void AntScene::antCollisionDetection() {
    if (!playerSprite) return;
    // Takes 10 off all four sides: an ant box of 50 by 40 is tested as 30 by 20. A box of 20 or
    // less either way leaves nothing to test.
    const mz::Rect ant = RectInset(playerSprite->boundingBox(), kContactInset, kContactInset);
    if (ant.size.width <= 0 || ant.size.height <= 0) return;
    mz::Sprite* hit = nullptr;
    for (const mz::RefPtr<mz::Sprite>& object : objects) {
        if (object->isVisible() && overlaps(object->boundingBox(), ant)) {
            hit = object.get();
            break;
        }
    }
    // Only the first one counts; while it still reacts, nothing else is handled.
    if (!hit || hit->numberOfRunningActions() != 0) return;
    auto wiggle = [hit](const char* sound) {
        playSoundEffect(sound);
        hit->runAction(CodingHelper::getRotateLeftAndRightActionWihtDuration(0.1f, 20));
    };
    // The food pictures are 1, 2, 3 and 7; the honey has 7 because it follows the soldiers in the
    // table.
    switch (hit->getTag()) {
        case 1:
        case 2:
        case 3:
        case 7:
            playSoundEffect(kFoodSound);
            hit->runAction(CodingHelper::getRotateToDismissActionWihtDuration(0.5f));
            break;
        case 4:
        case 10:
            wiggle(kTvSleepSound);
            break;
        case 5:
        case 6:
            wiggle(kSoldierSound);
            break;
        case 8:
        case 9:
            wiggle(kCookLarvaSound);
            break;
        default:
            break;
    }
}

void AntScene::onExit() {
    objects.clear();
    queen = nullptr;
    BaseMaze::onExit();
}
